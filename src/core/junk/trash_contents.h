#pragma once
// What the user's Trash holds, as the monitor and the smart scan show it: its entries, measured,
// from one listing. An entry with nothing allocated (an empty file or folder, a file of holes)
// adds no bytes but still makes the Trash not empty.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/junk/clean_item.h"
#include "platform/system_roots.h"

namespace junk {

struct TrashContents {
    std::vector<CleanItem> items;  // the "trash" category's items
    std::int64_t size = 0;         // what emptying the Trash would free (junk::freeable of the items)

    // The one rule for an empty Trash: no entries, whatever their bytes.
    bool isEmpty() const { return items.empty(); }
    std::int64_t entries() const { return std::int64_t(items.size()); }
};

// Nothing when the Trash cannot be read; no entries for one not created yet.
std::optional<TrashContents> trashContents(const SystemRoots& roots);

} // namespace junk
