/*
 * Backs each preference with a flag in the shared settings store, read anew on every call with its
 * default. A setter emits its change signal only when the stored value actually changed. One
 * instance, created on first use and never freed, serves the whole process.
 */
#include "models/preferences/preferences.h"

#include "models/common/settings.h"

namespace {

// Stores the value (also when unchanged, so it counts as written) and tells whether it changed.
bool store(const char* key, bool fallback, bool value) {
    // Reads with the same fallback as the getter, so a first write of the default, such as true
    // for showMenuBarExtra, is stored but emits nothing.
    const bool before = Settings::flag(key, fallback);
    Settings::setFlag(key, value);
    return before != value;
}

} // namespace

Preferences& Preferences::shared() {
    static Preferences* instance = new Preferences;  // lives for the whole process
    return *instance;
}

bool Preferences::showMenuBarExtra() const { return Settings::flag(Settings::showMenuBarExtra, true); }

bool Preferences::showMenuBarExtraIsStored() const {
    // Without a usable store, nothing counts as stored.
    return Settings::usable() && Settings::open()->contains(Settings::showMenuBarExtra);
}

void Preferences::setShowMenuBarExtra(bool value) {
    if (store(Settings::showMenuBarExtra, true, value)) emit showMenuBarExtraChanged(value);
}

bool Preferences::menuBarShowsFree() const { return Settings::flag(Settings::menuBarShowsFree, true); }

void Preferences::setMenuBarShowsFree(bool value) {
    if (store(Settings::menuBarShowsFree, true, value)) emit menuBarShowsFreeChanged(value);
}

bool Preferences::didOnboard() const { return Settings::flag(Settings::didOnboard, false); }

void Preferences::setDidOnboard(bool value) {
    if (store(Settings::didOnboard, false, value)) emit didOnboardChanged(value);
}
