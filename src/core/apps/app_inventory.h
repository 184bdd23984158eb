#pragma once
// The applications installed at the top of "/Applications" and "~/Applications", and the items
// each one left in the user's Library. Stateless; safe on any thread; never fails (folders and
// bundles that cannot be read contribute nothing or fall back).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/apps/installed_app.h"
#include "core/apps/leftover.h"
#include "platform/system_roots.h"

namespace AppInventory {

// Folders of ~/Library searched for leftovers, in search order.
inline constexpr std::array<std::string_view, 13> leftoverDirs = {
    "Application Support", "Caches", "Preferences", "Containers", "Group Containers",
    "Saved Application State", "Logs", "HTTPStorages", "WebKit", "Cookies", "LaunchAgents",
    "Application Scripts", "Preferences/ByHost",
};

// The application at `bundlePath` as the list shows it (size 0), whatever its identifier.
InstalledApp appAt(const std::string& bundlePath);

// Applications of both folders, Apple's own left out, sorted by name; every size is 0.
std::vector<InstalledApp> listApps(const SystemRoots& roots = SystemRoots::current());

// Entries of the Library folders that belong to `app`, measured and selected, largest first. An
// entry named after another installed application's longer identifier belongs to that one, not
// to `app` ("com.google" does not take "com.google.Chrome.plist" while com.google.Chrome is
// installed; Apple's own applications count as installed). When another installed application
// (another bundle folder) states the same identifier, no entry is claimed by the identifier: the
// name rules alone apply. Only Library folders that are the user's own are searched, under a home
// folder that is the user's own; with `skipped`, each place left out for that is told there once,
// as a French line saying why.
std::vector<Leftover> leftovers(const InstalledApp& app, const SystemRoots& roots = SystemRoots::current(),
                                std::vector<std::string>* skipped = nullptr);

} // namespace AppInventory
