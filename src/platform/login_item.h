#pragma once
// Opening the application at login, as an XDG autostart entry:
// $XDG_CONFIG_HOME/autostart/tessora.desktop (default ~/.config). The item is registered while
// that file exists without "Hidden=true". Failures come back as a user-facing text.
// The entry is read, written and removed only in its folder held open, and only when the way to
// that folder is the user's own (platform::holdOwnPlace): with another user's HOME, or a folder
// another user may change, nothing is read or written there, and the reason is told once on the
// standard error.
#include <optional>
#include <string>

#include "platform/own_place.h"

namespace platform {

class LoginItem {
public:
    // The real entry, launching the running executable.
    LoginItem();
    // An entry at `entryPath` launching `executable` (tests).
    LoginItem(std::string entryPath, std::string executable);

    // $XDG_CONFIG_HOME/autostart/tessora.desktop when XDG_CONFIG_HOME is absolute, else
    // HOME/.config/autostart/tessora.desktop; empty when no home folder is known.
    static std::string defaultEntryPath();
    // The path of the running program (/proc/self/exe); empty when it cannot be read.
    static std::string runningExecutable();

    // The Exec value for `executable`: one quoted argument, escaped as desktop entries require.
    // None when the path is not UTF-8 or holds control characters a desktop entry cannot carry.
    static std::optional<std::string> execValue(const std::string& executable);

    const std::string& entryPath() const { return entryPath_; }
    bool isRegistered() const;
    // Each returns the error text, or none on success.
    std::optional<std::string> registerItem() const;
    std::optional<std::string> unregisterItem() const;

private:
    // The entry's folder held open when its way is the user's own; made when `create` and missing.
    OwnPlace heldFolder(bool create) const;

    std::string entryPath_;
    std::string executable_;
};

} // namespace platform
