#include "models/smartscan/smart_scan_work.h"

#include <algorithm>

#include "core/files/fs.h"
#include "core/junk/cache_scanner.h"
#include "core/launchd/launch_inventory.h"
#include "platform/trash.h"

namespace SmartScanWork {

std::vector<CleanCategory> scanJunk(const SystemRoots& roots) {
    std::vector<CleanCategory> junk = CacheScanner::scan(std::set<std::string>{"userCaches", "logs", "xcode"}, roots);
    for (CleanCategory& category : junk) category.selected = true;
    return junk;
}

int startupCount(const SystemRoots& roots) { return int(LaunchInventory::list(roots).size()); }

std::optional<AppUsage> heaviestOwnApp(const std::vector<AppUsage>& apps, pid_t ownPid) {
    auto found = std::find_if(apps.begin(), apps.end(), [ownPid](const AppUsage& app) {
        return app.isMine && std::find(app.pids.begin(), app.pids.end(), ownPid) == app.pids.end();
    });
    if (found == apps.end()) return std::nullopt;
    return *found;
}

std::optional<std::set<std::string>> trashEntries(const SystemRoots& roots) {
    const auto entries = platform::Trash(roots).entries();
    if (!entries) return std::nullopt;
    return std::set<std::string>(entries->begin(), entries->end());
}

JunkOutcome cleanJunk(const std::vector<CleanCategory>& junk, bool trashFollows, const SystemRoots& roots) {
    JunkOutcome outcome;
    if (trashFollows && !junk.empty()) outcome.trashBefore = trashEntries(roots);
    outcome.report = CacheScanner::clean(junk, roots);
    return outcome;
}

void emptyTrash(const SystemRoots& roots, const std::optional<std::set<std::string>>& earlier, CleanReport& report) {
    auto entries = platform::Trash(roots).entries();
    if (!entries) return;
    auto isOlder = [&](const std::string& entry) { return !earlier || earlier->contains(entry); };
    // The junk just moved goes first: data it shares with an older entry then loses its last link
    // with that entry, which counts it (the junk step could not, the older link still stood).
    std::stable_partition(entries->begin(), entries->end(), [&](const std::string& entry) { return !isOlder(entry); });
    for (const std::string& entry : *entries) {
        const FS::Erased erased = FS::eraseForGood(entry, roots);
        if (erased.refused) continue;
        const bool counted = isOlder(entry);  // else the junk step counted it
        // What went is freed even when a part of the entry stayed.
        if (counted) report.freed = FS::saturatingAdd(report.freed, erased.freed.bytes());
        if (erased.error != 0) {
            CacheScanner::addErasureFailure(report, entry, erased.error);
            continue;
        }
        if (counted) ++report.count;
    }
}

} // namespace SmartScanWork
