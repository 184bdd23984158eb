#include "ui/theme/ring.h"

#include <QConicalGradient>
#include <QPainter>

#include <cmath>

#include "ui/theme/easing.h"
#include "ui/theme/palette.h"

Ring::Ring(double value, QColor color, qreal lineWidth, QWidget* parent)
    : QWidget(parent), target_(value), shown_(value), color_(std::move(color)), lineWidth_(lineWidth) {
    setAttribute(Qt::WA_TranslucentBackground);
    sweep_.setDuration(600);
    sweep_.setEasingCurve(Easing::easeInOut());
    connect(&sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shown_ = v.toDouble();
        // A short sweep moves the arc by a pixel or two: only the frames that differ are drawn.
        if (showsDifference(painted_, shown_, drawnSide())) update();
    });
}

double Ring::arcFraction(double value) {
    if (std::isnan(value)) return 0.001;
    return std::clamp(value, 0.001, 1.0);
}

bool Ring::showsDifference(double from, double to, qreal side) {
    // The end of the arc has to move by half a pixel or more along the circle.
    const double moved = std::abs(arcFraction(to) - arcFraction(from)) * M_PI * side;
    return moved >= 0.5;
}

void Ring::setValue(double value, bool animated) {
    const bool sweeping = isSweeping();
    if (value == target_ && !sweeping) return;
    target_ = value;
    // Values are republished every few seconds with tiny changes: one that would not move the arc
    // on screen neither sweeps nor repaints (the drawn arc stays within half a pixel of it).
    if (!sweeping && !showsDifference(shown_, value, drawnSide())) {
        if (!isVisible()) shown_ = value;
        return;
    }
    sweep_.stop();
    // The sweep runs between the drawn arcs, so values beyond the ends do not stall it.
    if (!animated || !isVisible()) {
        shown_ = value;
        update();
        return;
    }
    sweep_.setStartValue(arcFraction(shown_));
    sweep_.setEndValue(arcFraction(value));
    sweep_.start();
}

void Ring::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void Ring::setLineWidth(qreal width) {
    lineWidth_ = width;
    update();
}

QSize Ring::sizeHint() const { return {40, 40}; }

qreal Ring::drawnSide() const { return (std::min(width(), height()) - lineWidth_) * devicePixelRatioF(); }

void Ring::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke stays inside the widget: the circle runs through the middle of the line.
    const qreal side = std::min(width(), height()) - lineWidth_;
    if (side <= 0) return;
    const QRectF circle(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));

    QPen track(Palette::withOpacity(Qt::white, 0.1), lineWidth_);
    track.setCapStyle(Qt::FlatCap);
    painter.setPen(track);
    painter.drawEllipse(circle);

    // Clockwise from the top: the gradient's stops run counter-clockwise from 90 degrees,
    // so the full colour is at the end of the turn and the faint one just after the top.
    QConicalGradient shade(circle.center(), 90);
    shade.setColorAt(0, color_);
    shade.setColorAt(1, Palette::withOpacity(color_, 0.6));
    QPen arc(QBrush(shade), lineWidth_);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    painted_ = shown_;
    const double fraction = arcFraction(shown_);
    painter.drawArc(circle, 90 * 16, -qRound(fraction * 360 * 16));
}
