#pragma once
// An item as it will really be acted on: the folder that holds it, held open (links on the way to
// it resolved), that folder's real path, and the item's own name, never resolved, so that a link
// is acted on as the link itself. Whatever happens to the path afterwards, acting through the open
// folder reaches the place that was judged.
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/descriptor.h"

namespace platform {

// A file system object as the system tells them apart.
struct NodeId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool known() const { return inode != 0; }
    bool operator==(const NodeId&) const = default;
};

// What checking an item gives when another object has taken its name since the item was found.
constexpr int itemReplaced = ESTALE;
// Its words, shown after the item's name.
inline constexpr const char* itemReplacedText = "Un autre élément a pris sa place depuis qu'il a été trouvé";

class ItemLocation {
public:
    // Opens the folder of `path` (a relative path is taken from the current folder). Nothing, with
    // `error` set, when the path names no item ("" gives ENOENT; "/", "." or "..": EINVAL) or its
    // folder cannot be opened.
    static std::optional<ItemLocation> find(const std::string& path, int& error);
    // The item `name` (one name) inside `folder`, already held open, whose real path is
    // `folderPath`. Nothing, with `error` set, when the name names no item (EINVAL) or the folder
    // cannot be examined.
    static std::optional<ItemLocation> within(Descriptor folder, std::string folderPath, std::string name, int& error);
    // Splits `path` into the folder that holds the item it names (as written; "." for a bare name)
    // and the item's own name. False, with `error` set, as `find` fails on such a path.
    static bool split(const std::string& path, std::string& folder, std::string& name, int& error);

    int folder() const { return folder_.get(); }
    NodeId folderId() const { return folderId_; }
    // The folder's path with every link resolved, as read from the open folder itself.
    const std::string& folderPath() const { return folderPath_; }
    const std::string& name() const { return name_; }
    // The real folder, then the item's own name.
    std::string path() const { return (folderPath_ == "/" ? "" : folderPath_) + "/" + name_; }

    // The item itself, opened in the held folder without following it (O_PATH|O_NOFOLLOW): what
    // is judged through it is the object the name held then, a link as the link. Invalid, with
    // errno set, when it cannot be opened.
    Descriptor openItself() const;
    // 0 when the name still holds `expected` (an identity recorded when the item was found, judged
    // on the item opened itself) or `expected` is unknown; itemReplaced when another object holds
    // it; else the errno of the opening.
    int check(const NodeId& expected) const;

private:
    ItemLocation(Descriptor folder, NodeId folderId, std::string folderPath, std::string name)
        : folder_(std::move(folder)), folderId_(folderId), folderPath_(std::move(folderPath)), name_(std::move(name)) {}

    Descriptor folder_;
    NodeId folderId_;
    std::string folderPath_;
    std::string name_;
};

// The identity of an open object.
std::optional<NodeId> nodeIdOf(int fd);
// The identity of what `path` names, a link as the link; unknown when it cannot be read.
NodeId nodeIdAt(const std::string& path);

// The path of an open object as the system knows it now, every link resolved (read from
// /proc/self/fd). Nothing, with `error` set, when it cannot be read, lies outside this process's
// root, or was removed.
std::optional<std::string> pathOfOpen(int fd, int& error);

// `path` with every link and "." or ".." resolved; nothing when it cannot be reached.
std::optional<std::string> realPath(const std::string& path);

} // namespace platform
