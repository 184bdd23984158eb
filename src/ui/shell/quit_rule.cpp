/*
 * Decides whether closing the last window quits, from tray support and the menu-bar-extra
 * preference read from the shared Preferences.
 */
#include "ui/shell/quit_rule.h"

#include "models/preferences/preferences.h"

namespace QuitRule {

bool quitsAfterLastWindowClosed(bool trayAvailable, bool showMenuBarExtra, bool showMenuBarExtraStored) {
    if (!trayAvailable) return true;
    if (showMenuBarExtra) return false;
    // With the extra off, the stored flag decides: stored quits, never stored keeps running.
    return showMenuBarExtraStored;
}

bool quitsAfterLastWindowClosed(bool trayAvailable) {
    const Preferences& prefs = Preferences::shared();
    return quitsAfterLastWindowClosed(trayAvailable, prefs.showMenuBarExtra(), prefs.showMenuBarExtraIsStored());
}

} // namespace QuitRule
