#pragma once
// A progress ring: a faint full track and, on top, an arc from the top running clockwise, shaded
// from the colour at 0.6 opacity to the full colour. Value changes sweep over 0.6 s.
#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

class Ring : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
public:
    Ring(double value, QColor color, qreal lineWidth, QWidget* parent = nullptr);

    double value() const { return target_; }
    // The value drawn at this moment (differs from value() while the arc sweeps).
    double shownValue() const { return shown_; }
    bool isSweeping() const { return sweep_.state() == QAbstractAnimation::Running; }
    void setValue(double value, bool animated = true);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    qreal lineWidth() const { return lineWidth_; }
    void setLineWidth(qreal width);

    // The fraction of the circle the arc covers for `value`: at least a dot, at most a full ring.
    static double arcFraction(double value);
    // Whether the arc drawn for `to` differs visibly from the one for `from` on a circle `side`
    // device pixels across.
    static bool showsDifference(double from, double to, qreal side);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The circle's diameter in device pixels.
    qreal drawnSide() const;

    double target_;
    double shown_;
    double painted_ = NAN;  // the value last drawn
    QColor color_;
    qreal lineWidth_;
    QVariantAnimation sweep_;
};
