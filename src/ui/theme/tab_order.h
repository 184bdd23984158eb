#pragma once
// The Tab order of controls built after the page around them: Qt puts a new widget at the end of
// its window's round, so rows added to a list later would come after everything else.
#include <vector>

class QWidget;

namespace TabOrder {
// Puts `controls`, in this order, right after `anchor` in its window's Tab round. The anchor need
// not be a stop itself (a frame around the rows): it only marks the place.
void placeAfter(QWidget* anchor, const std::vector<QWidget*>& controls);
}
