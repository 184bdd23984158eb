/*
 * Extends a widget's painted area by a margin on each side and replaces its drawing with a stored
 * paint callback.
 */
#include "ui/pages/smartscan/overflow_effect.h"

#include <QPainter>

OverflowEffect::OverflowEffect(std::function<void(QPainter&)> paint, qreal margin, QObject* parent)
    : QGraphicsEffect(parent), paint_(std::move(paint)), margin_(margin) {}

void OverflowEffect::setMargin(qreal margin) {
    if (margin == margin_) return;
    margin_ = margin;
    // Tells the graphics system that boundingRectFor now gives a different rectangle.
    updateBoundingRect();
}

QRectF OverflowEffect::boundingRectFor(const QRectF& rect) const {
    return rect.adjusted(-margin_, -margin_, margin_, margin_);
}

void OverflowEffect::draw(QPainter* painter) {
    // The painter maps the widget's own coordinates, as in its paint event.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paint_(*painter);
    // Undoes any pen, brush or transform the callback left set.
    painter->restore();
}
