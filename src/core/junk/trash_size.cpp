#include "core/junk/trash_size.h"

#include "core/files/fs.h"
#include "core/junk/cache_scanner.h"
#include "platform/trash.h"

namespace junk {

std::optional<std::int64_t> trashSize(const SystemRoots& roots) {
    const auto entries = platform::Trash(roots).entries();
    if (!entries) return std::nullopt;
    if (entries->empty()) return 0;
    std::int64_t total = 0;
    for (const CleanCategory& category : CacheScanner::scan(std::set<std::string>{"trash"}, roots))
        for (const CleanItem& item : category.items) total = FS::saturatingAdd(total, item.size);
    return total;
}

} // namespace junk
