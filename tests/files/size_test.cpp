// On-disk sizes: allocated bytes of regular files, links never followed, any depth.
#include <gtest/gtest.h>

#include <dirent.h>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/fs.h"
#include "platform/allocated_size.h"
#include "platform/folder_walk.h"
#include "platform/remove_tree.h"
#include "support/scoped_bind_mount.h"
#include "support/scoped_overlay.h"
#include "support/scoped_tmpfs.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

namespace {

// What one item takes on disk, read independently of the code under test.
std::int64_t onDisk(const std::string& path) {
    // Tests FS::size, which sums the bytes allocated on disk under a path. A regular file counts
    // its blocks and a folder sums its regular files at every depth. A link counts only as itself
    // and is never followed, while pipes, missing paths and unreadable folders add nothing. onDisk
    // measures a single item with lstat as the reference. Further cases cover
    // platform::allocatedSize, mount points that the walk must not cross, overlays, hard links
    // counted once per name, and a chain ten thousand folders deep that the walk and
    // platform::removeForGood must handle within a small descriptor limit.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return -1;
    // st_blocks counts 512-byte units, so 3 blocks give 1536; a file with no allocated block falls
    // back to its length.
    return st.st_blocks > 0 ? std::int64_t(st.st_blocks) * 512 : std::int64_t(st.st_size);
}

TEST(Size, NothingToCount) {
    TempTree tree;
    tree.fileOfSize("big", 200000);
    // The link is not followed, so its 200000-byte target adds nothing to "only-link".
    tree.symlink("only-link/link", tree.path("big"));
    tree.dir("only-fifo");
    ASSERT_EQ(::mkfifo(tree.path("only-fifo/pipe").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"missing path", tree.path("missing")},
        {"empty folder", tree.dir("empty")},
        {"folder holding only a link to a large file", tree.path("only-link")},
        {"folder holding only a named pipe", tree.path("only-fifo")},
        {"empty path", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FS::size(c.path), 0) << c.what;
}

TEST(Size, AFileIsItsAllocatedSize) {
    TempTree tree;
    std::string one = tree.file("one", "x");
    EXPECT_EQ(FS::size(one), onDisk(one));
    EXPECT_GE(FS::size(one), 1);
}

TEST(Size, AFileOfHolesTakesNothing) {
    TempTree tree;
    std::string sparse = tree.file("top/sparse");
    ASSERT_EQ(::truncate(sparse.c_str(), 100 * 1000 * 1000), 0);
    struct stat st;
    ASSERT_EQ(::lstat(sparse.c_str(), &st), 0);
    // Some file systems allocate blocks for holes, and then a zero result cannot be shown, so the
    // test is skipped.
    if (st.st_blocks != 0) GTEST_SKIP() << "this file system allocates holes";
    EXPECT_EQ(FS::size(sparse), 0);
    EXPECT_EQ(FS::size(tree.path("top")), 0);
}

TEST(Size, TheLengthStandsInOnlyForInlineDataOrAMissingBlockCount) {
    struct Case {
        const char* what;
        std::optional<std::int64_t> blocks;
        std::int64_t length, blockSize, expected;
    };
    // Allocated blocks count as blocks×512 whatever the length, so 8 gives 4096 and 16 gives 8192.
    // With zero blocks the length counts only as inline data: 60 and 4096 stand, while 4097 gives
    // 0. Without a block count the full length counts, and a product past INT64_MAX saturates
    // there.
    const Case cases[] = {
        {"allocated blocks", 8, 100, 4096, 4096},
        {"allocated blocks of a partly sparse file", 16, 1000000, 4096, 8192},
        {"inline data, shorter than a block", 0, 60, 4096, 60},
        {"inline data, exactly one block", 0, 4096, 4096, 4096},
        {"nothing allocated, longer than a block", 0, 4097, 4096, 0},
        {"nothing allocated, 100 MB of holes", 0, 100000000, 4096, 0},
        {"no block size reported", 0, 100, 0, 100},
        {"no block size reported, long file of holes", 0, 100000000, 0, 0},
        {"no block count reported", std::nullopt, 100000000, 4096, 100000000},
        {"empty file", 0, 0, 4096, 0},
        {"block count out of range", INT64_MAX / 256, 1, 4096, INT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::allocatedSize(c.blocks, c.length, c.blockSize), c.expected) << c.what;
}

TEST(Size, AFolderIsTheSumOfItsRegularFilesAtEveryLevel) {
    TempTree tree;
    std::int64_t expected = 0;
    // Names with a line break or with invalid bytes must be walked like any other name.
    for (const char* relative : {"a", "sub/b", "sub/.hidden", "sub/deeper/c", "odd/line\nbreak", "odd/\xff\xfe"})
        expected += onDisk(tree.fileOfSize(std::string("top/") + relative, 5000));
    tree.symlink("top/link-to-big", tree.fileOfSize("big", 300000));
    // Neither the link to the large file nor the two links leading back up are followed, and
    // inside a folder links add nothing of their own.
    tree.symlink("top/loop", tree.path("top"));
    tree.symlink("top/sub/up", "..");

    EXPECT_EQ(FS::size(tree.path("top")), expected);
}

TEST(Size, AWideAndDeepTreeSplitForHelpersAddsUpExactly) {
    TempTree tree;
    std::int64_t expected = 0;
    // Branches of uneven width (1 to 4 folders under each a) and a link back to the top exercise
    // the split of the tree among helpers, and three runs must agree exactly.
    for (int a = 0; a < 30; ++a)
        for (int b = 0; b < (a % 4) + 1; ++b)
            for (int c = 0; c < 3; ++c) {
                std::string folder = "top/a" + std::to_string(a) + "/b" + std::to_string(b) + "/c" + std::to_string(c);
                expected += onDisk(tree.fileOfSize(folder + "/f", std::size_t(1000 + 700 * a + 50 * c)));
                expected += onDisk(tree.fileOfSize(folder + "/deeper/more/g", 9000));
            }
    expected += onDisk(tree.fileOfSize("top/loose", 12345));
    tree.symlink("top/a3/up", tree.path("top"));

    for (int run = 0; run < 3; ++run) EXPECT_EQ(FS::size(tree.path("top")), expected);
}

TEST(Size, HardLinksCountEveryTime) {
    TempTree tree;
    std::string file = tree.fileOfSize("top/file", 10000);
    ASSERT_EQ(::link(file.c_str(), tree.path("top/again").c_str()), 0);
    EXPECT_EQ(FS::size(tree.path("top")), 2 * onDisk(file));
}

TEST(Size, NothingBeyondAMountPointCounts) {
    struct Case {
        const char* situation;
        std::string mountAt;  // below "top"
        bool volume;          // a tmpfs holding a file, else the folder "elsewhere" (or its file) bound there
        bool file;
    };
    // Each case puts a file system boundary below top, and whatever lies beyond it must not count,
    // nor must the covered file or folder. Binding over top itself leaves none of the tree's own
    // files reachable, which gives 0.
    const Case cases[] = {
        {"a folder bound among the first levels", "top/a/mnt", false, false},
        {"a folder bound where the tree is shared among helpers", "top/b/c/mnt", false, false},
        {"a folder bound deep down", "top/b/c/d/e/f/mnt", false, false},
        {"a volume mounted deep down", "top/b/c/d/e/f/vol", true, false},
        {"a file bound over a file", "top/b/c/d/e/f/covered", false, true},
        {"a folder bound over the item itself", "top", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        TempTree tree;
        const std::string elsewhere = tree.fileOfSize("elsewhere/big", 300000);
        std::int64_t own = 0;
        for (const char* file : {"top/a/one", "top/b/c/d/e/f/two", "top/b/three"}) own += onDisk(tree.fileOfSize(file, 5000));
        const std::string target = c.file ? tree.fileOfSize(c.mountAt, 1) : tree.dir(c.mountAt);
        // The optionals let each case build only the mount it needs, and both leave scope at the
        // end of each pass of the loop.
        std::optional<ScopedTmpfs> volume;
        std::optional<ScopedBindMount> bound;
        if (c.volume) {
            volume.emplace(target, 1 << 20);
            if (!volume->mounted()) GTEST_SKIP() << "mounting a volume needs root";
            tree.fileOfSize(c.mountAt + "/inside", 200000);
        } else {
            bound.emplace(c.file ? elsewhere : tree.path("elsewhere"), target);
            if (!bound->failure().empty()) GTEST_SKIP() << bound->failure();
        }

        EXPECT_EQ(FS::size(tree.path("top")), c.mountAt == "top" ? 0 : own);
    }
}

// On an overlay whose layers lie on different file systems (as on a live system), each file of a
// lower layer shows its layer's device. It is the overlay's own file all the same and counts,
// alone or in a tree, while a folder bound inside the overlay still adds nothing.
TEST(Size, AnOverlaysFilesCountWhicheverLayerHoldsThem) {
    TempTree tree;
    ScopedOverlay overlay(tree.dir("overlay"));
    tree.fileOfSize("overlay/lower0/top/a/one", 5000);
    tree.fileOfSize("overlay/lower1/top/b/c/d/e/f/two", 5000);
    tree.fileOfSize("overlay/lower1/top/three", 5000);
    if (const std::string why = overlay.mount(); !why.empty()) GTEST_SKIP() << why;
    tree.fileOfSize("overlay/merged/top/b/four", 5000);  // in the upper layer
    tree.fileOfSize("elsewhere/big", 300000);
    ScopedBindMount bound(tree.path("elsewhere"), tree.dir("overlay/merged/top/b/c/mnt"));
    if (!bound.failure().empty()) GTEST_SKIP() << bound.failure();

    const std::string top = overlay.merged() + "/top";
    std::int64_t own = 0;
    // The four files from the two lower layers and the upper layer all count, while the
    // 300000-byte folder bound at b/c/mnt does not.
    for (const char* file : {"/a/one", "/b/c/d/e/f/two", "/three", "/b/four"}) own += onDisk(top + file);
    EXPECT_EQ(FS::size(top), own);
    EXPECT_EQ(FS::size(top + "/three"), onDisk(top + "/three"));
}

TEST(Size, ALinkCountsAsItselfNotItsTarget) {
    TempTree tree;
    tree.fileOfSize("target/data", 500000);
    std::string link = tree.symlink("link", tree.path("target"));
    EXPECT_EQ(FS::size(link), onDisk(link));
    EXPECT_LT(FS::size(link), 500000);
}

TEST(Size, AnUnreadableSubfolderLeavesTheRest) {
    TempTree tree;
    std::int64_t readable = onDisk(tree.fileOfSize("top/open/a", 7000));
    tree.fileOfSize("top/closed/b", 7000);
    ::chmod(tree.path("top/closed").c_str(), 0);

    // The measure runs through runUnprivileged, so the closed folder cannot be read; its file is
    // left out and the open folder's file still counts.
    EXPECT_TRUE(runUnprivileged(tree.root(), [&] { return FS::size(tree.path("top")) == readable; }));
}

TEST(Size, AnUnreadableFolderIsZero) {
    TempTree tree;
    tree.fileOfSize("top/a", 7000);
    ::chmod(tree.path("top").c_str(), 0);

    // A top folder that cannot be listed counts as 0 rather than failing.
    EXPECT_TRUE(runUnprivileged(tree.root(), [&] { return FS::size(tree.path("top")) == 0; }));
}

// Builds a chain `depth` folders deep through descriptors (the whole path is far longer than
// PATH_MAX) and writes one file at the bottom.
std::int64_t buildChain(const std::string& top, int depth) {
    // Each level is opened relative to the previous descriptor, which is then closed, so at most
    // two are open at once and no full path is ever spelled out.
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < depth && fd >= 0; ++level) {
        ::mkdirat(fd, "d", 0700);
        int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    // A failed open ends the loop early, and -1 then fails the caller's ASSERT_GT.
    if (fd < 0) return -1;
    int file = ::openat(fd, "bottom", O_WRONLY | O_CREAT, 0600);
    ::write(file, "bottom of the tree", 18);
    ::close(file);
    struct stat st;
    ::fstatat(fd, "bottom", &st, AT_SYMLINK_NOFOLLOW);
    ::close(fd);
    return st.st_blocks > 0 ? std::int64_t(st.st_blocks) * 512 : std::int64_t(st.st_size);
}

TEST(Size, ATreeTenThousandFoldersDeepIsMeasuredAndRemovedWithFewDescriptors) {
    TempTree tree;
    std::string top = tree.dir("deep");
    std::int64_t bottom = buildChain(top, 10000);
    ASSERT_GT(bottom, 0);

    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    rlimit tight = saved;
    // The limit leaves 64 descriptors above what FolderWalk may hold open, so a walk that kept one
    // open per level, 10000 here, would run out.
    tight.rlim_cur = 64 + platform::FolderWalk::maxOpenFolders;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::int64_t measured = FS::size(top);
    int removed = platform::removeForGood(top);
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(measured, bottom);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(::access(top.c_str(), F_OK), -1);
}

} // namespace
