#pragma once
// The measuring behind FS::size: bytes allocated to a file, and to every regular file of a tree.
#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace FS::detail {

// The item's allocated size by platform::allocatedSize: a file of holes takes 0, inline data and
// a short link their length.
std::int64_t allocatedSize(const struct stat& st);

// The sum over every regular file below the folder `folder` (opened without following a link);
// links, folders and special files add nothing, unreadable parts are skipped. Large trees are
// split into subtrees measured side by side.
std::int64_t treeSize(const std::string& folder);

} // namespace FS::detail
