/*
 * Turns one folder walk into the scanner's result list, ordered largest first, with equal sizes in
 * walk order, and gives each entry its absolute path and the identities the walk saw.
 */
#include "core/finders/large_file_scanner.h"

#include "core/finders/folder_walk.h"
#include "core/finders/walk_order.h"

namespace LargeFileScanner {

const std::unordered_set<std::string>& excludedDirNames() {
    // Built once, on first use, and shared by every call after that.
    static const std::unordered_set<std::string> names{"Library", ".Trash", "node_modules", ".git"};
    return names;
}

std::vector<FileEntry> scan(const std::string& root, std::int64_t minSize,
                            const std::function<void(std::int64_t)>& progress, const SystemRoots& roots) {
    finders::Walked walked = finders::walkFolder(root, minSize, progress, roots);
    const finders::Inventory& inventory = walked.inventory;
    std::vector<FileEntry> entries;
    entries.reserve(inventory.files.size());
    // Indices are resolved against the inventory, which lives only in `walked`. Paths are
    // therefore built here, before the walk result goes out of scope.
    for (std::uint32_t index : finders::sizeThenWalkOrder(inventory)) {
        const finders::FileRecord& file = inventory.files[index];
        // The identities the walk saw let a move tell the file from whatever takes its place.
        entries.push_back(FileEntry{inventory.path(file), file.size, finders::Inventory::date(file.modifiedNs),
                                    inventory.dataId(file), inventory.folderId(file), FileEntry::unknownOwner, file.links});
    }
    return entries;
}

} // namespace LargeFileScanner
