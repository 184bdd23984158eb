#include "platform/trash.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error_text.h"
#include "platform/file_io.h"
#include "platform/file_system_id.h"
#include "platform/folder_listing.h"
#include "platform/item_location.h"
#include "platform/own_place.h"
#include "platform/remove_tree.h"
#include "platform/trash_info.h"

namespace platform {

namespace {

const std::string failurePrefix = "Impossible de placer l'élément dans la Corbeille : ";

TrashResult failure(int error, const std::string& message) { return {error, message, {}}; }
TrashResult systemFailure(int error) { return failure(error, failurePrefix + errorText(error)); }

std::string parentOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (folder == "/" || path[folder.size()] == '/');
}

// The file system of `path` (links followed), or of its nearest existing ancestor when it does
// not exist yet.
std::optional<FileSystemId> fileSystemOfNearest(std::string path) {
    for (;;) {
        const Descriptor place(::open(path.c_str(), O_PATH | O_CLOEXEC));
        if (place.valid()) return fileSystemOf(place.get());
        if (errno != ENOENT || path == "/" || path.empty()) return std::nullopt;
        path = parentOf(path);
    }
}

// Trash folders are held open, never followed when they are links, and acted on through the
// descriptors that were checked: nothing is looked up by name again between check and use.
constexpr int heldFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The folder `name` inside `parent`, created with mode 0700 when missing. 0, or the errno of its
// creation or opening (ENOTDIR when something other than a folder stands there, a link included).
int holdFolderIn(int parent, const char* name, Descriptor& folder) {
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return errno;
    folder = Descriptor(::openat(parent, name, heldFolderFlags));
    return folder.valid() ? 0 : errno;
}

// Whether the open object is a folder of `uid`; with `privately`, one that nobody else may enter.
bool isFolderOf(int fd, uid_t uid, bool privately) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
           (!privately || (st.st_mode & 0777) == 0700);
}

// A Trash held open: its files/ and info/ folders, and its path as read from the folder itself.
struct HeldTrash {
    std::string path;
    Descriptor files;
    Descriptor info;
};

// The files/ and info/ folders of the Trash folder `trash`, created when missing; both must be
// real folders of `owner` (EXDEV when one is not).
int holdTrashFolders(const Descriptor& trash, uid_t owner, HeldTrash& held) {
    int error = 0;
    auto path = pathOfOpen(trash.get(), error);
    if (!path) return error;
    held.path = std::move(*path);
    for (auto [sub, folder] : {std::pair{"files", &held.files}, std::pair{"info", &held.info}}) {
        if (const int failed = holdFolderIn(trash.get(), sub, *folder)) return failed;
        if (!isFolderOf(folder->get(), owner, false)) return EXDEV;
    }
    return 0;
}

// Why a place of the home Trash cannot be used, as a move's failure.
TrashResult placeFailure(const OwnPlace& place) {
    if (place.unsafe()) return failure(EPERM, failurePrefix + place.reason());
    return systemFailure(place.error);
}

constexpr PlaceOptions creating{.create = true, .createMode = 0700};

// The files/ and info/ folders of the home Trash `trash`, created when missing, each judged as
// the Trash was and no link. Nothing, or why they cannot be used.
std::optional<TrashResult> holdHomeTrash(const OwnPlace& trash, uid_t uid, HeldTrash& held) {
    if (!trash.ok()) return placeFailure(trash);
    held.path = trash.path;
    for (auto [sub, folder] : {std::pair{"files", &held.files}, std::pair{"info", &held.info}}) {
        OwnPlace place = holdOwnSubfolder(trash, sub, uid, creating);
        if (!place.ok()) return placeFailure(place);
        *folder = std::move(place.folder);
    }
    return std::nullopt;
}

// A Trash of the user on a volume: `name` inside `parent`, a real folder of the user that nobody
// else may enter, created when missing, with files/ and info/ of the user. EXDEV when something
// else stands there.
int holdVolumeTrash(int parent, const std::string& name, uid_t uid, HeldTrash& held) {
    Descriptor trash;
    int error = holdFolderIn(parent, name.c_str(), trash);
    if (error == ENOTDIR || error == ELOOP) return EXDEV;
    if (error != 0) return error;
    if (!isFolderOf(trash.get(), uid, true)) return EXDEV;
    error = holdTrashFolders(trash, uid, held);
    return error == ENOTDIR || error == ELOOP ? EXDEV : error;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes in the UTF-8 sequence that `lead` begins; 0 for a byte that begins none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// `cut`, moved back to the start of the UTF-8 character it falls inside, if any. Bytes that are
// not UTF-8 are no character: the cut stays where it is, so it never empties a name.
std::size_t characterBoundaryAtOrBefore(const std::string& text, std::size_t cut) {
    std::size_t start = cut;
    while (start > 0 && cut - start < 3 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
    if (start == cut || isContinuation(static_cast<unsigned char>(text[start]))) return cut;
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[start]));
    if (start + length <= cut || start + length > text.size()) return cut;
    for (std::size_t i = start + 1; i < start + length; ++i)
        if (!isContinuation(static_cast<unsigned char>(text[i]))) return cut;
    return start;
}

// The name under files/: the item's own name, cut (on a character boundary) so that the
// .trashinfo name and a clash suffix still fit the file system's name limit.
std::string trashName(const std::string& name) {
    constexpr std::size_t room = NAME_MAX - sizeof(".trashinfo") + 1 - sizeof(".99999") + 1;
    if (name.size() <= room) return name;
    return name.substr(0, characterBoundaryAtOrBefore(name, room));
}

// What a move took when another object had taken the item's name since it was judged: put back
// under that name when it is still free, else left in the Trash with its .trashinfo and said so.
TrashResult putBack(const HeldTrash& trash, const ItemLocation& item, const std::string& entry,
                    const std::string& infoName) {
    if (::renameat2(trash.files.get(), entry.c_str(), item.folder(), item.name().c_str(), RENAME_NOREPLACE) != 0)
        return failure(itemReplaced, std::string(itemReplacedText) + " ; il est resté dans la Corbeille");
    ::unlinkat(trash.info.get(), infoName.c_str(), 0);
    return failure(itemReplaced, itemReplacedText);
}

// One attempt at moving `item`, judged as the object `judged`, into the held Trash `trash`. `next`
// is set when this Trash cannot take the item and another one may.
TrashResult moveInto(const HeldTrash& trash, const ItemLocation& item, const NodeId& judged, bool& next) {
    next = false;
    const std::string itemPath = item.path();
    if (itemPath == trash.path || isInside(trash.path, itemPath))
        return failure(EINVAL, "La Corbeille elle-même ne peut pas être placée dans la Corbeille.");
    if (isInside(itemPath, trash.path)) return failure(EINVAL, "L'élément est déjà dans la Corbeille.");

    const int files = trash.files.get(), info = trash.info.get();
    const std::string base = trashName(item.name());
    for (int attempt = 1; attempt <= 99999; ++attempt) {
        std::string candidate = attempt == 1 ? base : base + "." + std::to_string(attempt);
        std::string infoName = candidate + ".trashinfo";
        int fd = ::openat(info, infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            next = true;
            return systemFailure(errno);
        }
        bool written = writeAll(fd, trashInfoText(itemPath, std::time(nullptr)));
        int writeError = errno;
        if (::close(fd) != 0 && written) {
            written = false;
            writeError = errno;
        }
        if (!written) {
            ::unlinkat(info, infoName.c_str(), 0);
            next = true;
            return systemFailure(writeError);
        }

        int rc = ::renameat2(item.folder(), item.name().c_str(), files, candidate.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && errno == EINVAL) {
            // The file system does not know RENAME_NOREPLACE: check for a leftover entry by hand.
            struct stat st;
            if (::fstatat(files, candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                errno = EEXIST;
            else
                rc = ::renameat(item.folder(), item.name().c_str(), files, candidate.c_str());
        }
        if (rc == 0) {
            // The rename goes by name: the object it took is checked to be the one judged.
            struct stat moved;
            if (::fstatat(files, candidate.c_str(), &moved, AT_SYMLINK_NOFOLLOW) == 0 &&
                NodeId{std::uint64_t(moved.st_dev), std::uint64_t(moved.st_ino)} != judged)
                return putBack(trash, item, candidate, infoName);
            return {0, {}, trash.path + "/files/" + candidate};
        }
        int renameError = errno;
        ::unlinkat(info, infoName.c_str(), 0);
        if (renameError == EEXIST) continue;  // an entry without its .trashinfo holds the name
        next = renameError == EXDEV;
        return systemFailure(renameError);
    }
    next = true;
    return systemFailure(EEXIST);
}

} // namespace

TrashResult locationFailure(int error) {
    if (error == EINVAL) return failure(EINVAL, "Cet élément ne peut pas être placé dans la Corbeille.");
    return systemFailure(error);
}

std::string volumeTop(const std::string& path) {
    std::string current = parentOf(path);
    const auto identity = fileSystemOf(AT_FDCWD, current.c_str());
    if (!identity) return current;
    while (current != "/") {
        std::string up = parentOf(current);
        const auto above = fileSystemOf(AT_FDCWD, up.c_str());
        // Nothing is renamed across a mount, nor across folders of different devices in one mount
        // (btrfs subvolumes): a volume's Trash lies where both stay the same. (Overlay folders all
        // show the overlay's own device.)
        if (!above || !above->sameAs(*identity) || above->device != identity->device) return current;
        current = up;
    }
    return current;
}

Trash::Trash(SystemRoots roots) : roots_(std::move(roots)) {}

TrashResult Trash::put(const std::string& path) const {
    int error = 0;
    const auto item = ItemLocation::find(path, error);
    if (!item) return locationFailure(error);
    return put(*item);
}

TrashResult Trash::put(const ItemLocation& item, const NodeId& expected) const {
    const Descriptor itself = item.openItself();
    if (!itself.valid()) return systemFailure(errno);
    const auto judged = nodeIdOf(itself.get());
    const auto itemSystem = fileSystemOf(itself.get());
    if (!judged || !itemSystem) return systemFailure(errno);
    if (expected.known() && *judged != expected) return failure(itemReplaced, itemReplacedText);

    bool next = true;
    const std::string& home = roots_.trashDir;
    // Without the user's own Trash there is no telling which volume is "another" one.
    if (home.empty() || home.front() != '/')
        return failure(ENOENT, failurePrefix + "la Corbeille de l'utilisateur est introuvable.");
    // A home Trash whose place cannot be examined (a path through a file, no permission) is a
    // failure: it says nothing about the item being on another volume.
    const auto homeSystem = fileSystemOfNearest(home);
    if (!homeSystem) {
        const int error = errno;
        return failure(error, failurePrefix + "la Corbeille de l'utilisateur est inaccessible (" + errorText(error) + ").");
    }
    if (homeSystem->sameAs(*itemSystem)) {
        HeldTrash held;
        if (auto refused = holdHomeTrash(holdTrash(true), roots_.uid, held)) return *refused;
        TrashResult result = moveInto(held, item, *judged, next);
        // Only a mount boundary sends the item elsewhere; any other failure is reported as is.
        if (result.ok() || result.error != EXDEV) return result;
    }

    // Another volume (or a mount the home Trash cannot be renamed into): the volume's own Trash,
    // reached step by step from the volume's top. When none takes the item, the reason a usable
    // one gave (a full volume, say) is the answer.
    std::optional<TrashResult> reason;
    auto attempt = [&](int parent, const std::string& name) -> std::optional<TrashResult> {
        HeldTrash held;
        const int error = holdVolumeTrash(parent, name, roots_.uid, held);
        if (error != 0) {
            if (error != EXDEV && error != EACCES && error != EPERM && !reason) reason = systemFailure(error);
            return std::nullopt;
        }
        TrashResult result = moveInto(held, item, *judged, next);
        if (!next) return result;
        if (result.error != EXDEV && !reason) reason = result;
        return std::nullopt;
    };
    const std::string uid = std::to_string(roots_.uid);
    const Descriptor top(::open(volumeTopOf(item.path()).c_str(), heldFolderFlags));
    const int topError = top.valid() ? 0 : errno;
    if (topError != 0 && topError != EACCES && topError != EPERM) reason = systemFailure(topError);
    if (top.valid()) {
        // The shared .Trash only when it is a real sticky folder. Its owner may still rename what
        // lies in it: UID is judged on the folder held open, never on its name.
        const Descriptor shared(::openat(top.get(), ".Trash", heldFolderFlags));
        struct stat st;
        if (shared.valid() && ::fstat(shared.get(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX))
            if (auto result = attempt(shared.get(), uid)) return *result;
        if (auto result = attempt(top.get(), ".Trash-" + uid)) return *result;
    }
    if (reason) return *reason;
    return failure(EXDEV, failurePrefix + "aucune Corbeille n'est utilisable sur le volume de cet élément.");
}

bool Trash::holdsOwnTrash(const std::string& path) const {
    int error = 0;
    const auto item = ItemLocation::find(path, error);
    if (!item) return false;
    const std::string real = item->path();
    auto isOrHolds = [&](const std::string& trashDir) {
        struct stat st;
        if (::lstat(trashDir.c_str(), &st) != 0) return false;
        const auto trash = realPath(trashDir);
        return trash && (*trash == real || isInside(*trash, real));
    };
    if (!roots_.trashDir.empty() && isOrHolds(roots_.trashDir)) return true;
    const std::string top = volumeTopOf(real);
    const std::string base = top == "/" ? "" : top;
    const std::string uid = std::to_string(roots_.uid);
    return isOrHolds(base + "/.Trash/" + uid) || isOrHolds(base + "/.Trash-" + uid);
}

OwnPlace Trash::holdTrash(bool create) const {
    // Under a home folder that is not the user's own, nothing is the user's Trash.
    if (!roots_.home.empty() && roots_.home.front() == '/') {
        OwnPlace home = holdOwnHome(roots_.home, roots_.uid);
        if (home.unsafe()) return home;
    }
    return holdOwnPlace(roots_.trashDir, roots_.uid, create ? creating : PlaceOptions{});
}

OwnPlace Trash::holdFiles() const { return holdOwnSubfolder(holdTrash(false), "files", roots_.uid); }

std::optional<std::vector<std::string>> Trash::entries(std::string* refusal) const {
    std::vector<std::string> found;
    if (roots_.trashDir.empty()) return found;
    // A Trash that another user may change, or whose files/ or info/ folder leads out of it
    // through a link, is not read.
    const OwnPlace trash = holdTrash(false);
    const OwnPlace info = holdOwnSubfolder(trash, "info", roots_.uid);
    const OwnPlace files = holdOwnSubfolder(trash, "files", roots_.uid);
    for (const OwnPlace* place : {&trash, &info, &files})
        if (place->unsafe()) {
            if (refusal) *refusal = place->reason();
            return std::nullopt;
        }
    // No Trash yet is an empty Trash; one that exists but cannot be read is unknown.
    if (files.fault == WayFault::missing) return found;
    if (!files.ok() || (!info.ok() && info.fault != WayFault::missing)) return std::nullopt;
    auto names = folderNames(files.folder.get());
    if (!names) return std::nullopt;
    const std::string folder = roots_.trashFiles();
    for (const std::string& name : *names) found.push_back(folder + "/" + name);
    return found;
}

std::optional<ItemLocation> Trash::locateEntry(const std::string& entryPath, int& error) const {
    const std::string folder = roots_.trashFiles() + "/";
    const bool ownEntry = !roots_.trashDir.empty() && entryPath.size() > folder.size() &&
                          entryPath.compare(0, folder.size(), folder) == 0 &&
                          entryPath.find('/', folder.size()) == std::string::npos;
    if (!ownEntry) return ItemLocation::find(entryPath, error);
    // An entry of the user's Trash is reached only through a files/ folder that is no link, on a
    // way that is the user's own.
    OwnPlace files = holdFiles();
    if (!files.ok()) {
        error = files.unsafe() ? EPERM : files.error;
        return std::nullopt;
    }
    return ItemLocation::within(std::move(files.folder), files.path, entryPath.substr(folder.size()), error);
}

int Trash::erase(const std::string& entryPath) const {
    int error = 0;
    const auto entry = locateEntry(entryPath, error);
    return entry ? erase(*entry) : error;
}

int Trash::erase(const ItemLocation& entry, FreedTally* freed) const {
    const int error = removeForGood(entry.folder(), entry.name(), freed);
    if (error != 0 && error != ENOENT) return error;
    // Its .trashinfo goes too when it was an entry of the user's own Trash: the info/ folder is
    // taken from the same Trash folder as the files/ folder that was found to hold the entry.
    if (roots_.trashDir.empty()) return error;
    const OwnPlace trash = holdTrash(false);
    const OwnPlace files = holdOwnSubfolder(trash, "files", roots_.uid);
    if (!files.ok() || nodeIdOf(files.folder.get()) != entry.folderId()) return error;
    const OwnPlace info = holdOwnSubfolder(trash, "info", roots_.uid);
    if (info.ok()) ::unlinkat(info.folder.get(), (entry.name() + ".trashinfo").c_str(), 0);
    return error;
}

} // namespace platform
