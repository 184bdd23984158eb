#pragma once
// The one figure for the bytes in the user's Trash, shared by the monitor, the smart scan and the
// junk cleaner's "trash" category.
#include <cstdint>
#include <optional>

#include "platform/system_roots.h"

namespace junk {

// The sum of the "trash" category's items: each entry measured by FS::size, so a link entry
// counts as itself and a folder entry as its regular files. 0 for an empty Trash or one not
// created yet; nothing when it cannot be read.
std::optional<std::int64_t> trashSize(const SystemRoots& roots);

} // namespace junk
