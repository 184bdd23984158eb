#pragma once
// The measuring behind FS::measure: bytes allocated to every regular file of a tree, and which of
// those files have other links.
#include <string>

#include "core/files/measured.h"

namespace FS::detail {

// Every regular file below the folder `folder` (opened without following a link); links,
// folders and special files add nothing, unreadable parts are skipped. Large trees are split into
// subtrees measured side by side. Nothing below a mount point counts.
Measured measureTree(const std::string& folder);

} // namespace FS::detail
