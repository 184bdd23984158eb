#include "platform/own_place.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "platform/accounts.h"
#include "platform/error_text.h"
#include "platform/file_system_id.h"

namespace platform {

namespace {

// As many links as the system follows in one path.
constexpr int linkLimit = 40;

constexpr int stepFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

bool ownedByUserOrRoot(const struct stat& st, uid_t uid) { return st.st_uid == uid || st.st_uid == 0; }

// Whether the open folder has an access list (which may let named users or groups write).
// Unknown counts as having one.
bool hasAccessList(int fd) {
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) >= 0) return true;
    return errno != ENODATA && errno != ENOTSUP;
}

// Whether a user other than `uid` (and root) may add, remove or rename entries of the folder.
bool othersMayWrite(int fd, const struct stat& st, uid_t uid) {
    if (st.st_mode & S_IWOTH) return true;
    if (!(st.st_mode & S_IWGRP)) return false;
    // With an access list the group bits are its mask: named users may write through it.
    return hasAccessList(fd) || !groupHoldsOnly(st.st_gid, uid);
}

std::vector<std::string> namesIn(const std::string& path) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > at) names.push_back(path.substr(at, end - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return names;
}

// One folder of the way, held open, with what was read of it.
struct Step {
    Descriptor folder;
    std::string name;
    bool shared = false;  // sticky and writable by others: a passage, never a place
};

std::string pathOf(const std::vector<Step>& way) {
    std::string path;
    for (std::size_t i = 1; i < way.size(); ++i) path += "/" + way[i].name;
    return path.empty() ? "/" : path;
}

std::string below(const std::vector<Step>& way, const std::string& name) {
    const std::string folder = pathOf(way);
    return (folder == "/" ? "" : folder) + "/" + name;
}

OwnPlace fault(WayFault kind, std::string path, int error = 0) {
    OwnPlace place;
    place.fault = kind;
    place.path = std::move(path);
    place.error = error;
    return place;
}

// The mount table a walk judges by: the one given, else this process's own, held for the walk.
class Mounts {
public:
    explicit Mounts(const PlaceOptions& options)
        : current_(options.mounts ? nullptr : currentMountTable()),
          table_(options.mounts ? options.mounts : current_.get()) {}

    // Whether the file system of the open folder was mounted by root or the user. A file system
    // the table does not know, or whose maker it does not tell, is nobody's known.
    WayFault judge(int fd, uid_t uid) const {
        const auto system = fileSystemOf(fd);
        const Mount* mount = table_ && system && system->mount != 0 ? table_->byId(system->mount) : nullptr;
        if (!mount || !mount->maker) return WayFault::unknownMount;
        return *mount->maker == 0 || *mount->maker == uid ? WayFault::none : WayFault::foreignMount;
    }

private:
    std::shared_ptr<const MountTable> current_;
    const MountTable* table_;
};

// Judges the folder just opened; sets `shared` for a sticky folder others may write.
WayFault judgeFolder(int fd, const struct stat& st, uid_t uid, const Mounts& mounts, bool& shared) {
    // What another user's file system reports of owners and modes is its maker's choice.
    if (const WayFault kind = mounts.judge(fd, uid); kind != WayFault::none) return kind;
    if (!ownedByUserOrRoot(st, uid)) return WayFault::foreignOwner;
    shared = false;
    if (!othersMayWrite(fd, st, uid)) return WayFault::none;
    if (!(st.st_mode & S_ISVTX)) return WayFault::openToOthers;
    shared = true;
    return WayFault::none;
}

// Opens `name` in `parent` without following it, making it first as a folder when it is missing
// and `create`. -1 with errno set when neither works.
int openStep(int parent, const std::string& name, bool create, const PlaceOptions& options) {
    int fd = ::openat(parent, name.c_str(), stepFlags);
    if (fd < 0 && errno == ENOENT && create) {
        if (::mkdirat(parent, name.c_str(), options.createMode) != 0 && errno != EEXIST) return -1;
        fd = ::openat(parent, name.c_str(), stepFlags);
    }
    return fd;
}

WayFault missingOr(int error) { return error == ENOENT ? WayFault::missing : WayFault::unreachable; }

} // namespace

bool OwnPlace::unsafe() const {
    return fault == WayFault::foreignOwner || fault == WayFault::openToOthers || fault == WayFault::foreignLink ||
           fault == WayFault::tooManyLinks || fault == WayFault::foreignMount || fault == WayFault::unknownMount;
}

std::string OwnPlace::reason() const {
    switch (fault) {
    case WayFault::none: return {};
    case WayFault::foreignOwner: return path + " : ce dossier appartient à un autre utilisateur";
    case WayFault::openToOthers: return path + " : un autre utilisateur peut modifier ce dossier";
    case WayFault::foreignLink: return path + " : ce lien appartient à un autre utilisateur";
    case WayFault::tooManyLinks: return path + " : trop de liens symboliques sur le chemin";
    case WayFault::foreignMount: return path + " : ce volume a été monté par un autre utilisateur";
    case WayFault::unknownMount: return path + " : impossible de savoir qui a monté ce volume";
    case WayFault::missing:
    case WayFault::unreachable: return path + " : " + errorText(error);
    }
    return {};
}

void OwnPlace::tellUnsafeOnce(std::atomic_bool& told, const char* undone) const {
    if (unsafe() && !told.exchange(true)) std::fprintf(stderr, "Tessora : %s, %s\n", undone, reason().c_str());
}

OwnPlace holdOwnPlace(const std::string& path, uid_t uid, const PlaceOptions& options) {
    if (path.empty() || path.front() != '/') return fault(WayFault::unreachable, path, EINVAL);

    const Mounts mounts(options);
    std::vector<Step> way;
    {
        Descriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat st;
        if (!root.valid() || ::fstat(root.get(), &st) != 0) {
            const int error = errno;
            return fault(WayFault::unreachable, "/", error);
        }
        Step step{std::move(root), {}, false};
        if (const WayFault kind = judgeFolder(step.folder.get(), st, uid, mounts, step.shared); kind != WayFault::none)
            return fault(kind, "/");
        way.push_back(std::move(step));
    }

    // The names still to walk, each with whether it was read from a link: only names of the path
    // as written are made when missing, never the folders a dangling link points at.
    std::deque<std::pair<std::string, bool>> pending;
    for (std::string& name : namesIn(path)) pending.emplace_back(std::move(name), false);
    int links = 0;
    while (!pending.empty()) {
        const auto [name, fromLink] = std::move(pending.front());
        pending.pop_front();
        if (name == ".") continue;
        if (name == "..") {
            // The folder held before is the real parent: every step went down into a real entry.
            if (way.size() > 1) way.pop_back();
            continue;
        }
        const Step& here = way.back();
        Descriptor next(openStep(here.folder.get(), name, options.create && !fromLink, options));
        struct stat st;
        if (!next.valid() || ::fstat(next.get(), &st) != 0) {
            const int error = errno;
            return fault(next.valid() ? WayFault::unreachable : missingOr(error), below(way, name), error);
        }

        if (S_ISLNK(st.st_mode)) {
            if (++links > linkLimit) return fault(WayFault::tooManyLinks, below(way, name), ELOOP);
            // In a shared folder a link of another user may be swapped by that user at any time.
            if (here.shared && !ownedByUserOrRoot(st, uid)) return fault(WayFault::foreignLink, below(way, name));
            std::string target(PATH_MAX, '\0');
            const ssize_t length = ::readlinkat(next.get(), "", target.data(), target.size());
            if (length < 0) {
                const int error = errno;
                return fault(WayFault::unreachable, below(way, name), error);
            }
            if (std::size_t(length) >= target.size())
                return fault(WayFault::unreachable, below(way, name), ENAMETOOLONG);
            target.resize(std::size_t(length));
            if (target.empty()) return fault(WayFault::missing, below(way, name), ENOENT);
            if (target.front() == '/') way.resize(1);
            const std::vector<std::string> names = namesIn(target);
            for (auto at = names.rbegin(); at != names.rend(); ++at) pending.emplace_front(*at, true);
            continue;
        }
        if (!S_ISDIR(st.st_mode)) return fault(WayFault::unreachable, below(way, name), ENOTDIR);
        Step step{std::move(next), name, false};
        if (const WayFault kind = judgeFolder(step.folder.get(), st, uid, mounts, step.shared); kind != WayFault::none)
            return fault(kind, below(way, name));
        way.push_back(std::move(step));
    }

    // A folder that others may add to is no place of the user's own, sticky or not.
    if (way.back().shared) return fault(WayFault::openToOthers, pathOf(way));
    OwnPlace place;
    place.path = pathOf(way);
    place.folder = std::move(way.back().folder);
    return place;
}

OwnPlace holdOwnSubfolder(const OwnPlace& place, const std::string& name, uid_t uid, const PlaceOptions& options) {
    if (!place.ok()) return fault(place.fault, place.path, place.error);
    const std::string path = (place.path == "/" ? "" : place.path) + "/" + name;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return fault(WayFault::unreachable, path, EINVAL);
    Descriptor folder(openStep(place.folder.get(), name, options.create, options));
    struct stat st;
    if (!folder.valid() || ::fstat(folder.get(), &st) != 0) {
        const int error = errno;
        return fault(folder.valid() ? WayFault::unreachable : missingOr(error), path, error);
    }
    if (!S_ISDIR(st.st_mode)) return fault(WayFault::unreachable, path, ENOTDIR);
    bool shared = false;
    if (const WayFault kind = judgeFolder(folder.get(), st, uid, Mounts(options), shared); kind != WayFault::none)
        return fault(kind, path);
    if (shared) return fault(WayFault::openToOthers, path);
    OwnPlace held;
    held.folder = std::move(folder);
    held.path = path;
    return held;
}

OwnPlace holdOwnHome(const std::string& home, uid_t uid) {
    OwnPlace place = holdOwnPlace(home, uid);
    struct stat st;
    if (place.ok() && (::fstat(place.folder.get(), &st) != 0 || st.st_uid != uid))
        return fault(WayFault::foreignOwner, place.path);
    return place;
}

std::optional<ItemLocation> findOwnItem(const std::string& path, uid_t uid, OwnPlace& way) {
    std::string folder, name;
    int error = 0;
    if (!ItemLocation::split(path, folder, name, error)) {
        way = fault(WayFault::unreachable, path, error);
        return std::nullopt;
    }
    way = holdOwnPlace(folder, uid);
    if (!way.ok()) return std::nullopt;
    auto item = ItemLocation::within(std::move(way.folder), way.path, std::move(name), error);
    if (!item) way = fault(WayFault::unreachable, path, error);
    return item;
}

} // namespace platform
