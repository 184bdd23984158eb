#pragma once
// What one folder walk found: the folders it entered and the regular files at or above its size
// threshold, in compact records (names in arenas, folders as parent links), so that very large
// trees fit in little memory. Paths are rebuilt on demand.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/files/fmt.h"
#include "core/finders/chunked_store.h"
#include "platform/item_location.h"

namespace finders {

inline constexpr std::uint32_t noFolder = std::numeric_limits<std::uint32_t>::max();
inline constexpr std::int64_t noDate = std::numeric_limits<std::int64_t>::min();

struct FolderNode {
    const char* name = nullptr;     // the root's own path for the root
    std::uint32_t parent = noFolder;
    std::uint32_t depth = 0;        // 0 for the root
    std::uint64_t device = 0;       // with `inode`, the folder's own identity as the walk held it open
    std::uint64_t inode = 0;
};

struct FileRecord {
    const char* name = nullptr;
    std::int64_t size = 0;          // allocated, else logical, else 0
    std::int64_t logicalSize = -1;  // -1 when not reported
    std::int64_t modifiedNs = noDate;
    std::uint64_t device = 0;       // the file's own: on an overlay, a lower layer's, not its folder's
    std::uint64_t inode = 0;
    std::uint32_t folder = 0;
    std::uint32_t links : 31 = 1;   // the data's link count, as far as 31 bits tell it
    std::uint32_t mountPoint : 1 = false;  // a mount of its own (a file bound here), not an entry of its folder
};

class Inventory {
public:
    ChunkedStore<FolderNode> folders;   // index 0 is the root once it could be opened
    ChunkedStore<FileRecord> files;
    std::vector<NameArena> names;       // one per walking thread
    std::int64_t regularFilesSeen = 0;

    // The absolute path of a file or folder, under the root as it was given.
    std::string path(const FileRecord& file) const;
    std::string folderPath(std::uint32_t folder) const;
    // The path from the root folder down, without the root itself ("" for the root).
    std::string relativePath(const FileRecord& file) const;
    std::string relativeFolderPath(std::uint32_t folder, std::uint32_t below = 0) const;

    // Orders as a depth-first walk that takes each folder's entries in byte order of their
    // names (files and folders mixed): <0, 0 or >0.
    int compareWalkOrder(const FileRecord& a, const FileRecord& b) const;
    int compareFolderWalkOrder(std::uint32_t a, std::uint32_t b) const;

    // The identities the walk saw: the file's data and the folder that held it. The data is
    // unknown for a mount point, whose inode may belong to another file system.
    platform::NodeId dataId(const FileRecord& file) const;
    platform::NodeId folderId(const FileRecord& file) const;

    static std::optional<Date> date(std::int64_t modifiedNs);

private:
    int compareBelowCommonFolder(std::uint32_t a, const char* nameA, std::uint32_t b, const char* nameB) const;
    // Appends the path from below `below` down to `folder`, then `last` when given.
    void appendFolder(std::string& out, std::uint32_t folder, std::uint32_t below, const char* last) const;
};

} // namespace finders
