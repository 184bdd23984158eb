#include "core/files/tree_size.h"

#include <atomic>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "core/files/fs.h"
#include "core/files/helper_pool.h"
#include "platform/allocated_size.h"
#include "platform/file_system_id.h"
#include "platform/folder_entries.h"
#include "platform/folder_walk.h"

namespace FS::detail {

namespace {

// Enough subtrees to keep every helper busy while the bigger ones finish.
constexpr std::size_t wantedSubtrees = 24;
// How far down the first levels are read to find them.
constexpr int maxSplitLevels = 3;

// What statx tells of `name` in `parentFd` when it is a regular file of the tree's own file system
// (a file mounted over one of its names is not); `type` is its entry type.
std::optional<struct statx> ownRegularFile(const std::optional<platform::FileSystemId>& tree, int parentFd,
                                           const char* name, unsigned char type) {
    if (type != DT_REG && type != DT_UNKNOWN) return std::nullopt;
    struct statx st {};
    if (::statx(parentFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_SYNC_AS_STAT,
                STATX_TYPE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_MNT_ID, &st) != 0)
        return std::nullopt;
    if (!S_ISREG(st.stx_mode) || (tree && !platform::fileSystemIn(st).sameAs(*tree))) return std::nullopt;
    return st;
}

void addFile(std::int64_t& total, const std::optional<platform::FileSystemId>& tree, int parentFd, const char* name,
             unsigned char type) {
    if (const auto st = ownRegularFile(tree, parentFd, name, type))
        total = saturatingAdd(total, platform::allocatedSize(*st));
}

// Tells each regular file of the tree's own file system with more than one link to a tally, as a
// link about to go, and adds up the bytes they were measured at.
class LinkWalk final : public platform::FolderWalk {
public:
    explicit LinkWalk(platform::FreedTally& into) : into_(into) {}
    std::int64_t measured = 0;

private:
    void onEntry(int parentFd, const char* name, unsigned char type, const struct stat* known) override {
        if (known) type = static_cast<unsigned char>(IFTODT(known->st_mode));
        const auto st = ownRegularFile(topFileSystem(), parentFd, name, type);
        if (!st || st->stx_nlink < 2) return;
        into_.linkGone(*st);
        measured = saturatingAdd(measured, platform::allocatedSize(*st));
    }
    platform::FreedTally& into_;
};

class SizeWalk final : public platform::FolderWalk {
public:
    std::int64_t total = 0;

private:
    void onEntry(int parentFd, const char* name, unsigned char type, const struct stat* known) override {
        addFile(total, topFileSystem(), parentFd, name, known ? static_cast<unsigned char>(IFTODT(known->st_mode)) : type);
    }
};

struct Subtree {
    int parentFd;
    std::size_t name;  // offset in the names buffer
};

void addShared(std::atomic<std::int64_t>& shared, std::int64_t amount) {
    std::int64_t seen = shared.load(std::memory_order_relaxed);
    while (!shared.compare_exchange_weak(seen, saturatingAdd(seen, amount), std::memory_order_relaxed)) {
    }
}

} // namespace

std::int64_t treeSize(const std::string& folder) {
    int top = ::open(folder.c_str(), platform::walkFolderFlags);
    if (top < 0) return 0;
    const std::optional<platform::FileSystemId> tree = platform::fileSystemOf(top);
    auto sameSystem = [&](int parentFd, const char* name) {
        const auto here = platform::fileSystemOf(parentFd, name);
        return !tree || (here && here->sameAs(*tree));
    };
    std::vector<int> held = {top};
    std::vector<char> names;
    std::vector<char> buffer(platform::entryBufferBytes);
    std::vector<Subtree> subtrees;
    std::int64_t total = 0;

    // Read the first levels here, counting their files, until there are subtrees enough to share.
    auto read = [&](int fd) {
        platform::forEachEntry(fd, buffer, [&](const char* name, unsigned char type, const struct stat* st) {
            if (type == DT_DIR) {
                subtrees.push_back({fd, names.size()});
                names.insert(names.end(), name, name + std::strlen(name) + 1);
            } else {
                addFile(total, tree, fd, name, st ? static_cast<unsigned char>(IFTODT(st->st_mode)) : type);
            }
        });
    };
    read(top);
    for (int level = 1; level < maxSplitLevels && !subtrees.empty() && subtrees.size() < wantedSubtrees; ++level) {
        std::vector<Subtree> above;
        above.swap(subtrees);
        for (const Subtree& s : above) {
            if (!sameSystem(s.parentFd, names.data() + s.name)) continue;
            int fd = ::openat(s.parentFd, names.data() + s.name, platform::walkFolderFlags);
            if (fd < 0) continue;
            held.push_back(fd);
            read(fd);
        }
    }

    std::atomic<std::int64_t> walked{0};
    HelperPool::forEach(subtrees.size(), [&](std::size_t i) {
        thread_local SizeWalk walk;  // keeps its buffers from one subtree to the next
        try {
            walk.total = 0;
            if (sameSystem(subtrees[i].parentFd, names.data() + subtrees[i].name) &&
                walk.run(subtrees[i].parentFd, names.data() + subtrees[i].name)) addShared(walked, walk.total);
        } catch (...) {
            // Out of memory in this subtree: it counts nothing rather than ending the program.
        }
    });
    for (int fd : held) ::close(fd);
    return saturatingAdd(total, walked.load());
}

std::int64_t tallySharedData(const std::string& path, platform::FreedTally& into) {
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || platform::isMountPoint(path)) return 0;
    if (!S_ISDIR(st.st_mode)) {
        if (st.st_nlink < 2) return 0;
        into.linkGone(st);
        return platform::allocatedSize(st);
    }
    LinkWalk walk(into);
    walk.run(path);
    return walk.measured;
}

} // namespace FS::detail
