#pragma once
// Deletes a file, a link or a folder with everything in it, at once and for good. Links are
// removed themselves, never followed, and the removal stays on the item's own file system: a
// mount point inside it is left in place with what is mounted there (as `rm --one-file-system`).
#include <cerrno>
#include <string>

#include "platform/freed_tally.h"

namespace platform {

// What the removal returns when it met a mount point and left it in place.
constexpr int mountPointLeft = EXDEV;

// 0 when the item is gone, else the first error met (what was removable is removed all the same).
// Each link removed is told to `freed` when given: regular files inside a folder, or the item
// itself when it is no folder.
int removeForGood(const std::string& path, FreedTally* freed = nullptr);
// The same for the item `name` inside the open folder `folderFd`.
int removeForGood(int folderFd, const std::string& name, FreedTally* freed = nullptr);

// The text shown for what removeForGood returned (a mount point, and an item replaced since it
// was found, get their own words).
std::string removalFailure(int error);

} // namespace platform
