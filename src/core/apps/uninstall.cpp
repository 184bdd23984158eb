#include "core/apps/uninstall.h"

#include <algorithm>
#include <exception>

#include "core/files/path_names.h"
#include "core/files/fs.h"
#include "platform/freed_tally.h"

namespace Uninstall {

std::string bundleFailureLine(const std::string& appName) {
    return appName + " : droits administrateur nécessaires. L'appli est affichée dans le Finder "
                     "pour que vous la glissiez dans la Corbeille.";
}

Outcome moveToTrash(const InstalledApp& app, const std::vector<Leftover>& leftovers, const SystemRoots& roots) {
    Outcome outcome;
    CleanReport& report = outcome.report;
    // Hard-linked data of what is moved counts once every link of it has gone with it.
    platform::FreedTally sharedData;
    // Moves one item measured at `size`; its hard-linked data is left to the tally.
    auto move = [&](const std::string& path, std::int64_t size) {
        platform::FreedTally itemData;
        const std::int64_t shared = FS::tallySharedData(path, itemData);
        FS::trash(path, roots);
        sharedData.add(itemData);
        report.freed = FS::saturatingAdd(report.freed, std::max<std::int64_t>(0, size - shared));
        report.count += 1;
    };
    for (const Leftover& leftover : leftovers) {
        if (!leftover.selected) continue;
        try {
            move(leftover.url, leftover.size);
        } catch (const std::exception& error) {
            report.errors.push_back(std::string(PathNames::lastComponent(leftover.url)) + " : " + error.what());
        }
    }
    try {
        move(app.url, app.size);
        outcome.bundleMoved = true;
    } catch (const std::exception&) {
        // Whatever the reason, the user is shown the bundle to move it by hand.
        report.errors.push_back(bundleFailureLine(app.name));
    }
    report.freed = FS::saturatingAdd(report.freed, sharedData.bytes());
    return outcome;
}

} // namespace Uninstall
