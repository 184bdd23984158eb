#pragma once
// Which mounted file system an object lies on. The kernel's mount id tells it wherever it is
// given: a bind mount of a folder of the same device has the same device number, and on an overlay
// each file of a lower layer shows the device of its layer, not the overlay's. The device number
// decides only where a mount id is unknown.
#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace platform {

struct FileSystemId {
    std::uint64_t device = 0;
    std::uint64_t mount = 0;  // 0 when the kernel does not tell it

    bool sameAs(const FileSystemId& other) const {
        return mount != 0 && other.mount != 0 ? mount == other.mount : device == other.device;
    }
};

// The file system of `name` inside the open folder `folderFd` (a link is not followed), or of
// the open object `folderFd` itself when `name` is "". Nothing when it cannot be read.
std::optional<FileSystemId> fileSystemOf(int folderFd, const char* name = "");
// Whether the item at `path` (not followed when a link) lies on another file system than the
// folder holding it: something is mounted there. False when either cannot be read.
bool isMountPoint(const std::string& path);
// The file system in what statx read (asked with STATX_MNT_ID).
FileSystemId fileSystemIn(const struct statx& st);

} // namespace platform
