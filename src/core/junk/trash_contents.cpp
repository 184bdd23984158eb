/*
 * Wraps the scanned "trash" items and sizes them with junk::freeable, so hard-linked data follows
 * the emptying rule.
 */
#include "core/junk/trash_contents.h"

#include "core/junk/cache_scanner.h"
#include "core/junk/freeable.h"

namespace junk {

std::optional<TrashContents> trashContents(const SystemRoots& roots) {
    std::optional<CleanCategory> trash = CacheScanner::scanTrash(roots);
    if (!trash) return std::nullopt;
    TrashContents contents {std::move(trash->items)};
    contents.size = freeable(contents.items);
    return contents;
}

} // namespace junk
