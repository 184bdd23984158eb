#pragma once
// The user's Trash after the freedesktop.org Trash specification: items go to
// $XDG_DATA_HOME/Trash (files/ and info/), or, when they live on another volume, to that
// volume's $topdir/.Trash/$uid (only if .Trash is a real sticky folder) or $topdir/.Trash-$uid,
// each taken only when it is a real folder of the user closed to others, with files/ and info/ of
// the user. The home Trash is used only through a way that is the user's own (own_place.h).
// Trash folders are opened one by one without following links and used through what was opened. An item is only ever renamed into a Trash: never copied, never deleted when the
// move fails.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/freed_tally.h"
#include "platform/item_location.h"
#include "platform/own_place.h"
#include "platform/system_roots.h"

namespace platform {

struct TrashResult {
    int error = 0;            // 0 on success, else an errno value
    std::string message;      // French, shown after the item's name; empty on success
    std::string trashedPath;  // where the item lies now, inside a files/ folder
    bool ok() const { return error == 0; }
};

// The failure of a move whose item could not be located (ItemLocation::find's `error`).
TrashResult locationFailure(int error);

// The top folder (mount point) of the volume that holds `path`.
std::string volumeTop(const std::string& path);

class Trash {
public:
    explicit Trash(SystemRoots roots);

    // Finds an item's $topdir; replaceable so tests can stand a folder in for another volume.
    std::function<std::string(const std::string& path)> volumeTopOf = volumeTop;

    // Writes info/NAME.trashinfo first (exclusively, a new NAME on a clash), then renames the
    // item itself into files/NAME; a link is moved, not followed. When no Trash of the item's
    // volume takes it, the reason one of them gave is reported.
    TrashResult put(const std::string& path) const;
    // The same for an item already located (and judged) by the caller. The item is judged on
    // itself, opened in its held folder: with `expected` known, only while it is still that object
    // (else nothing moves: itemReplaced). Whatever the move took is checked to be the object
    // judged; another one that took the name meanwhile is put back (itemReplaced too).
    TrashResult put(const ItemLocation& item, const NodeId& expected = {}) const;

    // Whether `path`, where it really is, is one of the user's Trash folders (the home Trash,
    // its volume's .Trash/UID or .Trash-UID) or holds one.
    bool holdsOwnTrash(const std::string& path) const;

    // The entries of the home Trash (paths inside files/), in listing order. Empty when the
    // Trash does not exist yet; nothing when it exists but cannot be read, when its files/ or
    // info/ folder is a link, or when it is not the user's own (another user may change the way
    // to it, or the home folder is not the user's): `refusal`, when given, then says why.
    std::optional<std::vector<std::string>> entries(std::string* refusal = nullptr) const;

    // The home Trash's files/ folder, held through a way that is the user's own, or why not.
    OwnPlace holdFiles() const;

    // Where an entry really is; an entry of the home Trash only through a files/ folder that is
    // no link, held as holdFiles does (EPERM when it is not the user's own). Nothing, with
    // `error` set, when it cannot be reached.
    std::optional<ItemLocation> locateEntry(const std::string& entryPath, int& error) const;

    // Deletes an entry for good and, when it is an entry of the home Trash, its .trashinfo too.
    // Returns 0 or the first errno met; with `freed`, each link removed is told to it.
    int erase(const std::string& entryPath) const;
    int erase(const ItemLocation& entry, FreedTally* freed = nullptr) const;

private:
    // The home Trash folder (made when missing with `create`), through a way that is the user's
    // own, under a home folder that is the user's own; or why not.
    OwnPlace holdTrash(bool create) const;

    SystemRoots roots_;
};

} // namespace platform
