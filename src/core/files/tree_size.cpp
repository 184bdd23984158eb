#include "core/files/tree_size.h"

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "core/files/fs.h"
#include "core/files/helper_pool.h"
#include "platform/allocated_size.h"
#include "platform/folder_entries.h"
#include "platform/folder_walk.h"

namespace FS::detail {

namespace {

// Enough subtrees to keep every helper busy while the bigger ones finish.
constexpr std::size_t wantedSubtrees = 24;
// How far down the first levels are read to find them.
constexpr int maxSplitLevels = 3;

void addFile(std::int64_t& total, int parentFd, const char* name, unsigned char type, const struct stat* known) {
    if (type != DT_REG) return;
    struct stat own;
    if (!known) {
        if (::fstatat(parentFd, name, &own, AT_SYMLINK_NOFOLLOW) != 0) return;
        known = &own;
    }
    if (S_ISREG(known->st_mode)) total = saturatingAdd(total, platform::allocatedSize(*known));
}

class SizeWalk final : public platform::FolderWalk {
public:
    std::int64_t total = 0;

private:
    void onEntry(int parentFd, const char* name, unsigned char type, const struct stat* known) override {
        addFile(total, parentFd, name, type, known);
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
                addFile(total, fd, name, type, st);
            }
        });
    };
    read(top);
    for (int level = 1; level < maxSplitLevels && !subtrees.empty() && subtrees.size() < wantedSubtrees; ++level) {
        std::vector<Subtree> above;
        above.swap(subtrees);
        for (const Subtree& s : above) {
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
            if (walk.run(subtrees[i].parentFd, names.data() + subtrees[i].name)) addShared(walked, walk.total);
        } catch (...) {
            // Out of memory in this subtree: it counts nothing rather than ending the program.
        }
    });
    for (int fd : held) ::close(fd);
    return saturatingAdd(total, walked.load());
}

} // namespace FS::detail
