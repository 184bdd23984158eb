#pragma once
// Finds the regular files at or above a size under a folder the user picked, largest first.
// Only reads the file system; safe to run on any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/finders/file_entry.h"
#include "platform/system_roots.h"

namespace LargeFileScanner {

// Folders not walked: "Library" and ".Trash" directly in the home folder, "node_modules" and
// ".git" anywhere.
const std::unordered_set<std::string>& excludedDirNames();

// Every regular file below `root` (hidden items, pruned folders and symbolic links left out)
// whose size is at least `minSize`, sorted by size, largest first; files of equal size in walk
// order (depth first, each folder's entries in byte order of their names). `progress` gets the
// number of regular files seen at every multiple of 2000, on the calling thread. A missing or
// unreadable root gives an empty list.
std::vector<FileEntry> scan(const std::string& root, std::int64_t minSize,
                            const std::function<void(std::int64_t)>& progress = {},
                            const SystemRoots& roots = SystemRoots::current());

} // namespace LargeFileScanner
