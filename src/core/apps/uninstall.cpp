#include "core/apps/uninstall.h"

#include <exception>

#include "core/files/path_names.h"
#include "core/files/fs.h"
#include "core/files/freed_bytes.h"

namespace Uninstall {

std::string bundleFailureLine(const std::string& appName) {
    return appName + " : droits administrateur nécessaires. L'appli est affichée dans le Finder "
                     "pour que vous la glissiez dans la Corbeille.";
}

Outcome moveToTrash(const InstalledApp& app, const std::vector<Leftover>& leftovers, const SystemRoots& roots) {
    Outcome outcome;
    CleanReport& report = outcome.report;
    FS::FreedBytes freed;
    // Leftovers are found by the program itself: none moves under a home folder that is not the
    // user's own, and each moves only from a place that is the user's own.
    const std::optional<std::string> homeRefused = FS::homeRefusal(roots);
    for (const Leftover& leftover : leftovers) {
        if (!leftover.selected) continue;
        if (homeRefused) {
            report.errors.push_back(std::string(PathNames::lastComponent(leftover.url)) + " : " + *homeRefused);
            continue;
        }
        freed.aboutToMove(leftover.url, leftover.size);
        try {
            FS::trashFromOwnPlace(leftover.url, roots);
            freed.moved();
            report.count += 1;
            outcome.movedLeftovers.push_back(leftover.url);
        } catch (const std::exception& error) {
            report.errors.push_back(std::string(PathNames::lastComponent(leftover.url)) + " : " + error.what());
        }
    }
    freed.aboutToMove(app.url, app.size);
    try {
        FS::trashFromOwnPlace(app.url, roots);
        freed.moved();
        report.count += 1;
        outcome.bundleMoved = true;
    } catch (const std::exception&) {
        // Whatever the reason, the user is shown the bundle to move it by hand.
        report.errors.push_back(bundleFailureLine(app.name));
    }
    report.freed = freed.bytes();
    return outcome;
}

} // namespace Uninstall
