#pragma once
// The keyboard's place on a page whose work takes away the control that has the focus: a scan
// disables its button, the smart scan replaces its screen, a move to the Trash empties the
// selection that enabled its button, or the list that held it, an uninstall empties the pane that
// held its button, a service turned off takes its row away. Left to Qt, the focus would pass on to
// the next control of the window, often the sidebar, and the user would lose the page. The page
// holds it instead while the work runs and hands it to a control of its own when the work ends.
#include <initializer_list>

class QWidget;

namespace KeptFocus {

// When the focus of `page`'s window is on `leaving` or inside it, the page itself takes it: no
// ring, no stop of its own, Tab goes on from the page's start. Call before `leaving` is disabled
// or hidden.
void hold(QWidget* page, QWidget* leaving);
// When `page` holds the focus, `control` takes it, ringed when the last input came from the keys,
// as any focus is.
void handTo(QWidget* page, QWidget* control);
// The same for the first of `controls` that is shown and enabled: where the page's work goes on,
// then where it starts again.
void handTo(QWidget* page, std::initializer_list<QWidget*> controls);

} // namespace KeptFocus
