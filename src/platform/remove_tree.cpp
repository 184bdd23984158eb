/*
 * Removes a file, or a whole folder tree, named relative to an open folder, and never crosses into
 * another file system. The path overload resolves the item through ItemLocation, then calls the
 * descriptor overload. A non-folder is unlinked directly. A folder is walked by RemoveWalk, which
 * unlinks entries, removes folders as the walk reports them done, leaves mounted entries in place
 * and keeps the first error. The top folder goes last. Each regular file removed is reported to
 * the FreedTally when one is given.
 */
#include "platform/remove_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error_text.h"
#include "platform/file_system_id.h"
#include "platform/folder_walk.h"
#include "platform/item_location.h"

namespace platform {

namespace {

// Type and mount id serve the checks here; link count, inode, size and blocks go to linkGone.
constexpr unsigned wantedFields = STATX_TYPE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_MNT_ID;

// The entry as it is just before it goes; false when it cannot be read.
bool look(int folderFd, const char* name, struct statx& st) {
    // A link is examined itself, not its target, and AT_NO_AUTOMOUNT keeps the look from
    // triggering an automount.
    return ::statx(folderFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_SYNC_AS_STAT, wantedFields, &st) == 0;
}

class RemoveWalk final : public FolderWalk {
public:
    explicit RemoveWalk(FreedTally* freed) : freed_(freed) {}
    int firstError = 0;

private:
    void note(int error) {
        // An entry already gone counts as removed; later errors never replace the first.
        if (firstError == 0 && error != ENOENT) firstError = error;
    }
    void onEntry(int parentFd, const char* name, unsigned char, const struct stat*) override {
        struct statx st {};
        const bool seen = look(parentFd, name, st);
        // A file mounted over one of the tree's names is not the tree's to remove.
        if (seen && topFileSystem() && !fileSystemIn(st).sameAs(*topFileSystem())) {
            note(mountPointLeft);
            return;
        }
        if (::unlinkat(parentFd, name, 0) != 0) {
            note(errno);
            return;
        }
        // Counted only when the entry was read before the unlink succeeded, and only for regular
        // files.
        if (freed_ && seen && S_ISREG(st.stx_mode)) freed_->linkGone(st);
    }
    void onFolderDone(int parentFd, const char* name) override {
        if (::unlinkat(parentFd, name, AT_REMOVEDIR) != 0) note(errno);
    }
    // A mount point inside the tree is left, so the folders above it cannot be emptied.
    void onMountPoint(int, const char*) override { note(mountPointLeft); }
    void onError(int error) override { note(error); }

    FreedTally* freed_;
};

} // namespace

int removeForGood(const std::string& path, FreedTally* freed) {
    if (path.empty()) return EINVAL;
    int error = 0;
    const auto item = ItemLocation::find(path, error);
    if (!item) return error;
    return removeForGood(item->folder(), item->name(), freed);
}

int removeForGood(int folderFd, const std::string& name, FreedTally* freed) {
    struct statx st {};
    // errno here is statx's.
    if (!look(folderFd, name.c_str(), st)) return errno;
    // The item itself mounted on its folder's name: unmounting is not ours to do.
    const auto folderSystem = fileSystemOf(folderFd);
    // When the folder's file system cannot be told, this check is skipped.
    if (folderSystem && !fileSystemIn(st).sameAs(*folderSystem)) return mountPointLeft;
    if (!S_ISDIR(st.stx_mode)) {
        if (::unlinkat(folderFd, name.c_str(), 0) != 0) return errno;
        if (freed) freed->linkGone(st);
        return 0;
    }

    RemoveWalk walk(freed);
    if (!walk.run(folderFd, name.c_str())) return errno;
    // The top folder is attempted even after walk errors, but the first walk error takes
    // precedence. For example, a mount left inside gives mountPointLeft, not the ENOTEMPTY from
    // this call.
    if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0 && walk.firstError == 0) return errno;
    return walk.firstError;
}

std::string removalFailure(int error) {
    // mountPointLeft and itemReplaced are this code's own codes beside errno values, so they get
    // their own text.
    if (error == mountPointLeft) return "Un volume y est monté : il est laissé en place";
    if (error == itemReplaced) return itemReplacedText;
    return errorText(error);
}

} // namespace platform
