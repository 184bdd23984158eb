#pragma once
// The measuring behind FS::size: bytes allocated to every regular file of a tree.
#include <cstdint>
#include <string>

#include "platform/freed_tally.h"

namespace FS::detail {

// The sum over every regular file below the folder `folder` (opened without following a link);
// links, folders and special files add nothing, unreadable parts are skipped. Large trees are
// split into subtrees measured side by side. Nothing below a mount point counts.
std::int64_t treeSize(const std::string& folder);

// See FS::tallySharedData.
std::int64_t tallySharedData(const std::string& path, platform::FreedTally& into);

} // namespace FS::detail
