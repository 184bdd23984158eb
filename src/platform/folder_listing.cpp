/*
 * Lists a folder's names with readdir; both entry points open a fresh descriptor, which
 * namesOfOpen then owns.
 */
#include "platform/folder_listing.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace platform {

namespace {

std::optional<std::vector<std::string>> namesOfOpen(int fd, int* error) {
    struct CloseDir {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    // On success the DIR owns fd and closedir closes it; when fdopendir fails, or open already
    // failed with fd -1, errno still holds that failure.
    std::unique_ptr<DIR, CloseDir> dir(fd < 0 ? nullptr : ::fdopendir(fd));
    if (!dir) {
        if (error) *error = errno;
        if (fd >= 0) ::close(fd);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

constexpr int listingFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

} // namespace

std::optional<std::vector<std::string>> folderNames(const std::string& folder, int* error) {
    return namesOfOpen(::open(folder.c_str(), listingFlags), error);
}

std::optional<std::vector<std::string>> folderNames(int folder, int* error) {
    // Reopening "." gives a readable descriptor even for an O_PATH folder, and leaves the caller's
    // own descriptor untouched.
    return namesOfOpen(::openat(folder, ".", listingFlags), error);
}

} // namespace platform
