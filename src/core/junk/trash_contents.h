#pragma once
// What the user's Trash holds, as the monitor and the smart scan show it: its entries and their
// bytes. An entry with nothing allocated (an empty file or folder, a file of holes) adds no bytes
// but still makes the Trash not empty.
#include <cstdint>
#include <optional>

#include "platform/system_roots.h"

namespace junk {

struct TrashContents {
    std::int64_t entries = 0;
    std::int64_t size = 0;  // the Trash figure of trashSize
};

// Nothing when the Trash cannot be read; no entries for one not created yet.
std::optional<TrashContents> trashContents(const SystemRoots& roots);

} // namespace junk
