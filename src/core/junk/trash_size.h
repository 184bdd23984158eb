#pragma once
// The one figure for the bytes in the user's Trash, shared by the monitor, the smart scan and the
// junk cleaner's "trash" category.
#include <cstdint>
#include <optional>

#include "platform/system_roots.h"

namespace junk {

// What emptying the Trash would free: the "trash" category's items, each entry measured by
// FS::size (a link entry counts as itself, a folder entry as its regular files), hard-linked data
// counting once and only when every link of it is in the Trash. 0 for an empty Trash or one not
// created yet; nothing when it cannot be read.
std::optional<std::int64_t> trashSize(const SystemRoots& roots);

} // namespace junk
