/*
 * Narrows the junk engine to one scan of "userCaches" and "logs", whose items are either flattened
 * for a figure or all cleaned; neither category is permanent, so cleaning moves them to the Trash.
 */
#include "core/junk/quick_clean.h"

#include "core/junk/cache_scanner.h"

namespace QuickClean {

namespace {
std::vector<CleanCategory> cachesAndLogs(const SystemRoots& roots) {
    return CacheScanner::scan(std::set<std::string>{"userCaches", "logs"}, roots);
}
}

std::vector<CleanItem> junkItems(const SystemRoots& roots) {
    std::vector<CleanItem> items;
    for (const CleanCategory& category : cachesAndLogs(roots))
        items.insert(items.end(), category.items.begin(), category.items.end());
    return items;
}

CleanReport run(const SystemRoots& roots) {
    std::vector<CleanCategory> categories = cachesAndLogs(roots);
    // Selecting every category here makes `clean` act on both whatever the table's defaults are.
    for (CleanCategory& category : categories) category.selected = true;
    return CacheScanner::clean(categories, roots);
}

} // namespace QuickClean
