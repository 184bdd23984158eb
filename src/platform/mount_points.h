#pragma once
// Mount points at or below an item: what lies beyond one belongs to another file system, which a
// move to the Trash must not carry along.
#include <string>
#include <vector>

namespace platform {

// Whether the item `name` inside the open folder `folderFd` is itself a mount point or holds one
// anywhere below it, in this process's mount table. True also when the table cannot be read.
bool holdsMountPoint(int folderFd, const std::string& name);

// The mount points listed in the text of a /proc/PID/mountinfo file, their escapes decoded.
std::vector<std::string> mountPointsIn(const std::string& mountinfo);

} // namespace platform
