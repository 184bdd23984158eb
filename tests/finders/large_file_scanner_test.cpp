/*
 * Tests LargeFileScanner::scan: each test builds a TempTree, scans a folder in it through scanOf
 * and checks the FileEntry list it returns. The checks cover the order of results, the sizes and
 * dates recorded, which items are left out, progress reports, odd or missing roots, unreadable
 * folders, raw-byte names and a very deep tree. scanOf always passes the tree's "home" folder to
 * SystemRoots, so the pruning of that folder's own Library and .Trash can be tested. A last test
 * covers FileEntry equality, hashing and id().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/finders/large_file_scanner.h"
#include "finder_fixtures.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

using fixtures::urls;

namespace {

// The lambda records each progress count only when a vector was passed, so tests that do not check
// progress pass nothing.
std::vector<FileEntry> scanOf(const TempTree& tree, const std::string& root, std::int64_t minSize,
                              std::vector<std::int64_t>* progress = nullptr) {
    return LargeFileScanner::scan(root, minSize, [progress](std::int64_t n) {
        if (progress) progress->push_back(n);
    }, SystemRoots::forHome(tree.path("home")));
}

TEST(LargeFileScanner, KeepsFilesAtOrAboveTheThreshold) {
    TempTree tree;
    std::string exact = tree.file("root/exact", fixtures::randomBytes(20000, 1));
    std::int64_t exactSize = fixtures::allocatedSize(exact);
    tree.file("root/small", "x");
    std::string empty = tree.file("root/empty");
    std::string bigger = tree.file("root/sub/bigger", fixtures::randomBytes(90000, 2));

    struct Case { std::int64_t minSize; std::vector<std::string> expected; };
    // Each expected list runs from the largest size down, and the threshold is inclusive:
    // exactSize keeps exact, exactSize + 1 drops it, and 0 or a negative minimum keeps everything,
    // the empty file too.
    const Case cases[] = {
        {exactSize, {bigger, exact}},
        {exactSize + 1, {bigger}},
        {0, {bigger, exact, tree.path("root/small"), empty}},
        {-5, {bigger, exact, tree.path("root/small"), empty}},
    };
    for (const auto& c : cases) {
        auto found = scanOf(tree, tree.path("root"), c.minSize);
        EXPECT_EQ(urls(found), c.expected) << "minSize " << c.minSize;
    }
    auto found = scanOf(tree, tree.path("root"), 0);
    // Sizes are allocated sizes, so the empty file sorts last with 0.
    EXPECT_EQ(found.back().size, 0);   // an empty file takes no blocks
}

TEST(LargeFileScanner, RecordsAllocatedSizeAndModificationDate) {
    TempTree tree;
    std::string dense = tree.file("root/dense", fixtures::randomBytes(50000, 3));
    fixtures::setModified(dense, 1'600'000'000);
    std::string sparse = tree.file("root/sparse");
    // The file is 50,000,000 bytes long but has no data blocks.
    ASSERT_EQ(::truncate(sparse.c_str(), 50'000'000), 0);   // logical size, but no blocks

    auto found = scanOf(tree, tree.path("root"), 0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].url, dense);
    EXPECT_EQ(found[0].size, fixtures::allocatedSize(dense));
    ASSERT_TRUE(found[0].modified);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(found[0].modified->time_since_epoch()).count(),
              1'600'000'000);
    // sparse comes second even though it is logically about 1000 times larger than dense, because
    // both its size and its place in the order follow allocated blocks, not the length.
    EXPECT_EQ(found[1].url, sparse);
    EXPECT_EQ(found[1].size, fixtures::allocatedSize(sparse));
}

TEST(LargeFileScanner, EqualSizesComeInWalkOrder) {
    TempTree tree;
    for (const char* name : {"b", "a.b", "a/z", "a/y/q", "A", "a/y-"})
        tree.file(std::string("root/") + name, "same");
    auto found = scanOf(tree, tree.path("root"), 0);
    // Depth first, each folder's entries in byte order, folders and files mixed.
    std::vector<std::string> expected;
    // All six files have the same size, so walk order decides. In root, "A" (0x41) sorts before
    // "a" (0x61), and "a" before "a.b", so folder a's contents come before a.b. Inside a, "y" <
    // "y-" < "z", which puts a/y/q before a/y-.
    for (const char* name : {"A", "a/y/q", "a/y-", "a/z", "a.b", "b"}) expected.push_back(tree.path(std::string("root/") + name));
    EXPECT_EQ(urls(found), expected);
}

TEST(LargeFileScanner, LeavesOutHiddenItemsPrunedFoldersAndLinks) {
    TempTree tree;
    std::string root = tree.path("home/Documents");
    std::string kept = tree.file("home/Documents/kept", "1");
    tree.file("home/Documents/.hidden", "1");
    tree.file("home/Documents/.hiddendir/inside", "1");
    tree.file("home/Documents/node_modules/pkg/index.js", "1");
    tree.file("home/Documents/deep/er/node_modules/x", "1");
    tree.file("home/Documents/proj/.git/objects/o", "1");
    std::string fileNamedLikeFolder = tree.file("home/Documents/other/node_modules", "1");
    std::string nestedLibrary = tree.file("home/Documents/Library/Caches/c", "1");
    tree.symlink("home/Documents/link-to-file", kept);
    tree.symlink("home/Documents/link-to-dir", tree.path("home/Documents/deep"));
    tree.symlink("home/Documents/loop", ".");

    std::vector<std::int64_t> progress;
    auto found = scanOf(tree, root, 0, &progress);
    // Hidden names, node_modules and .git folders at any depth, and every symlink are skipped,
    // including the self-loop. other/node_modules survives because it is a file, not a folder.
    // Documents/Library survives because only the home folder's own Library is pruned. All three
    // are 1 byte, so they appear in walk order, and "Library" sorts first.
    EXPECT_EQ(urls(found), (std::vector<std::string>{nestedLibrary, kept, fileNamedLikeFolder}));
    // Fewer than 2000 regular files were seen, so no progress was reported.
    EXPECT_TRUE(progress.empty());
}

TEST(LargeFileScanner, PrunesTheHomeFoldersOwnLibraryAndTrash) {
    TempTree tree;
    tree.file("home/Library/Caches/big", "1");
    tree.file("home/.Trash/old", "1");
    std::string kept = tree.file("home/file", "1");
    std::string walkedLibrary = tree.file("home/Documents/Library/f", "1");
    tree.symlink("home-link", tree.path("home"));

    // The home folder however it is written, and through a link to it.
    for (const std::string& root : {tree.path("home"), tree.path("home/"), tree.path("home/./Documents/.."),
                                    tree.root() + "//home"}) {
        // Each spelling resolves to the home folder, so only home/file and Documents/Library/f
        // remain.
        auto found = scanOf(tree, root, 0);
        ASSERT_EQ(found.size(), 2u) << root;
        EXPECT_EQ(std::count_if(found.begin(), found.end(), [](const FileEntry& e) {
            return e.url.find("/home/Library/") != std::string::npos;
        }), 0) << root;
    }
    // Through the link, home's Library and .Trash are still left out, yet each URL keeps the
    // link's spelling of the root.
    auto viaLink = scanOf(tree, tree.path("home-link"), 0);
    EXPECT_EQ(urls(viaLink), (std::vector<std::string>{tree.path("home-link/Documents/Library/f"), tree.path("home-link/file")}));
    EXPECT_EQ(urls(scanOf(tree, tree.path("home"), 0)), (std::vector<std::string>{walkedLibrary, kept}));
}

TEST(LargeFileScanner, WalksARootThatIsItselfAPrunedName) {
    TempTree tree;
    std::string inside = tree.file("node_modules/pkg/file", "1");
    // Pruned names apply only below the root, so a root called node_modules is still walked.
    EXPECT_EQ(urls(scanOf(tree, tree.path("node_modules"), 0)), std::vector<std::string>{inside});
}

TEST(LargeFileScanner, ReportsProgressEvery2000RegularFiles) {
    TempTree tree;
    for (int i = 0; i < 3999; ++i) tree.file("root/f" + std::to_string(i), "");
    tree.file("root/.hidden", "");
    tree.symlink("root/link", tree.path("root/f0"));
    tree.file("root/node_modules/n", "");
    std::vector<std::int64_t> progress;
    scanOf(tree, tree.path("root"), 1, &progress);
    // The count covers the 3999 regular files walked, whether or not they pass the threshold. The
    // hidden file, the link and node_modules contents are not counted, so only one report reaches
    // 2000.
    EXPECT_EQ(progress, std::vector<std::int64_t>{2000});   // 3999 files, below the threshold or not

    tree.file("root/dir/f3999", "");
    progress.clear();
    auto found = scanOf(tree, tree.path("root"), 1, &progress);
    // One more file, in a subfolder, brings the count to 4000 and a second report. Every file is
    // empty, below minSize 1, so nothing is found.
    EXPECT_EQ(progress, (std::vector<std::int64_t>{2000, 4000}));
    EXPECT_TRUE(found.empty());
}

TEST(LargeFileScanner, MissingOrNonFolderRootGivesNothing) {
    TempTree tree;
    std::string file = tree.file("file", "1");
    // A missing path, a regular file and an empty string each give no entries and no progress.
    for (const std::string& root : {tree.path("missing"), file, std::string()}) {
        std::vector<std::int64_t> progress;
        EXPECT_TRUE(scanOf(tree, root, 0, &progress).empty()) << root;
        EXPECT_TRUE(progress.empty());
    }
}

TEST(LargeFileScanner, SkipsUnreadableFoldersAndKeepsTheRest) {
    TempTree tree;
    std::string kept = tree.file("root/readable/file", "1");
    tree.file("root/locked/secret", "1");
    std::string lockedButListable = tree.file("root/noexec/file", "1");
    ::chmod(tree.path("root/locked").c_str(), 0);
    ::chmod(tree.path("root/noexec").c_str(), 0444);   // names visible, attributes not
    (void)lockedButListable;
    // locked cannot be listed. noexec can be listed but its entries cannot be stat'ed, so both are
    // skipped while the walk carries on. The check runs inside runUnprivileged, and its result is
    // asserted outside.
    bool ok = runUnprivileged(tree.root(), [&] {
        auto found = scanOf(tree, tree.path("root"), 0);
        return urls(found) == std::vector<std::string>{kept};
    });
    EXPECT_TRUE(ok);
}

TEST(LargeFileScanner, KeepsNamesAsTheirExactBytes) {
    TempTree tree;
    std::string newline = tree.file("root/line\nbreak", "12");
    std::string invalid = tree.file("root/bad\xff\xfe name", "1");
    std::string accented = tree.file("root/r\xc3\xa9sum\xc3\xa9/caf\xc3\xa9", "123");
    auto found = scanOf(tree, tree.path("root"), 0);
    std::vector<std::string> got = urls(found);
    // Both lists are sorted so the test checks only that each name comes back byte for byte,
    // whatever their order.
    std::sort(got.begin(), got.end());
    std::vector<std::string> expected{newline, invalid, accented};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
}

TEST(LargeFileScanner, WalksATenThousandFolderDeepTreeWithFewDescriptors) {
    TempTree tree;
    std::string top = tree.dir("root");
    std::string deepest = fixtures::makeDeepChain(top, 10000, "leaf", "deep");
    std::string shallow = tree.file("root/shallow", "x");

    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    rlimit tight = saved;
    // With only 64 descriptors open at once, a walk that held one per level of the 10,000-folder
    // chain would fail.
    tight.rlim_cur = 64;
    ::setrlimit(RLIMIT_NOFILE, &tight);
    auto found = scanOf(tree, top, 0);
    ::setrlimit(RLIMIT_NOFILE, &saved);

    // The limit is restored and the chain removed before the expectation, so cleanup does not
    // depend on the result.
    fixtures::removeDeepChain(top);
    EXPECT_TRUE((urls(found) == std::vector<std::string>{deepest + "/leaf", shallow}));
}

TEST(FileEntry, ComparesAndHashesEveryField) {
    Date when{std::chrono::seconds(100)};
    FileEntry a{"/x", 10, when};
    EXPECT_EQ(a, (FileEntry{"/x", 10, when}));
    EXPECT_EQ(std::hash<FileEntry>{}(a), std::hash<FileEntry>{}(FileEntry{"/x", 10, when}));
    // Changing any one of url, size or modified, including dropping the date, makes entries
    // unequal.
    for (const FileEntry& other : {FileEntry{"/y", 10, when}, FileEntry{"/x", 11, when}, FileEntry{"/x", 10, std::nullopt},
                                   FileEntry{"/x", 10, Date{std::chrono::seconds(101)}}})
        EXPECT_NE(a, other);
    EXPECT_EQ((FileEntry{"/x", 10, std::nullopt}), (FileEntry{"/x", 10, std::nullopt}));
    // id() is the URL.
    EXPECT_EQ(a.id(), "/x");
}

} // namespace
