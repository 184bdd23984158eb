#pragma once
// One screen of a page giving way to the next: the leaving screen fades out (shrinking to
// `leavingScale`) while the arriving one fades in (growing from `arrivingScale`), both about
// their centres. The leaving screen no longer takes clicks and is deleted at the end.
// Frames come from a scheduler and each shows the time passed on its clock, so the transition
// keeps its duration however late the frames come, and a virtual clock steps it exactly.
// Use:  (new ScreenTransition(old, 1, fresh, 0.98, Motions::resultsSpring(), clock, page))->start();
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>

#include "models/common/scheduler.h"
#include "ui/pages/smartscan/motion.h"

class ScreenTransition : public QObject {
    Q_OBJECT
public:
    ScreenTransition(QWidget* leaving, qreal leavingScale, QWidget* arriving, qreal arrivingScale, Motion motion,
                     Scheduler& clock, QObject* parent = nullptr);
    ~ScreenTransition() override;

    void start();
    // Jumps to the end: the leaving screen goes, the arriving one shows plainly. The transition
    // deletes itself afterwards.
    void finish();

private:
    void scheduleFrame();
    void settle();

    QPointer<QWidget> leaving_;
    QPointer<QWidget> arriving_;
    qreal leavingScale_;
    qreal arrivingScale_;
    Motion motion_;
    Scheduler& clock_;
    std::chrono::milliseconds started_ {0};  // on the clock
    qreal progress_ = 0;
    bool done_ = false;
};
