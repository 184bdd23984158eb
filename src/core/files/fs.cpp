#include "core/files/fs.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "core/files/tree_size.h"
#include "platform/allocated_size.h"
#include "platform/file_system_id.h"
#include "platform/mount_points.h"
#include "platform/own_place.h"
#include "platform/protected_roots.h"
#include "platform/trash.h"

namespace FS {

namespace {

std::int64_t saturatingProduct(unsigned long long a, unsigned long long b) {
    unsigned long long out;
    if (__builtin_mul_overflow(a, b, &out) || out > (unsigned long long)INT64_MAX) return INT64_MAX;
    return std::int64_t(out);
}

std::mutex probeLock;
std::function<bool()>& probeSlot() {
    static std::function<bool()> probe;
    return probe;
}

std::string currentFolder() {
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    return cwd ? std::string(cwd.get()) : std::string();
}

} // namespace

const std::vector<std::string>& protectedPrefixes() {
    static const std::vector<std::string> prefixes = [] {
        std::vector<std::string> list = {"/System", "/bin", "/sbin", "/usr", "/private/var/db", "/Library/Apple"};
        const auto& extra = platform::extraProtectedRoots();
        list.insert(list.end(), extra.begin(), extra.end());
        return list;
    }();
    return prefixes;
}

std::string standardized(const std::string& path) {
    const bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string_view> parts;
    std::string_view rest = path;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Above the root, ".." stays at the root; a relative path keeps its leading "..".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    out.reserve(path.size() + 1);
    for (std::string_view part : parts) {
        if (!out.empty() || absolute) out.push_back('/');
        out.append(part);
    }
    if (out.empty()) return absolute ? std::string(1, '/') : std::string(1, '.');
    return out;
}

bool isProtected(const std::string& path, const SystemRoots& roots) {
    if (path.empty()) return true;  // no item to speak of: refuse rather than guess
    std::string absolute = path;
    if (absolute.front() != '/') {
        std::string cwd = currentFolder();
        if (cwd.empty()) return true;
        absolute = cwd + "/" + path;
    }
    const std::string p = standardized(absolute);
    if (!roots.home.empty() && roots.home.front() == '/' && p == standardized(roots.home)) return true;
    if (p == "/") return true;
    auto within = [&p](const std::string& prefix) {
        return p == prefix ||
               (p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0 && p[prefix.size()] == '/');
    };
    for (const auto& prefix : protectedPrefixes())
        if (within(prefix)) return true;
    for (const auto& place : roots.protectedPlaces)
        if (!place.empty() && place.front() == '/' && within(standardized(place))) return true;
    return false;
}

namespace {

// The protected rule for the place an operation really reaches: its real path, which is also
// protected when it is the home folder reached by another way.
bool isProtectedWhereActed(const platform::ItemLocation& item, const SystemRoots& roots) {
    const std::string real = item.path();
    if (isProtected(real, roots)) return true;
    if (roots.home.empty() || roots.home.front() != '/') return false;
    return platform::realPath(roots.home) == real;
}

} // namespace

Measured measure(const std::string& path) {
    struct stat st;
    // What is mounted at the path is another file system's.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || platform::isMountPoint(path)) return {};
    if (S_ISDIR(st.st_mode)) return detail::measureTree(path);
    // A link counts as itself: moving or deleting it frees the link, never its target.
    Measured item;
    const platform::FileLink link = platform::FileLink::of(st);
    item.size = link.bytes;
    if (link.links > 1) {
        item.linked.links.linkGone(link);
        item.linked.bytes = link.bytes;
    }
    return item;
}

std::int64_t size(const std::string& path) { return measure(path).size; }

void HardLinked::add(const HardLinked& other) {
    links.add(other.links);
    bytes = saturatingAdd(bytes, other.bytes);
}

namespace {

// Refuses a move of an item located (and judged) from `path`, the path as given: a protected
// place, a folder other than the one the search found it in, or an item that holds a mount point.
void refuseUnmovable(const platform::ItemLocation& item, const std::string& path, const SystemRoots& roots,
                     const Expected& expected) {
    if (isProtectedWhereActed(item, roots)) throw Error("Tessora", 1, "Emplacement protégé : " + path);
    if (expected.folder.known() && item.folderId() != expected.folder)
        throw Error("Tessora", 2, "Le dossier de l'élément a changé depuis la recherche");
    if (platform::holdsMountPoint(item.folder(), item.name()))
        throw Error("Tessora", 3, "Un volume est monté dans l'élément : il reste en place");
}

void trashLocated(const platform::ItemLocation& item, const std::string& path, const SystemRoots& roots,
                  const Expected& expected) {
    refuseUnmovable(item, path, roots, expected);
    platform::TrashResult result = platform::Trash(roots).put(item, expected.item);
    if (!result.ok()) throw Error("POSIX", result.error, result.message);
}

// The item at `path`, its folder reached through a way that is the user's own.
platform::ItemLocation locateOwn(const std::string& path, const SystemRoots& roots) {
    if (isProtected(path, roots)) throw Error("Tessora", 1, "Emplacement protégé : " + path);
    platform::OwnPlace way;
    auto item = platform::findOwnItem(path, roots.uid, way);
    if (!item) {
        if (way.unsafe()) throw Error("Tessora", 4, way.reason());
        throw Error("POSIX", way.error, platform::locationFailure(way.error).message);
    }
    return std::move(*item);
}

} // namespace

void trash(const std::string& path, const SystemRoots& roots, const Expected& expected) {
    if (isProtected(path, roots)) throw Error("Tessora", 1, "Emplacement protégé : " + path);
    int error = 0;
    const auto item = platform::ItemLocation::find(path, error);
    if (!item) throw Error("POSIX", error, platform::locationFailure(error).message);
    trashLocated(*item, path, roots, expected);
}

void trashFromOwnPlace(const std::string& path, const SystemRoots& roots, const Expected& expected) {
    trashLocated(locateOwn(path, roots), path, roots, expected);
}

std::optional<Error> refusalFromOwnPlace(const std::string& path, const SystemRoots& roots, const Expected& expected) {
    try {
        const platform::ItemLocation item = locateOwn(path, roots);
        refuseUnmovable(item, path, roots, expected);
        if (item.check(expected.item) == platform::itemReplaced)
            return Error("POSIX", platform::itemReplaced, platform::itemReplacedText);
    } catch (const Error& error) {
        // The program's own errors are its refusals; a failure to reach the item is the move's to tell.
        if (error.domain == "Tessora") return error;
    }
    return std::nullopt;
}

std::optional<std::string> homeRefusal(const SystemRoots& roots) {
    if (roots.home.empty() || roots.home.front() != '/') return std::nullopt;
    const platform::OwnPlace home = platform::holdOwnHome(roots.home, roots.uid);
    if (!home.unsafe()) return std::nullopt;
    return home.reason();
}

Erased eraseForGood(const std::string& entry, const SystemRoots& roots, const platform::NodeId& expected) {
    Erased erased;
    erased.refused = isProtected(entry, roots);
    if (erased.refused) return erased;
    const platform::Trash trash(roots);
    const auto located = trash.locateEntry(entry, erased.error);
    if (!located) return erased;
    erased.refused = isProtectedWhereActed(*located, roots);
    if (erased.refused) return erased;
    erased.error = located->check(expected);
    if (erased.error != 0) return erased;
    erased.error = trash.erase(*located, &erased.freed);
    return erased;
}

DiskSpace diskSpace() {
    struct statvfs vfs;
    if (::statvfs("/", &vfs) != 0) return {};
    return {saturatingProduct(vfs.f_blocks, vfs.f_frsize), saturatingProduct(vfs.f_bavail, vfs.f_frsize)};
}

bool hasFullDiskAccess() {
    std::function<bool()> probe;
    {
        std::lock_guard lock(probeLock);
        probe = probeSlot();
    }
    // There is no such permission on this system: every folder the user may read is open to us.
    return probe ? probe() : true;
}

void setFullDiskAccessProbe(std::function<bool()> probe) {
    std::lock_guard lock(probeLock);
    probeSlot() = std::move(probe);
}

void openFullDiskAccessSettings() {
    // No settings pane grants such a permission here, so there is nothing to open.
}

} // namespace FS
