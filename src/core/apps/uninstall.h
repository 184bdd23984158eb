#pragma once
// Moving an application and the leftovers chosen with it to the Trash. Leftovers go first and the
// bundle last, so the leftovers are moved even when the bundle then cannot be. Nothing is deleted
// for good and nothing is retried.
#include <string>
#include <vector>

#include "core/apps/installed_app.h"
#include "core/apps/leftover.h"
#include "core/files/clean_report.h"
#include "platform/system_roots.h"

namespace Uninstall {

struct Outcome {
    CleanReport report;
    bool bundleMoved = false;  // when false the user has to move the bundle by hand
    std::vector<std::string> movedLeftovers;  // the paths of the leftovers now in the Trash, in order
};

// The report line of a bundle that could not be moved.
std::string bundleFailureLine(const std::string& appName);

// Moves the selected leftovers, in order, then the bundle. Unselected leftovers stay where they are.
Outcome moveToTrash(const InstalledApp& app, const std::vector<Leftover>& leftovers,
                    const SystemRoots& roots = SystemRoots::current());

} // namespace Uninstall
