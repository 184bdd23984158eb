#pragma once
// The timing curves of the theme's animations.
#include <QEasingCurve>

namespace Easing {
QEasingCurve easeInOut();  // cubic Bézier (0.42, 0) (0.58, 1)
QEasingCurve easeOut();    // cubic Bézier (0, 0) (0.58, 1)
}
