#pragma once
// Deletes a file, a link or a folder with everything in it, at once and for good. Links are
// removed themselves, never followed.
#include <string>

namespace platform {
// 0 when the item is gone, else the first error met (what was removable is removed all the same).
int removeForGood(const std::string& path);
// The same for the item `name` inside the open folder `folderFd`.
int removeForGood(int folderFd, const std::string& name);
}
