#include "core/junk/trash_contents.h"

#include "core/junk/trash_size.h"
#include "platform/trash.h"

namespace junk {

std::optional<TrashContents> trashContents(const SystemRoots& roots) {
    const auto entries = platform::Trash(roots).entries();
    if (!entries) return std::nullopt;
    const std::optional<std::int64_t> size = trashSize(roots);
    if (!size) return std::nullopt;  // became unreadable meanwhile
    return TrashContents {std::int64_t(entries->size()), *size};
}

} // namespace junk
