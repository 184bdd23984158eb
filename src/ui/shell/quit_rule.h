#pragma once
// Whether closing the last window ends the program.

namespace QuitRule {
// The menu-bar extra keeps the program alive while it is shown. Once the user has turned it off
// (a stored false) closing the last window quits; on a first run nothing is stored and it keeps
// running. Without a system tray there is no extra to reach the program by, so it quits.
bool quitsAfterLastWindowClosed(bool trayAvailable, bool showMenuBarExtra, bool showMenuBarExtraStored);
// The same, from the stored preferences.
bool quitsAfterLastWindowClosed(bool trayAvailable);
}
