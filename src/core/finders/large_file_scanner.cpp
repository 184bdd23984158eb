#include "core/finders/large_file_scanner.h"

#include "core/finders/folder_walk.h"
#include "core/finders/walk_order.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace LargeFileScanner {

namespace {

// The file and its folder as they stand, reached below the walked root without following links,
// so that a move can later tell them from whatever takes their place.
void recordIdentities(FileEntry& entry, const finders::Walked& walked, const finders::FileRecord& file) {
    const std::string folder = walked.inventory.relativeFolderPath(file.folder);
    finders::UniqueFd opened;
    if (!folder.empty()) opened = finders::UniqueFd(finders::openBeneath(walked.root.get(), folder, O_RDONLY | O_DIRECTORY));
    const int folderFd = folder.empty() ? walked.root.get() : opened.get();
    if (folderFd < 0) return;
    struct stat st;
    if (::fstatat(folderFd, file.name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return;
    const auto folderId = platform::nodeIdOf(folderFd);
    if (!folderId) return;
    entry.folder = *folderId;
    entry.data = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

} // namespace

const std::unordered_set<std::string>& excludedDirNames() {
    static const std::unordered_set<std::string> names{"Library", ".Trash", "node_modules", ".git"};
    return names;
}

std::vector<FileEntry> scan(const std::string& root, std::int64_t minSize,
                            const std::function<void(std::int64_t)>& progress, const SystemRoots& roots) {
    finders::Walked walked = finders::walkFolder(root, minSize, progress, roots);
    const finders::Inventory& inventory = walked.inventory;
    std::vector<FileEntry> entries;
    entries.reserve(inventory.files.size());
    for (std::uint32_t index : finders::sizeThenWalkOrder(inventory)) {
        const finders::FileRecord& file = inventory.files[index];
        FileEntry entry{inventory.path(file), file.size, finders::Inventory::date(file.modifiedNs)};
        recordIdentities(entry, walked, file);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace LargeFileScanner
