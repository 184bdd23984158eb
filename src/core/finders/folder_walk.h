#pragma once
// The folder walk shared by the large-file scanner and the duplicate finder: every regular file
// below a root, hidden items and pruned folders left out, run on a bounded pool of threads.
#include <cstdint>
#include <functional>
#include <string>

#include "core/finders/beneath_open.h"
#include "core/finders/inventory.h"
#include "platform/system_roots.h"

namespace finders {

struct Walked {
    Inventory inventory;
    UniqueFd root;   // the walked root, kept open so its files can be reopened beneath it
};

// Walks `root` and keeps the regular files whose size is at least `minSize`. `progress` gets the
// count of regular files seen at every multiple of 2000, in increasing order, on the calling
// thread. A folder reached twice (bind mounts, loops) is walked once, at its first place in walk
// order. Never throws for file-system reasons: what cannot be read is left out.
Walked walkFolder(const std::string& root, std::int64_t minSize,
                  const std::function<void(std::int64_t)>& progress, const SystemRoots& roots);

// Absolute (against the current folder) and lexically normalised: no ".", "..", "//" or
// trailing '/'.
std::string normalizedPath(const std::string& path);

// Threads used by the walk and the hashing.
unsigned workerCount();

} // namespace finders
