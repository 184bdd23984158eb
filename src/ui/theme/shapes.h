#pragma once
// The outlines of the theme: rounded rectangles with continuous corners (the curvature eases into
// the straight edges instead of meeting them at a circle's tangent) and capsules.
#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;
class QBrush;

namespace Shapes {
QPainterPath continuousRect(const QRectF& rect, qreal radius);
// A rounded rectangle whose corner radius is half its shorter side.
QPainterPath capsule(const QRectF& rect);

// Fills `rect` as a continuous rounded rectangle, then strokes it inside its edge.
void fillAndStrokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill,
                         const QColor& stroke, qreal lineWidth = 1.0);
// Strokes a continuous rounded rectangle inside its edge.
void strokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QColor& stroke, qreal lineWidth = 1.0);
}
