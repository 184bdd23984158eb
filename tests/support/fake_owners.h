#pragma once
// Folders, files and links given to made-up users, for the tests of which places are the user's
// own. Giving things away needs root, which the tests have in CI; elsewhere such tests are skipped.
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace FakeOwners {

constexpr uid_t user = 4242;   // the user the program runs for
constexpr uid_t other = 4343;  // another user of the machine
constexpr uid_t third = 4444;  // yet another one

inline bool canGiveAway() { return ::geteuid() == 0; }

// Gives `path` (a link itself, never what it points at) to `owner` and its group `group`; a
// folder or file also gets `mode` when one is given.
inline bool give(const std::string& path, uid_t owner, mode_t mode = 0, gid_t group = gid_t(-1)) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || ::lchown(path.c_str(), owner, group) != 0) return false;
    return mode == 0 || S_ISLNK(st.st_mode) || ::chmod(path.c_str(), mode) == 0;
}

// Gives `folder` and everything in it to `owner`, keeping their modes.
inline bool giveAll(const std::string& folder, uid_t owner) {
    if (!give(folder, owner)) return false;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (!give(it->path().string(), owner)) return false;
    return !ec;
}

} // namespace FakeOwners
