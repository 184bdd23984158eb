#include "core/files/tree_size.h"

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

// Adds a regular file of the tree's own file system: its bytes, and itself as a link that goes
// when the file has other links.
void addFile(Measured& into, const std::optional<platform::FileSystemId>& tree, int parentFd, const char* name,
             unsigned char type) {
    const auto st = ownRegularFile(tree, parentFd, name, type);
    if (!st) return;
    const platform::FileLink link = platform::FileLink::of(*st);
    into.size = saturatingAdd(into.size, link.bytes);
    if (link.links < 2) return;
    into.linked.links.linkGone(link);
    into.linked.bytes = saturatingAdd(into.linked.bytes, link.bytes);
}

class MeasureWalk final : public platform::FolderWalk {
public:
    Measured measured;

private:
    void onEntry(int parentFd, const char* name, unsigned char type, const struct stat* known) override {
        addFile(measured, topFileSystem(), parentFd, name, known ? static_cast<unsigned char>(IFTODT(known->st_mode)) : type);
    }
};

struct Subtree {
    int parentFd;
    std::size_t name;  // offset in the names buffer
};

} // namespace

Measured measureTree(const std::string& folder) {
    int top = ::open(folder.c_str(), platform::walkFolderFlags);
    if (top < 0) return {};
    const std::optional<platform::FileSystemId> tree = platform::fileSystemOf(top);
    auto sameSystem = [&](int parentFd, const char* name) {
        const auto here = platform::fileSystemOf(parentFd, name);
        return !tree || (here && here->sameAs(*tree));
    };
    std::vector<int> held = {top};
    std::vector<char> names;
    std::vector<char> buffer(platform::entryBufferBytes);
    std::vector<Subtree> subtrees;
    Measured total;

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

    std::vector<Measured> walked(subtrees.size());
    HelperPool::forEach(subtrees.size(), [&](std::size_t i) {
        thread_local MeasureWalk walk;  // keeps its buffers from one subtree to the next
        try {
            walk.measured = {};
            if (sameSystem(subtrees[i].parentFd, names.data() + subtrees[i].name) &&
                walk.run(subtrees[i].parentFd, names.data() + subtrees[i].name)) walked[i] = std::move(walk.measured);
        } catch (...) {
            // Out of memory in this subtree: it counts nothing rather than ending the program.
            walked[i] = {};
        }
    });
    for (int fd : held) ::close(fd);
    for (const Measured& part : walked) {
        total.size = saturatingAdd(total.size, part.size);
        total.linked.add(part.linked);
    }
    return total;
}

} // namespace FS::detail
