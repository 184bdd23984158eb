#pragma once
// The keyboard focus ring of a control that draws none of its own: a ring in the focus colour
// just outside the control's outline, apart from it by a thin gap, so it reads against a control
// of its own colour (an "on" switch, a glowing button). It shows while the control has the
// keyboard's focus: one the keyboard gave it (Tab, or a key that moved it there) or one the keys
// have acted on since; a control a click focused shows none until a key is pressed on it. It is
// drawn over the control's parent, so it needs no room inside the control.
#include <QRectF>
#include <functional>

class QPainter;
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
// How far the ring reaches beyond the control's outline: the room it needs around a control.
inline constexpr qreal reach = gap + lineWidth;

// Makes `control` one the keyboard reaches and a click does not focus (Tab focus only), and
// shows the ring around it while it has the focus, for the control's whole life.
void attach(QWidget* control, OutlineOf outline);
// The outline of a capsule filling the control.
Outline capsule(const QWidget* control);
// `outline` drawn in by the ring's reach, so the ring stays inside the control's own rectangle:
// for a control at the edge of what shows it, where a ring outside would be cut off.
Outline within(Outline outline);
// Draws the ring of `control` (attached already) over `host`, one of its ancestors, rather than
// over its parent: for a control at the edge of a row of its own height, where the row would cut
// the ring off.
void drawOver(QWidget* control, QWidget* host);
// The ring widget shown for `control` now, if any (tests).
QWidget* shownFor(const QWidget* control);

// Whether `control` has the focus and shows it: the focus came from the keyboard, or a key was
// pressed on it since. Controls that draw their own ring (or a delegate drawing one for its
// current row) draw it only then.
bool hasKeyboardFocus(const QWidget* control);
// Draws the ring around `outline` (in the painter's coordinates), for a ring drawn inside a
// control's own painting, such as a list's current row.
void paint(QPainter& painter, const Outline& outline);

}
