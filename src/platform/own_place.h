#pragma once
// Whether a place is the user's own: it is only when nobody else can change the way to it. The
// way is walked from "/" one name at a time, each step taken from the folder held open before it
// and links followed by reading them (at most 40, as the system does). Every folder passed must
// belong to the user or to root and be writable by no other user; a folder writable by its group
// counts as writable by others unless that group holds the user alone, and a folder with an
// access list that lets its group write counts so too. A sticky folder that others may write
// (like /tmp) may be passed through, since only an entry's owner may rename it there, but only
// to a folder or link of the user's or root's, and it is never a place of its own. A folder on a
// file system that another user mounted (FUSE) is never the user's, whatever owner and mode it
// reports: its maker chooses them. The place is handed back held open, so that what is acted on
// is the folder that was judged.
#include <atomic>
#include <optional>
#include <string>
#include <sys/types.h>

#include "platform/descriptor.h"
#include "platform/item_location.h"
#include "platform/mount_table.h"

namespace platform {

// Why a way is not the user's own, or could not be walked.
enum class WayFault {
    none,
    missing,       // a folder on the way does not exist
    unreachable,   // a step failed otherwise: `error` says why (ENOTDIR for a file or a link not followed, EACCES...)
    foreignOwner,  // a folder on the way belongs to another user
    openToOthers,  // another user may write a folder on the way
    foreignLink,   // a link in a folder others may write belongs to another user
    tooManyLinks,  // more links on the way than the system follows
    foreignMount,  // a folder on the way lies on a file system another user mounted
    unknownMount,  // a folder on the way lies on a file system the mount table does not tell the maker of
};

struct OwnPlace {
    Descriptor folder;    // the place, held with O_PATH, when the way passed
    std::string path;     // the place's real path; on a fault, the folder or link at fault
    WayFault fault = WayFault::none;
    int error = 0;        // the errno of a missing or unreachable step

    bool ok() const { return fault == WayFault::none; }
    // Whether the way holds a folder or link another user may change (not merely a missing one).
    bool unsafe() const;
    // The French reason shown to the user: "<path> : un autre utilisateur peut modifier ce dossier"...
    std::string reason() const;
    // For a place the program uses on its own (no page to show why): when the way is unsafe, one
    // line on the standard error, "Tessora : <what left undone>, <reason>", the first time `told`
    // is still false.
    void tellUnsafeOnce(std::atomic_bool& told, const char* undone) const;
};

struct PlaceOptions {
    // Folders missing at the end of the way are made, with this mode, each in the folder held before it.
    bool create = false;
    mode_t createMode = 0700;
    // The mount table that tells who mounted each folder's file system: this process's own when null.
    const MountTable* mounts = nullptr;
};

// The folder at `path` (absolute) judged for the user `uid`, held open when it is the user's own.
OwnPlace holdOwnPlace(const std::string& path, uid_t uid, const PlaceOptions& options = {});

// The folder `name` (one name, never followed when a link) inside a place that passed, judged the same way.
OwnPlace holdOwnSubfolder(const OwnPlace& place, const std::string& name, uid_t uid, const PlaceOptions& options = {});

// The user's home folder, which must moreover belong to the user: one of root's or of another
// user (as with `sudo -E`) offers nothing to act on.
OwnPlace holdOwnHome(const std::string& home, uid_t uid);

// The item at `path` located for acting on it, its folder reached through a way that is the
// user's own. Nothing when it is not; `way` then tells why (EINVAL in `error` for a path that
// names no item).
std::optional<ItemLocation> findOwnItem(const std::string& path, uid_t uid, OwnPlace& way);

} // namespace platform
