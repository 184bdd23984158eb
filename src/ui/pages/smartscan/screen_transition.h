#pragma once
// One screen of a page giving way to the next: the leaving screen fades out (shrinking to
// `leavingScale`) while the arriving one fades in (growing from `arrivingScale`), both about
// their centres. The leaving screen no longer takes clicks and is deleted at the end.
// Use:  (new ScreenTransition(old, 1, fresh, 0.98, Motions::resultsSpring(), page))->start();
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include "ui/pages/smartscan/motion.h"

class ScreenTransition : public QObject {
    Q_OBJECT
public:
    ScreenTransition(QWidget* leaving, qreal leavingScale, QWidget* arriving, qreal arrivingScale, Motion motion,
                     QObject* parent = nullptr);
    ~ScreenTransition() override;

    void start();
    // Jumps to the end: the leaving screen goes, the arriving one shows plainly. The transition
    // deletes itself afterwards.
    void finish();

private:
    void settle();

    QPointer<QWidget> leaving_;
    QPointer<QWidget> arriving_;
    qreal leavingScale_;
    qreal arrivingScale_;
    Motion motion_;
    qreal progress_ = 0;
    QVariantAnimation animation_;
    bool done_ = false;
};
