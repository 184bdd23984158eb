#include "platform/mount_points.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/file_system_id.h"
#include "platform/item_location.h"
#include "platform/mount_table.h"

namespace platform {

bool holdsMountPoint(int folderFd, const std::string& name) {
    struct statx item {};
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_SYNC_AS_STAT;
    // An item removed meanwhile holds nothing to carry along: the move then fails on its own.
    if (::statx(folderFd, name.c_str(), flags, STATX_TYPE | STATX_MNT_ID, &item) != 0) return errno != ENOENT;
    const auto folder = fileSystemOf(folderFd);
    if (!folder || !fileSystemIn(item).sameAs(*folder)) return true;
    // Only a folder has places below it where something may be mounted.
    if (!S_ISDIR(item.stx_mode)) return false;
    int error = 0;
    const auto path = pathOfOpen(folderFd, error);
    if (!path) return error != ENOENT;
    const auto table = currentMountTable();
    return !table || table->pointAtOrBelow((*path == "/" ? "" : *path) + "/" + name);
}

} // namespace platform
