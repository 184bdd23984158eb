#pragma once
// The reasons a report gives in a tooltip (why items could not be removed), reached from the
// keyboard as well as by pointing: while there are reasons, the widget that holds them is a Tab
// stop ringed on keyboard focus, they are its accessible description, and taking the focus, or
// Space while it has it, shows the widget's tooltip text (what the pointer shows) in a tooltip
// window until the focus leaves or Escape closes it. Without reasons the widget takes no focus.
#include <QString>

#include "ui/theme/focus_ring.h"

class QWidget;

namespace ReasonsFocus {

// `reasons` in plain text; the holder keeps setting its own tooltip. `outline` places the ring, and
// the reasons under it from its start: by default the holder's rectangle with rounded corners.
void offer(QWidget* holder, const QString& reasons, FocusRing::OutlineOf outline = {});

// The window showing `holder`'s reasons now, if any (tests).
QWidget* shownFor(const QWidget* holder);

// The outline of a label's text within the label, a little wider, for a label whose text leaves
// part of its width empty.
FocusRing::Outline aroundText(const QWidget* label, const QString& text, Qt::Alignment alignment);

} // namespace ReasonsFocus
