#pragma once
// Mount points at or below an item: what lies beyond one belongs to another file system, which a
// move to the Trash must not carry along.
#include <string>

namespace platform {

// Whether the item `name` inside the open folder `folderFd` is itself a mount point or, being a
// folder, holds one anywhere below it. The first is told by the mounts the item and its folder
// lie on; the second by this process's mount table, kept parsed (see currentMountTable), so the
// cost of the question does not grow with the table. True also when either cannot be told.
bool holdsMountPoint(int folderFd, const std::string& name);

} // namespace platform
