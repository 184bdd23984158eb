#pragma once
// The file work behind the smart scan: what each step measures and the Trash step of its clean.
// Plain C++, safe on any thread, so it runs in background jobs and in tests without Qt.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

#include "core/files/clean_report.h"
#include "core/junk/clean_category.h"
#include "core/sampling/app_usage.h"
#include "platform/system_roots.h"

namespace SmartScanWork {

// The junk the smart scan measures: the categories "userCaches", "logs" and "xcode", in the
// engine's order, every one selected.
std::vector<CleanCategory> scanJunk(const SystemRoots& roots);

// The number of startup services of other vendors.
int startupCount(const SystemRoots& roots);

// The first of `apps` (heaviest first) that belongs to the current user and is not the program
// itself (`ownPid` among its processes); nothing when there is none.
std::optional<AppUsage> heaviestOwnApp(const std::vector<AppUsage>& apps, pid_t ownPid);

// The Trash's entries as they stand now; nothing when the Trash cannot be read.
std::optional<std::set<std::string>> trashEntries(const SystemRoots& roots);

// What the junk step of a clean hands to its Trash step.
struct JunkOutcome {
    CleanReport report;
    // The Trash's entries just before the junk went there, when the Trash step follows and there
    // was junk to move: whatever is new afterwards is junk this clean has already counted.
    std::optional<std::set<std::string>> trashBefore;
};

// Moves the selected categories' items to the Trash. With `trashFollows`, first notes what the
// Trash holds, so that the Trash step can tell the junk it is about to delete from older entries.
JunkOutcome cleanJunk(const std::vector<CleanCategory>& junk, bool trashFollows, const SystemRoots& roots);

// Deletes every entry of the Trash for good, with its .trashinfo, adding each one's freed bytes
// and 1 to `report`. Entries missing from `earlier` (junk the same clean has just moved there)
// are deleted first, in listing order, without being counted again; then the others, in listing
// order. Without `earlier` every entry counts.
// Protected entries are left alone without a word; an entry that cannot be deleted adds the junk
// engine's line for it (CacheScanner::erasureFailure) to `report.errors`. A Trash that cannot be listed gives nothing to delete.
void emptyTrash(const SystemRoots& roots, const std::optional<std::set<std::string>>& earlier, CleanReport& report);

} // namespace SmartScanWork
