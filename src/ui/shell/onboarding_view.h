#pragma once
// The first-run sheet: welcome, the Full Disk Access request (watched every 1.5 s while it waits),
// and the closing step. Return presses the primary button; Escape does nothing.
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/shell/onboarding_flow.h"

class QLabel;
class QPushButton;
class QStackedLayout;
class StandardButton;

class OnboardingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 560;
    static constexpr int height = 470;
    static constexpr int pollIntervalMs = 1500;

    // `probe` answers whether Full Disk Access is granted (FS::hasFullDiskAccess by default).
    explicit OnboardingView(std::function<bool()> probe = {}, QWidget* parent = nullptr);

    const OnboardingFlow& flow() const { return flow_; }
    QPushButton* primaryButton() const { return primary_; }
    StandardButton* laterButton() const { return later_; }
    QWidget* stepView() const { return stepView_; }
    bool isPolling() const { return poll_.isActive(); }
    // One tick of the access poll (the timer calls it).
    void pollAccess();

signals:
    // The last step's button was pressed: the sheet is to go away.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void pressPrimary();
    void pressLater();
    void rebuild();
    QWidget* welcome();
    QWidget* diskAccess();
    QWidget* done();

    std::function<bool()> probe_;
    OnboardingFlow flow_;
    QTimer poll_;
    QWidget* stepArea_;
    QWidget* stepView_ = nullptr;
    QWidget* dots_;
    StandardButton* later_;
    QPushButton* primary_;
};
