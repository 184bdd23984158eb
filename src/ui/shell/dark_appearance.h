#pragma once
// Every window is dark whatever the desktop's own appearance: the stock widgets (menus, scroll
// bars, tooltips, dialogs) get a dark palette and the system font.
class QApplication;

namespace DarkAppearance {
void apply(QApplication& app);
}
