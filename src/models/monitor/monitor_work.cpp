#include "models/monitor/monitor_work.h"

#include <string>

#include "core/files/freed_bytes.h"
#include "core/files/fs.h"
#include "core/junk/cache_scanner.h"
#include "core/junk/freeable.h"
#include "core/junk/quick_clean.h"
#include "platform/trash.h"

namespace MonitorWork {

std::int64_t junkSize(const SystemRoots& roots) { return junk::freeable(QuickClean::junkItems(roots)); }

SlowFigures slowFigures(const SystemRoots& roots) { return {junkSize(roots), junk::trashContents(roots)}; }

CleanReport emptyTrash(const SystemRoots& roots) {
    CleanReport report;
    const auto entries = platform::Trash(roots).entries();
    if (!entries) return report;
    // Data two entries share counts once both have gone.
    FS::FreedBytes freed;
    // A protected entry, or one that cannot be deleted, stays with its .trashinfo.
    for (const std::string& entry : *entries) {
        const FS::Erased erased = FS::eraseForGood(entry, roots);
        if (erased.refused) continue;
        // What went is freed even when a part of the entry stayed.
        freed.erased(erased.freed);
        if (erased.error != 0) {
            CacheScanner::addErasureFailure(report, entry, erased.error);
            continue;
        }
        ++report.count;
    }
    report.freed = freed.bytes();
    return report;
}

} // namespace MonitorWork
