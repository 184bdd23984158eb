#pragma once
// One application bundle found in an Applications folder.
#include <cstdint>
#include <optional>
#include <string>

struct InstalledApp {
    std::string url;                       // the ".app" bundle's path, as listed in its folder
    std::string name;                      // display name
    std::optional<std::string> bundleID;   // absent when the bundle declares none
    std::optional<std::string> version;    // "CFBundleShortVersionString" when it is a string
    std::int64_t size = 0;                 // bytes on disk; 0 until measured
    bool measured = false;                 // whether `size` has been measured: a bundle may measure 0

    // List rows and the list's selection are keyed by the bundle's path.
    const std::string& id() const { return url; }
    bool operator==(const InstalledApp&) const = default;
};
