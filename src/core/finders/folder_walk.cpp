/*
 * Walks a folder tree on a pool of worker threads that share one stack of pending folders, and
 * records the folders it enters and the large regular files it finds into an Inventory. walkFolder
 * normalises and opens the root, puts the root node at index 0 and hands it to Walk::run, which
 * starts the workers and reports progress from the calling thread. Each worker pops a folder and
 * opens it relative to an anchor descriptor. It claims the folder's device and inode so that a
 * folder reached twice is walked once, lists it, and pushes its subfolders back under the shared
 * mutex. When the stack is empty and no worker is busy, the workers stop, and the files of
 * disowned folders are removed.
 */
#include "core/finders/folder_walk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "core/finders/large_file_scanner.h"
#include "platform/allocated_size.h"

namespace finders {

namespace {

// Progress is reported at each multiple of this count that is passed. For example, if the seen
// count jumps from 1500 to 4100, progress is called with 2000 and then 4000.
constexpr std::int64_t progressStep = 2000;
// A folder whose path below its anchor grows past this becomes an anchor itself, so every open
// stays well under PATH_MAX however deep the tree goes.
constexpr std::size_t anchorDistance = 1024;

// The identity of a folder on disk. Two entries with equal pairs are the same folder reached by
// two paths.
struct Identity {
    std::uint64_t device;
    std::uint64_t inode;
    bool operator==(const Identity&) const = default;
};

struct IdentityHash {
    std::size_t operator()(const Identity& id) const noexcept {
        // The inode is multiplied (wrapping modulo 2^64) before the device is xored in, so inodes
        // that differ by little on one device still spread over the table.
        return std::hash<std::uint64_t>{}(id.inode * 0x9e3779b97f4a7c15ULL ^ id.device);
    }
};

// An open folder that deeper folders are opened from; closed when the last one is done.
struct Anchor {
    // An owned descriptor that deeper folders are opened against.
    UniqueFd fd;
    // The index of the folder this descriptor is open on. It serves as the `below` end when
    // relative paths are built.
    std::uint32_t folder;
};

// A folder waiting to be listed. It shares ownership of its anchor, so the anchor's descriptor
// stays open as long as any pending folder below it still needs it.
struct Pending {
    std::uint32_t folder;
    std::shared_ptr<Anchor> anchor;
};

struct HomeFolder {
    std::string normalized;        // empty when the home is unknown or not absolute
    // Set only when the home path can be stat'ed as a directory. It lets pruning recognise the
    // home even when it is reached through another path.
    std::optional<Identity> identity;
};

HomeFolder homeFolder(const SystemRoots& roots) {
    HomeFolder home;
    // A relative or empty home leaves both fields empty, so no folder counts as home.
    if (roots.home.empty() || roots.home.front() != '/') return home;
    home.normalized = normalizedPath(roots.home);
    struct stat st {};
    if (::stat(home.normalized.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        home.identity = Identity{st.st_dev, st.st_ino};
    return home;
}

// The id of the mount `fd` is on, where the system gives one.
std::optional<std::uint64_t> mountIdOf(int fd) {
    // With an empty path and AT_EMPTY_PATH, statx queries the descriptor itself. A failed call, or
    // a result without the mount-id bit, gives nullopt.
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_MNT_ID, &st) != 0 || !(st.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    return st.stx_mnt_id;
}

// Fields that statx did not report (missing from stx_mask) are passed as absent or 0 rather than
// read.
std::int64_t sizeOf(const struct statx& st) {
    std::optional<std::int64_t> blocks;
    if (st.stx_mask & STATX_BLOCKS) blocks = static_cast<std::int64_t>(st.stx_blocks);
    const std::int64_t length = (st.stx_mask & STATX_SIZE) ? static_cast<std::int64_t>(st.stx_size) : 0;
    return platform::allocatedSize(blocks, length, st.stx_blksize);
}

// mutex_ guards the stack, busy_, finished_, claimed_, disowned_ and every append to the
// inventory's stores. Only seen_ is updated outside the lock.
class Walk {
public:
    Walk(Inventory& inventory, std::int64_t minSize, HomeFolder home)
        : inventory_(inventory), minSize_(minSize), home_(std::move(home)) {}

    // Expects the root node at index 0 and at least `threads` arenas in inventory_.names. Worker i
    // writes names only into arena i.
    void run(Pending rootItem, Identity rootIdentity, unsigned threads,
             const std::function<void(std::int64_t)>& progress) {
        // The root is claimed before any worker starts. A loop that leads back to it from deeper
        // down then loses to index 0, which comes first in walk order.
        claimed_.emplace(rootIdentity, rootItem.folder);
        stack_.push_back(std::move(rootItem));
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < threads; ++i)
            workers.emplace_back([this, i] { work(inventory_.names[i]); });

        std::int64_t reported = 0;
        // Calls progress once for each full step the seen count has passed, in increasing order.
        // `reported` is therefore always a multiple of progressStep that is no larger than the
        // count.
        auto report = [&] {
            for (std::int64_t seen = seen_.load(); reported + progressStep <= seen;) {
                reported += progressStep;
                if (progress) progress(reported);
            }
        };
        for (bool done = false; !done;) {
            {
                std::unique_lock lock(mutex_);
                // The 20 ms timeout lets progress be reported while the walk runs. `done` becomes
                // true only after a worker has set finished_.
                done = progressWake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return finished_; });
            }
            report();
        }
        // The final report after the join picks up counts added by the last visits.
        for (auto& w : workers) w.join();
        report();
        inventory_.regularFilesSeen = seen_.load();
        // Runs only after every worker has joined, so neither store changes any more.
        dropDisowned();
    }

private:
    void work(NameArena& arena) {
        for (;;) {
            Pending item;
            {
                std::unique_lock lock(mutex_);
                // Sleeps until there is work or no worker is busy. An empty stack with busy_ at 0
                // means no visit can push more folders, so the first worker to see it ends the
                // walk and wakes the rest, which return the same way.
                wake_.wait(lock, [this] { return !stack_.empty() || busy_ == 0; });
                if (stack_.empty()) {
                    finished_ = true;
                    wake_.notify_all();
                    progressWake_.notify_all();
                    return;
                }
                // Takes the most recently pushed folder first, so freshly found subfolders are
                // listed before older ones.
                item = std::move(stack_.back());
                stack_.pop_back();
                // Incremented while the lock is still held, so that between the pop and the visit
                // no other worker can see an empty stack with busy_ at 0 and end the walk early.
                ++busy_;
            }
            visit(item, arena);
        }
    }

    // Lists one folder; its subfolders go back on the shared stack.
    void visit(const Pending& item, NameArena& arena) {
        std::vector<const char*> subfolders;
        std::vector<FileRecord> files;
        // Subfolders inherit this folder's anchor unless this folder becomes a new anchor below.
        std::shared_ptr<Anchor> childAnchor = item.anchor;
        std::int64_t regular = 0;
        bool entered = false;

        // The path from the anchor folder down to this one. For example, anchor at the root and
        // folder a/b give "a/b". It is empty when this folder is the anchor itself, which is then
        // reopened as ".".
        std::string relative = inventory_.relativeFolderPath(item.folder, item.anchor->folder);
        int fd = relative.empty() ? ::openat(item.anchor->fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                  : openBeneath(item.anchor->fd.get(), relative, O_RDONLY | O_DIRECTORY);
        struct stat self {};
        // A folder is entered only if the open, the fstat and the claim all succeed. Otherwise
        // none of its files or subfolders is recorded.
        if (fd >= 0 && ::fstat(fd, &self) == 0 && claim(item.folder, Identity{self.st_dev, self.st_ino})) {
            entered = true;
            // Read only after the walk.
            inventory_.folders[item.folder].device = self.st_dev;
            inventory_.folders[item.folder].inode = self.st_ino;
            // The descriptor is duplicated because list() closes fd. If the duplicate fails, the
            // children keep the old anchor and their relative paths simply grow longer.
            if (relative.size() > anchorDistance) {
                int anchorFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
                if (anchorFd >= 0) childAnchor = std::make_shared<Anchor>(Anchor{UniqueFd(anchorFd), item.folder});
            }
            list(fd, item.folder, Identity{self.st_dev, self.st_ino}, arena, subfolders, files, regular);
            fd = -1;   // closed by list()
        }
        // Reached with an open fd only when fstat or claim failed.
        if (fd >= 0) ::close(fd);

        // Relaxed ordering is enough: the count is only read for progress and after the workers
        // have joined.
        seen_.fetch_add(regular, std::memory_order_relaxed);
        std::lock_guard lock(mutex_);
        if (entered) {
            // Each depth is one more than its parent's (the root is 0). Walk-order comparisons
            // climb the tree by these depths.
            std::uint32_t depth = inventory_.folders[item.folder].depth + 1;
            for (const char* name : subfolders) {
                // A new node's index is always larger than its parent's, which lets dropDisowned
                // work in a single forward pass.
                auto index = static_cast<std::uint32_t>(inventory_.folders.push_back({name, item.folder, depth}));
                stack_.push_back({index, childAnchor});
            }
            // Only entered folders contribute files.
            for (auto& file : files) inventory_.files.push_back(file);
        }
        --busy_;
        // Wakes waiting workers after the pushes, so they see either the new folders or, when none
        // were found, a busy_ count that may have reached 0.
        wake_.notify_all();
    }

    // Takes ownership of `fd`.
    void list(int fd, std::uint32_t folder, Identity self, NameArena& arena,
              std::vector<const char*>& subfolders, std::vector<FileRecord>& files, std::int64_t& regular) {
        // Read before fdopendir takes over the descriptor.
        const std::optional<std::uint64_t> folderMount = mountIdOf(fd);
        DIR* dir = ::fdopendir(fd);
        // On failure the descriptor is closed here, since list() owns it.
        if (!dir) { ::close(fd); return; }
        // Decided only when an excluded name first appears in this folder, then reused for the
        // folder's other entries.
        std::optional<bool> isHome;
        while (dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            if (name[0] == '.') continue;   // hidden items, "." and ".."
            unsigned char type = entry->d_type;
            // Symbolic links, devices and other types named by d_type are skipped. DT_UNKNOWN
            // entries are stat'ed to learn their type.
            if (type != DT_DIR && type != DT_REG && type != DT_UNKNOWN) continue;

            struct statx st {};
            // Entries reported as DT_DIR are not stat'ed here. Their identity is checked when they
            // are visited.
            bool folderEntry = type == DT_DIR;
            if (!folderEntry) {
                // AT_SYMLINK_NOFOLLOW makes a link show as itself, so it fails the type checks
                // below. AT_NO_AUTOMOUNT keeps the check from triggering automounts.
                if (::statx(::dirfd(dir), name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_SYNC_AS_STAT,
                            STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_MTIME |
                                STATX_MNT_ID,
                            &st) != 0
                    || !(st.stx_mask & STATX_TYPE))
                    continue;   // vanished or unreadable: skipped, not counted
                folderEntry = S_ISDIR(st.stx_mode);
                if (!folderEntry && !S_ISREG(st.stx_mode)) continue;
            }
            if (folderEntry) {
                if (pruned(name, folder, self, isHome)) continue;
                // The name is copied into this thread's arena now. The folder node itself is
                // created later, under the lock, in visit().
                subfolders.push_back(arena.add(name));
                continue;
            }
            // Counted before the size filter, so regularFilesSeen includes small files.
            ++regular;
            std::int64_t size = sizeOf(st);
            if (size < minSize_) continue;
            FileRecord record;
            record.name = arena.add(name);
            record.folder = folder;
            record.size = size;
            record.logicalSize = (st.stx_mask & STATX_SIZE) ? static_cast<std::int64_t>(st.stx_size) : -1;
            if (st.stx_mask & STATX_MTIME)
                record.modifiedNs = st.stx_mtime.tv_sec * 1'000'000'000LL + st.stx_mtime.tv_nsec;
            record.device = makedev(st.stx_dev_major, st.stx_dev_minor);
            record.inode = st.stx_ino;
            // Clamped to the 31-bit field, so any count from 2^31 up is stored as 2^31 - 1.
            if (st.stx_mask & STATX_NLINK) record.links = std::min<std::uint32_t>(st.stx_nlink, (1u << 31) - 1);
            // A file bound over a name from the same device has the device and inode of the
            // original, as a hard link would: only its mount tells them apart. The device tells
            // nothing where the mount is known: on an overlay each file of a lower layer shows
            // that layer's device. Without mount ids, a file of another device is taken for one
            // bound there.
            record.mountPoint = folderMount && (st.stx_mask & STATX_MNT_ID) ? st.stx_mnt_id != *folderMount
                                                                            : record.device != self.device;
            files.push_back(record);
        }
        ::closedir(dir);
    }

    // The home folder's own "Library" and ".Trash", and every "node_modules" and ".git".
    bool pruned(const char* name, std::uint32_t folder, Identity self, std::optional<bool>& isHome) const {
        // Excluded names are pruned only when the current folder is the home, which is checked
        // first by identity and then by normalised path. "node_modules" and ".git" are pruned in
        // any folder.
        const auto& excluded = LargeFileScanner::excludedDirNames();
        if (excluded.count(name)) {
            if (!isHome) {
                // Folder nodes handed to this thread through the mutex never move: no lock needed.
                isHome = (home_.identity && *home_.identity == self)
                    || (!home_.normalized.empty() && normalizedPath(inventory_.folderPath(folder)) == home_.normalized);
            }
            if (*isHome) return true;
        }
        return std::strcmp(name, "node_modules") == 0 || std::strcmp(name, ".git") == 0;
    }

    // A folder already entered elsewhere is walked only at its first place in walk order; a later
    // place that got there first is disowned and its files dropped at the end.
    bool claim(std::uint32_t folder, Identity identity) {
        // For example, if "z/x" claimed a folder and "a/x" then reaches the same identity, "a/x"
        // is earlier in walk order: "z/x" is disowned and "a/x" becomes the claimant. A repeat
        // claim by the same index, as for the root, succeeds.
        std::lock_guard lock(mutex_);
        auto [it, inserted] = claimed_.try_emplace(identity, folder);
        if (inserted || it->second == folder) return true;
        if (inventory_.compareFolderWalkOrder(it->second, folder) < 0) return false;
        // The earlier claimant's files and subfolders are already recorded. They are removed only
        // at the end, through this list.
        disowned_.push_back(it->second);
        it->second = folder;
        return true;
    }

    void dropDisowned() {
        if (disowned_.empty()) return;
        std::vector<bool> dropped(inventory_.folders.size());
        for (auto folder : disowned_) dropped[folder] = true;
        // Parents are always recorded before their subfolders.
        for (std::size_t i = 1; i < dropped.size(); ++i)
            if (dropped[inventory_.folders[i].parent]) dropped[i] = true;
        std::size_t kept = 0;
        // Compacts in place and keeps the files that remain in their original order.
        for (std::size_t i = 0; i < inventory_.files.size(); ++i)
            if (!dropped[inventory_.files[i].folder]) inventory_.files[kept++] = inventory_.files[i];
        inventory_.files.truncate(kept);
    }

    Inventory& inventory_;
    const std::int64_t minSize_;
    const HomeFolder home_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable progressWake_;
    std::vector<Pending> stack_;
    // The number of workers currently inside visit().
    unsigned busy_ = 0;
    bool finished_ = false;
    // Maps each identity to the folder index that currently owns it.
    std::unordered_map<Identity, std::uint32_t, IdentityHash> claimed_;
    std::vector<std::uint32_t> disowned_;
    std::atomic<std::int64_t> seen_{0};
};

} // namespace

// Purely lexical: symbolic links are not resolved. A relative path is joined to the current
// folder, with the buffer doubled on ERANGE. If getcwd fails any other way, the path is returned
// unchanged. ".." above the top is dropped, so "/x/./y//../z/" gives "/x/z" and "/../a" gives
// "/a".
std::string normalizedPath(const std::string& path) {
    std::string absolute = path;
    if (absolute.empty() || absolute.front() != '/') {
        std::vector<char> buffer(4096);
        while (!::getcwd(buffer.data(), buffer.size())) {
            if (errno != ERANGE) return path;
            buffer.resize(buffer.size() * 2);
        }
        absolute = std::string(buffer.data()) + "/" + path;
    }
    std::vector<std::string_view> parts;
    std::string_view rest = absolute;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") { if (!parts.empty()) parts.pop_back(); continue; }
        parts.push_back(part);
    }
    std::string out;
    for (auto part : parts) { out += '/'; out += part; }
    return out.empty() ? "/" : out;
}

unsigned workerCount() {
    // hardware_concurrency can return 0, which the clamp raises to 2.
    return std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
}

// An empty root, or one that cannot be opened or stat'ed, gives a Walked with no folders.
Walked walkFolder(const std::string& root, std::int64_t minSize,
                  const std::function<void(std::int64_t)>& progress, const SystemRoots& roots) {
    Walked walked;
    if (root.empty()) return walked;
    std::string rootPath = normalizedPath(root);
    walked.root = UniqueFd(::open(rootPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!walked.root || ::fstat(walked.root.get(), &st) != 0) return walked;

    // The anchor owns a separate duplicate, because walked.root must stay open after the walk has
    // released its anchors.
    int anchorFd = ::fcntl(walked.root.get(), F_DUPFD_CLOEXEC, 0);
    if (anchorFd < 0) return walked;
    auto anchor = std::make_shared<Anchor>(Anchor{UniqueFd(anchorFd), 0});

    // One name arena per thread, and the last one for the root's own path.
    const unsigned threads = workerCount();
    Inventory& inventory = walked.inventory;
    // One arena per worker plus one more; the last arena holds the root path.
    inventory.names.resize(threads + 1);
    FolderNode rootNode;
    // The root node's name is the whole normalised path, so every rebuilt absolute path begins
    // with it.
    rootNode.name = inventory.names.back().add(rootPath);
    inventory.folders.push_back(rootNode);

    Walk walk(inventory, minSize, homeFolder(roots));
    walk.run(Pending{0, std::move(anchor)}, Identity{st.st_dev, st.st_ino}, threads, progress);
    return walked;
}

} // namespace finders
