/*
 * Paints twelve spokes round the widget's centre, each fainter the further it trails the leading
 * one, and a timer moves the lead one spoke per tick and repaints. The timer runs only between
 * show and hide events.
 */
#include "ui/components/activity_spinner.h"

#include <QPainter>

namespace {
constexpr int kSpokes = 12;
constexpr int kStepMs = 83;  // one spoke further about twelve times a second
}

ActivitySpinner::ActivitySpinner(Size size, QWidget* parent) : QWidget(parent), side_(int(size)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(side_, side_);
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Stays in 0..11: from 11 it wraps back to 0.
        step_ = (step_ + 1) % kSpokes;
        update();
    });
}

QSize ActivitySpinner::sizeHint() const { return {side_, side_}; }

void ActivitySpinner::showEvent(QShowEvent* event) {
    timer_.start();
    QWidget::showEvent(event);
}

void ActivitySpinner::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

void ActivitySpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal outer = side_ / 2.0;
    const qreal inner = outer * 0.45;
    QPen pen(Qt::white, qMax(1.5, side_ * 0.085));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // The leading spoke is brightest; the others fade behind it.
        const int behind = (step_ - i + kSpokes) % kSpokes;
        QColor color(Qt::white);
        // Adding kSpokes keeps behind in 0..11 before the modulo; alpha falls from 0.9 at the lead
        // to 0.9 - 0.65 = 0.25 at behind 11.
        color.setAlphaF(float(0.9 - 0.65 * behind / (kSpokes - 1)));
        pen.setColor(color);
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / kSpokes);
        // The outer end is pulled in half a pen width so the round cap stays inside the widget.
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + pen.widthF() / 2));
        painter.restore();
    }
}
