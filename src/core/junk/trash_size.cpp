/*
 * Reduces the Trash contents to their freeable byte total, keeping nullopt when unreadable.
 */
#include "core/junk/trash_size.h"

#include "core/junk/trash_contents.h"

namespace junk {

std::optional<std::int64_t> trashSize(const SystemRoots& roots) {
    const std::optional<TrashContents> contents = trashContents(roots);
    if (!contents) return std::nullopt;
    return contents->size;
}

} // namespace junk
