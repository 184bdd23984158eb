#include "ui/theme/shapes.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

namespace {
// A continuous corner starts this many radii away from the corner point...
constexpr qreal kReach = 1.528;
// ...and its control points sit at this fraction of that reach from the corner, which puts the
// middle of the curve where a circular corner of the same radius would have it.
constexpr qreal kControl = 0.178;
}

QPainterPath Shapes::continuousRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    if (rect.isEmpty()) return path;
    const qreal half = qMin(rect.width(), rect.height()) / 2;
    radius = qBound(0.0, radius, half);
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    if (radius * kReach > half) {
        // No room for the eased corner: a plain circular corner keeps the shape (capsule ends).
        path.addRoundedRect(rect, radius, radius);
        return path;
    }
    const qreal a = radius * kReach;
    const qreal c = a * kControl;
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    path.moveTo(l + a, t);
    path.lineTo(r - a, t);
    path.cubicTo(r - c, t, r, t + c, r, t + a);
    path.lineTo(r, b - a);
    path.cubicTo(r, b - c, r - c, b, r - a, b);
    path.lineTo(l + a, b);
    path.cubicTo(l + c, b, l, b - c, l, b - a);
    path.lineTo(l, t + a);
    path.cubicTo(l, t + c, l + c, t, l + a, t);
    path.closeSubpath();
    return path;
}

QPainterPath Shapes::capsule(const QRectF& rect) {
    QPainterPath path;
    const qreal radius = qMin(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void Shapes::strokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QColor& stroke,
                          qreal lineWidth) {
    const qreal inset = lineWidth / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(stroke, lineWidth));
    painter.drawPath(continuousRect(rect.adjusted(inset, inset, -inset, -inset), qMax(0.0, radius - inset)));
    painter.restore();
}

void Shapes::fillAndStrokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill,
                                 const QColor& stroke, qreal lineWidth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(continuousRect(rect, radius));
    painter.restore();
    strokeInside(painter, rect, radius, stroke, lineWidth);
}
