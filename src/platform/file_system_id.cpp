/*
 * Reads an object's device and mount id through statx, and compares an item on a path with its
 * folder to spot mount points.
 */
#include "platform/file_system_id.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {

std::optional<FileSystemId> fileSystemOf(int folderFd, const char* name) {
    struct statx st {};
    // AT_EMPTY_PATH with an empty name makes statx describe folderFd itself; AT_NO_AUTOMOUNT keeps
    // an automount point from being mounted by the look.
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_SYNC_AS_STAT | (*name ? 0 : AT_EMPTY_PATH);
    if (::statx(folderFd, name, flags, STATX_MNT_ID, &st) != 0) return std::nullopt;
    return fileSystemIn(st);
}

FileSystemId fileSystemIn(const struct statx& st) {
    return FileSystemId{makedev(st.stx_dev_major, st.stx_dev_minor), (st.stx_mask & STATX_MNT_ID) ? st.stx_mnt_id : 0};
}

bool isMountPoint(const std::string& path) {
    std::string item = path;
    while (item.size() > 1 && item.back() == '/') item.pop_back();
    const auto slash = item.rfind('/');
    if (item.empty() || item == "/") return false;
    // For "/mnt/usb/" the item is "/mnt/usb" and the folder "/mnt"; a bare "usb" is judged against
    // ".".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : item.substr(0, slash);
    const auto inside = fileSystemOf(AT_FDCWD, item.c_str());
    const auto around = fileSystemOf(AT_FDCWD, (folder + "/.").c_str());  // through a link, as the item is reached
    return inside && around && !inside->sameAs(*around);
}

} // namespace platform
