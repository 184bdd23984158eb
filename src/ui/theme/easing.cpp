/*
 * Builds the theme's curves as a single cubic Bézier segment running from (0, 0) to (1, 1).
 */
#include "ui/theme/easing.h"

#include <QPointF>

namespace {
QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}
}

QEasingCurve Easing::easeInOut() { return bezier({0.42, 0}, {0.58, 1}); }
QEasingCurve Easing::easeOut() { return bezier({0, 0}, {0.58, 1}); }
