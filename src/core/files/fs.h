#pragma once
// File-system helpers shared by every engine: protected locations, on-disk sizes, the Trash,
// the root volume's capacity and the Full Disk Access probe. Safe on any thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files/measured.h"
#include "platform/freed_tally.h"
#include "platform/item_location.h"
#include "platform/system_roots.h"

namespace FS {

// A failure of a file operation; `what()` is the text shown to the user.
class Error : public std::runtime_error {
public:
    Error(std::string domain, int code, const std::string& message)
        : std::runtime_error(message), domain(std::move(domain)), code(code) {}
    std::string domain;
    int code;
};

struct DiskSpace {
    std::int64_t total = 0;
    std::int64_t free = 0;
};

// "/System", "/bin", "/sbin", "/usr", "/private/var/db", "/Library/Apple", then this system's own roots.
const std::vector<std::string>& protectedPrefixes();

DiskSpace diskSpace();
bool hasFullDiskAccess();
// Tests replace the probe to reach the pages' "no access" paths; an empty function restores it.
void setFullDiskAccessProbe(std::function<bool()> probe);
void openFullDiskAccessSettings();

// Lexically standardised path: "." dropped, ".." resolved, links untouched.
std::string standardized(const std::string& path);
// The fixed prefixes above and `roots.protectedPlaces`, judged on the path as written.
bool isProtected(const std::string& path, const SystemRoots& roots = SystemRoots::current());
// On-disk size of a file or of a folder's whole tree (its regular files); 0 for anything that
// cannot be read. A link at the path counts as itself (removing it frees the link, never its
// target); inside a tree only regular files count. A file of holes takes 0 (platform::allocatedSize).
// Another file system mounted at the path, or anywhere in the tree, adds nothing.
std::int64_t size(const std::string& path);
// FS::size of the item, with what of it has other links (the item itself when no folder, else
// each regular file of its tree with more than one link), from one walk: what a removal of the
// item frees is told from both (FS::FreedBytes).
Measured measure(const std::string& path);

// What a search or scan recorded of an item it found, for an action to go ahead only while the
// item is still there: the folder that held it and the item itself (each unknown when not recorded).
struct Expected {
    platform::NodeId folder;
    platform::NodeId item;
};

// Moves the item to the user's Trash; throws FS::Error on a protected location, on an item that
// is or holds a mount point (what is mounted there is another file system's) or any failure.
// The protected rule is applied to the path as given and to the place really acted on (its
// folder with links resolved, plus its own name). What `expected` knows must still hold: the
// item's folder the one the search found it in, the item itself the object found (judged on the
// item opened in that folder), or nothing moves.
void trash(const std::string& path, const SystemRoots& roots = SystemRoots::current(), const Expected& expected = {});

// The same for an item the program found by itself: its folder must be reached through a way
// that is the user's own (platform::findOwnItem), else nothing moves and the reason is thrown.
void trashFromOwnPlace(const std::string& path, const SystemRoots& roots = SystemRoots::current(),
                       const Expected& expected = {});

// Why trashFromOwnPlace would refuse the item now (its way not the user's own, a protected place,
// its folder or the item itself no longer what the search found, a mount point), judged without
// moving anything, for a caller that must act on the item by its path first. Nothing when the
// move would be tried, which may still fail (for an item that is gone, say).
std::optional<Error> refusalFromOwnPlace(const std::string& path, const SystemRoots& roots = SystemRoots::current(),
                                         const Expected& expected = {});

// Why nothing under the home folder is offered for removal: it is not the user's own (it belongs
// to another user, or another user may change the way to it). Nothing when it is the user's, or
// when there is no home folder to speak of (nothing is offered then anyway).
std::optional<std::string> homeRefusal(const SystemRoots& roots = SystemRoots::current());

// What deleting an entry of the Trash for good came to.
struct Erased {
    bool refused = false;  // a protected location, as given or where it really is: left in place
    int error = 0;         // else 0, or the first errno met (platform::mountPointLeft for a mount point left,
                           // platform::itemReplaced for another object found under the entry's name)
    // The links removed, even when some part stayed: the bytes whose last link went, and the
    // data that still has links elsewhere, for a tally of the whole action to complete.
    platform::FreedTally freed;
};
// Deletes an entry of the user's Trash (with its .trashinfo) for good; with `expected` known, only
// while the entry is still that object (else error is platform::itemReplaced).
Erased eraseForGood(const std::string& entry, const SystemRoots& roots = SystemRoots::current(),
                    const platform::NodeId& expected = {});

// Adds without leaving the signed 64-bit range.
inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t out;
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? INT64_MAX : INT64_MIN;
    return out;
}

} // namespace FS
