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
    const platform::Trash trash(roots);
    const auto entries = trash.entries();
    if (!entries) return;
    for (const std::string& entry : *entries) {
        if (FS::isProtected(entry, roots)) continue;
        trash.erase(entry);  // a failure leaves the entry, and its .trashinfo, in place
    }
}

} // namespace MonitorWork
