#pragma once
// The endlessly turning arc of the progress screen: a faint full track and, on it, an arc over
// 0.72 of a turn that fades in from its tail and ends almost white at its round head. One turn
// every 1.3 s while shown. The circle runs through the middle of the line, inscribed in the
// widget less half a line on each side.
#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class SpinningRing : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal lineWidth = 14;

    explicit SpinningRing(QColor color, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    // Degrees the arc is turned clockwise, 0 to 360.
    qreal angle() const { return angle_; }
    bool isSpinning() const { return spin_.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor color_;
    qreal angle_ = 0;
    QVariantAnimation spin_;
};
