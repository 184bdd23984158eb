#pragma once
// The user defaults: QSettings under organisation and application "Tessora".
#include <QSettings>
#include <memory>

namespace Settings {
inline constexpr const char* showMenuBarExtra = "showMenuBarExtra";
inline constexpr const char* menuBarShowsFree = "menuBarShowsFree";
inline constexpr const char* didOnboard = "didOnboard";
inline constexpr const char* lastCleaned = "lastCleaned";

std::unique_ptr<QSettings> open();
// Whether the user defaults may be read and written: the way to their folder (the XDG
// configuration folder's "Tessora") must be the user's own, so another user can neither make
// them read something else nor have them written elsewhere. When it is not, nothing is read or
// written (every value reads as absent) and the reason is told once on the standard error.
bool usable();
// A Boolean default: the stored value when one is stored and is a Boolean, else `fallback`.
bool flag(const char* key, bool fallback);
void setFlag(const char* key, bool value);
}
