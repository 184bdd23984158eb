#pragma once
// The keyboard focus ring of a control that draws none of its own: a ring in the focus colour
// just outside the control's outline, apart from it by a thin gap, so it reads against a control
// of its own colour (an "on" switch, a glowing button). It shows whenever the control has the
// focus, since keys then act on it, and is drawn over the control's parent, so it needs no room
// inside the control.
#include <QRectF>
#include <functional>

class QWidget;

namespace FocusRing {

// The control's outline in its own coordinates: a rounded rectangle.
struct Outline {
    QRectF rect;
    qreal radius = 0;
};
using OutlineOf = std::function<Outline(const QWidget* control)>;

inline constexpr qreal gap = 1.5;
inline constexpr qreal lineWidth = 2.5;

// Makes `control` one the keyboard reaches and a click does not focus (Tab focus only), and
// shows the ring around it while it has the focus, for the control's whole life.
void attach(QWidget* control, OutlineOf outline);
// The outline of a capsule filling the control.
Outline capsule(const QWidget* control);
// `outline` drawn in by the ring's reach, so the ring stays inside the control's own rectangle:
// for a control at the edge of what shows it, where a ring outside would be cut off.
Outline within(Outline outline);
// The ring widget shown for `control` now, if any (tests).
QWidget* shownFor(const QWidget* control);

}
