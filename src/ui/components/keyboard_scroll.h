#pragma once
// Scrolling a page's list from the keyboard. While the list holds more than it shows, the area is
// a stop of the Tab round (ringed just inside its edges) where Up and Down move it by a line; and
// whenever the area or a control in it has the focus, Page Up and Page Down move it by a screen,
// Home and End to its ends. A control inside that Tab reaches is scrolled into view.
class QAbstractScrollArea;

namespace KeyboardScroll {
void enable(QAbstractScrollArea* area);
}
