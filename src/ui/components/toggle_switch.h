#pragma once
// An on/off switch in the desktop's form style: a capsule track filled with the tint (the
// palette's highlight) when on, and a white knob that slides between the ends.
#include <QAbstractButton>
#include <QVariantAnimation>

class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    // Shows `on` without emitting `toggled` or `clicked` (a read-back of the real state).
    void showState(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    QVariantAnimation knob_;  // 0 at the left end, 1 at the right
};
