#include "models/monitor/monitor_work.h"

#include "core/files/fs.h"
#include "core/junk/quick_clean.h"
#include "platform/trash.h"

namespace MonitorWork {

std::int64_t junkSize(const SystemRoots& roots) {
    std::int64_t total = 0;
    for (const CleanItem& item : QuickClean::junkItems(roots)) total = FS::saturatingAdd(total, item.size);
    return total;
}

void emptyTrash(const SystemRoots& roots) {
    const auto entries = platform::Trash(roots).entries();
    if (!entries) return;
    // A protected entry, or one that cannot be deleted, stays with its .trashinfo.
    for (const std::string& entry : *entries) FS::eraseForGood(entry, roots);
}

} // namespace MonitorWork
