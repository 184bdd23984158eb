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
// A Boolean default: the stored value when one is stored and is a Boolean, else `fallback`.
bool flag(const char* key, bool fallback);
void setFlag(const char* key, bool value);
}
