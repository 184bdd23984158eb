/*
 * Rebuilds paths from the compact folder tree by following parent links, and orders files and
 * folders as a depth-first walk would. Comparisons climb both items to their nearest common folder
 * and compare the names of the entries just below it.
 */
#include "core/finders/inventory.h"

#include <chrono>
#include <cstring>

namespace finders {

// For file "c" in folder b, below a, below root "/r", the chain is c, b, a, "/r", which is written
// as "/r/a/b/c".
void Inventory::appendFolder(std::string& out, std::uint32_t folder, std::uint32_t below, const char* last) const {
    // Collect the chain upwards, then write it downwards; no recursion, whatever the depth. The
    // text is sized first: results keep a path for every file found, so no room is left spare.
    std::vector<const char*> chain;
    if (last) chain.push_back(last);
    for (std::uint32_t f = folder; f != below && f != noFolder; f = folders[f].parent)
        chain.push_back(folders[f].name);
    std::size_t length = out.size();
    for (const char* name : chain) length += std::strlen(name) + 1;
    out.reserve(length);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // A slash is added only between parts, and not after one that already ends in '/', so a
        // root of "/" gives "/a" rather than "//a".
        if (!out.empty() && out.back() != '/') out += '/';
        out += *it;
    }
}

std::string Inventory::folderPath(std::uint32_t folder) const {
    std::string out;
    appendFolder(out, folder, noFolder, nullptr);
    return out;
}

std::string Inventory::path(const FileRecord& file) const {
    std::string out;
    appendFolder(out, file.folder, noFolder, file.name);
    return out;
}

std::string Inventory::relativeFolderPath(std::uint32_t folder, std::uint32_t below) const {
    std::string out;
    appendFolder(out, folder, below, nullptr);
    return out;
}

std::string Inventory::relativePath(const FileRecord& file) const {
    std::string out;
    // A `below` of 0 stops before the root, leaving the path relative to it.
    appendFolder(out, file.folder, 0, file.name);
    return out;
}

int Inventory::compareBelowCommonFolder(std::uint32_t a, const char* nameA, std::uint32_t b,
                                        const char* nameB) const {
    // Climb to the common folder, keeping the names of the entries just below it.
    while (folders[a].depth > folders[b].depth) { nameA = folders[a].name; a = folders[a].parent; }
    while (folders[b].depth > folders[a].depth) { nameB = folders[b].name; b = folders[b].parent; }
    while (a != b) {
        nameA = folders[a].name; a = folders[a].parent;
        nameB = folders[b].name; b = folders[b].parent;
    }
    return std::strcmp(nameA, nameB);
}

int Inventory::compareWalkOrder(const FileRecord& a, const FileRecord& b) const {
    if (a.folder == b.folder) return std::strcmp(a.name, b.name);
    return compareBelowCommonFolder(a.folder, a.name, b.folder, b.name);
}

int Inventory::compareFolderWalkOrder(std::uint32_t a, std::uint32_t b) const {
    if (a == b) return 0;
    // A folder comes before everything inside it.
    std::uint32_t da = folders[a].depth, db = folders[b].depth;
    std::uint32_t up = a;
    while (folders[up].depth > db) up = folders[up].parent;
    // b is an ancestor of a, so a comes after it.
    if (up == b) return 1;
    up = b;
    while (folders[up].depth > da) up = folders[up].parent;
    if (up == a) return -1;
    // Neither folder contains the other, so each starts from its parent, carrying its own name.
    return compareBelowCommonFolder(folders[a].parent, folders[a].name, folders[b].parent, folders[b].name);
}

platform::NodeId Inventory::dataId(const FileRecord& file) const {
    // A mount point gives an empty identity, since its inode may belong to another file system.
    if (file.mountPoint) return {};
    return {file.device, file.inode};
}

platform::NodeId Inventory::folderId(const FileRecord& file) const {
    const FolderNode& folder = folders[file.folder];
    return {folder.device, folder.inode};
}

std::optional<Date> Inventory::date(std::int64_t modifiedNs) {
    if (modifiedNs == noDate) return std::nullopt;
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::nanoseconds(modifiedNs)));
}

} // namespace finders
