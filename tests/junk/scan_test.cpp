// What a scan offers: which entries become items, how they are measured and ordered.
#include <gmock/gmock.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/junk/parallel_sizes.h"
#include "support/unprivileged.h"
#include "junk_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// As expected below, com.apple.Safari and CloudKit are dropped, while a bare com.apple and the
// differently cased Com.Apple.Foo stay. The top-level .DS_Store is not an item.
TEST_F(JunkTest, CacheEntriesOfTheSystemAndCloudKitAreNotOffered) {
    for (const char* name : {"com.apple.Safari/c", "CloudKit/c", "com.apple/c", "Com.Apple.Foo/c", "org.mozilla/c"})
        homeFile(std::string("Library/Caches/") + name);
    homeFile("Library/Caches/.DS_Store");

    EXPECT_THAT(pathsOf(scanOne("userCaches")),
                UnorderedElementsAre(homePath("Library/Caches/com.apple"), homePath("Library/Caches/Com.Apple.Foo"),
                                     homePath("Library/Caches/org.mozilla")));
}

// A .DS_Store below an item is not dropped: its bytes are added to the item's size.
TEST_F(JunkTest, ADsStoreInsideAnItemCountsTowardsIt) {
    std::int64_t inner = FS::size(homeFile("Library/Caches/app/data", 5000));
    std::int64_t store = FS::size(homeFile("Library/Caches/app/.DS_Store", 5000));

    CleanCategory caches = scanOne("userCaches");

    ASSERT_EQ(caches.items.size(), 1u);
    EXPECT_EQ(caches.items[0].size, inner + store);
}

// The DiagnosticReports folder is not an item itself. Each report inside it is one, beside
// app.log.
TEST_F(JunkTest, DiagnosticReportsAreItemsOfTheSecondLogsRootOnly) {
    homeFile("Library/Logs/app.log");
    homeFile("Library/Logs/DiagnosticReports/crash-1.ips");
    homeFile("Library/Logs/DiagnosticReports/crash-2.ips");

    EXPECT_THAT(pathsOf(scanOne("logs")),
                UnorderedElementsAre(homePath("Library/Logs/app.log"),
                                     homePath("Library/Logs/DiagnosticReports/crash-1.ips"),
                                     homePath("Library/Logs/DiagnosticReports/crash-2.ips")));
}

// Each dev-tool root is a single item measured whole, in a fixed order (npm before pip). The
// category starts unselected.
TEST_F(JunkTest, DevToolsTakesEachExistingRootWhole) {
    homeFile(".npm/_cacache/index/a", 4000);
    homeFile(".npm/_cacache/content/b", 9000);
    homeFile(".cache/pip/wheels/c", 2000);

    CleanCategory tools = scanOne("devTools");

    EXPECT_THAT(pathsOf(tools), ElementsAre(homePath(".npm/_cacache"), homePath(".cache/pip")));
    EXPECT_EQ(tools.items[0].size, FS::size(homePath(".npm/_cacache")));
    EXPECT_FALSE(tools.selected);
}

TEST_F(JunkTest, ItemsAreLargestFirstAndEqualSizesKeepListingOrder) {
    homeFile("Library/Caches/big", 90000);
    for (const char* name : {"same-a", "same-b", "same-c", "same-d"}) homeFile(std::string("Library/Caches/") + name, 3000);
    std::vector<std::string> listed;
    // The file system's own listing order gives the expected order among equal sizes, so the sort
    // must be stable rather than by name.
    for (const auto& entry : std::filesystem::directory_iterator(homePath("Library/Caches")))
        if (entry.path().filename() != "big") listed.push_back(entry.path().string());

    std::vector<std::string> expected = {homePath("Library/Caches/big")};
    expected.insert(expected.end(), listed.begin(), listed.end());
    EXPECT_EQ(pathsOf(scanOne("userCaches")), expected);
}

// The empty folder holds nothing and the closed one cannot be read, so open is the only item.
TEST_F(JunkTest, EmptyAndUnreadableItemsAreNotOffered) {
    tree.dir("home/Library/Caches/empty");
    homeFile("Library/Caches/closed/data");
    homeFile("Library/Caches/open/data");
    ::chmod(homePath("Library/Caches/closed").c_str(), 0);
    // Root ignores mode 0, so the scan runs under an unprivileged uid and roots.uid is set to that
    // uid.
    roots.uid = unprivilegedUid();

    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        return pathsOf(scanOne("userCaches")) == std::vector<std::string>{homePath("Library/Caches/open")};
    }));
}

TEST_F(JunkTest, RootsThatCannotBeListedYieldNothing) {
    homeFile("Library/Logs", 100);  // a plain file where a folder is expected
    homeFile("Library/Caches/app/data");
    ::chmod(homePath("Library/Caches").c_str(), 0);
    roots.uid = unprivilegedUid();

    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        auto categories = CacheScanner::scan(std::set<std::string>{"userCaches", "logs"}, roots);
        return categories.size() == 2 && categories[0].items.empty() && categories[1].items.empty();
    }));
}

// The Caches root is a link. Its items are named under the link, not under the target folder.
TEST_F(JunkTest, ALinkedRootIsListedAndItsItemsKeepTheListedPath) {
    tree.fileOfSize("elsewhere/caches/app/data", 3000);
    tree.dir("home/Library");
    tree.symlink("home/Library/Caches", tree.path("elsewhere/caches"));

    EXPECT_THAT(pathsOf(scanOne("userCaches")), ElementsAre(homePath("Library/Caches/app")));
}

// The link is measured as the link itself, so its size stays below the 2000000-byte target.
TEST_F(JunkTest, ALinkItemCountsAsTheLinkNotItsTarget) {
    tree.fileOfSize("big/data", 2000000);
    std::string link = tree.symlink("home/Library/Caches/shortcut", tree.path("big"));

    CleanCategory caches = scanOne("userCaches");

    ASSERT_EQ(caches.items.size(), 1u);
    EXPECT_EQ(caches.items[0].url, link);
    EXPECT_LT(caches.items[0].size, 2000000);
}

// One link points at the item's own folder and one at its parent. The size must equal the single
// data file, so neither link adds anything.
TEST_F(JunkTest, ALinkLoopInsideAnItemIsNotFollowed) {
    std::int64_t data = FS::size(homeFile("Library/Caches/app/data", 8000));
    tree.symlink("home/Library/Caches/app/loop", homePath("Library/Caches/app"));
    tree.symlink("home/Library/Caches/app/up", "..");

    CleanCategory caches = scanOne("userCaches");

    ASSERT_EQ(caches.items.size(), 1u);
    EXPECT_EQ(caches.items[0].size, data);
}

TEST_F(JunkTest, OddNamesAreOfferedAsTheyAre) {
    // Names with a space, a newline, raw high bytes or a percent sign each still become one item.
    for (const char* name : {"with space", "line\nbreak", "bad\xff\xfe", "100%"}) homeFile(std::string("Library/Caches/") + name);

    EXPECT_EQ(scanOne("userCaches").items.size(), 4u);
}

// No Xcode folders exist, yet the category comes back, empty and selected as by default.
TEST_F(JunkTest, MissingFoldersGiveAnEmptyCategoryThatKeepsItsSelection) {
    CleanCategory xcode = scanOne("xcode");
    EXPECT_THAT(xcode.items, IsEmpty());
    EXPECT_TRUE(xcode.selected);
}

TEST_F(JunkTest, ACacheFileOfHolesIsNotOffered) {
    const std::string sparse = homeFile("Library/Caches/holes", 0);
    // Grows the empty file to 100,000,000 bytes without writing, leaving holes.
    ASSERT_EQ(::truncate(sparse.c_str(), 100 * 1000 * 1000), 0);
    struct stat st;
    ASSERT_EQ(::lstat(sparse.c_str(), &st), 0);
    // The test only holds where the holes take no blocks.
    if (st.st_blocks != 0) GTEST_SKIP() << "this file system allocates holes";
    const std::string dense = homeFile("Library/Caches/dense", 9000);

    // An item is measured by blocks on disk, so a file of holes counts as empty and is not
    // offered.
    EXPECT_THAT(pathsOf(scanOne("userCaches")), ElementsAre(dense));
}

// Each top-level entry in the Trash is one item, hidden ones included; the folder's inner file is
// not an item of its own. The category starts unselected and is marked permanent.
TEST_F(JunkTest, EachTopLevelTrashEntryIsAnItemAndTheCategoryStartsUnselected) {
    FS::trash(homeFile("Downloads/old.zip"), roots);
    FS::trash(homeFile("Downloads/.hidden"), roots);
    homeFile("Downloads/folder/inner");
    FS::trash(homePath("Downloads/folder"), roots);

    CleanCategory trash = scanOne("trash");

    EXPECT_THAT(pathsOf(trash), UnorderedElementsAre(roots.trashFiles() + "/old.zip", roots.trashFiles() + "/.hidden",
                                                     roots.trashFiles() + "/folder"));
    EXPECT_FALSE(trash.selected);
    EXPECT_TRUE(trash.permanent);
}

// Unlike caches, the Trash offers empty files, empty folders and files of holes too. Each size
// equals FS::size of the entry, and the items are sorted by size, largest first.
TEST_F(JunkTest, EveryTrashEntryIsOfferedWhateverItHoldsLargestFirst) {
    FS::trash(homeFile("Downloads/old.zip", 9000), roots);
    FS::trash(homeFile("Downloads/empty.txt", 0), roots);
    tree.dir("home/Downloads/empty folder");
    FS::trash(homePath("Downloads/empty folder"), roots);
    const std::string sparse = homeFile("Downloads/holes", 0);
    ASSERT_EQ(::truncate(sparse.c_str(), 100 * 1000 * 1000), 0);
    FS::trash(sparse, roots);

    const CleanCategory trash = scanOne("trash");

    const std::string files = roots.trashFiles();
    EXPECT_THAT(pathsOf(trash), UnorderedElementsAre(files + "/old.zip", files + "/empty.txt", files + "/empty folder",
                                                     files + "/holes"));
    for (const CleanItem& item : trash.items) EXPECT_EQ(item.size, FS::size(item.url)) << item.url;
    EXPECT_EQ(FS::size(files + "/empty folder"), 0) << "an empty folder holds nothing";
    EXPECT_TRUE(std::is_sorted(trash.items.begin(), trash.items.end(),
                               [](const CleanItem& a, const CleanItem& b) { return a.size > b.size; }));
}

TEST_F(JunkTest, ATrashThatDoesNotExistYetIsAnEmptyCategory) {
    CleanCategory trash = scanOne("trash");
    EXPECT_THAT(trash.items, IsEmpty());
    EXPECT_EQ(trash.id, "trash");
}

// measureAll returns the sizes in the order the paths were given, with 4 workers or with 1. A
// missing path still gets a result, the size FS::size gives it, and an empty list gives an empty
// result.
TEST(ParallelSizes, ResultsComeBackInTheOrderAsked) {
    TempTree tree;
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i) {
        std::string folder = "item" + std::to_string(i);
        // Folder i gets i % 5 + 1 files of 1000 * (i + 1) bytes; for example, item7 gets 3 files
        // of 8000 bytes. So sizes and file counts vary between folders.
        for (int j = 0; j <= i % 5; ++j) tree.fileOfSize(folder + "/f" + std::to_string(j), 1000 * (i + 1));
        paths.push_back(tree.path(folder));
    }
    paths.push_back(tree.path("missing"));

    std::vector<std::int64_t> expected;
    for (const auto& path : paths) expected.push_back(FS::size(path));
    auto sizes = [](const std::vector<FS::Measured>& measured) {
        std::vector<std::int64_t> out;
        for (const FS::Measured& item : measured) out.push_back(item.size);
        return out;
    };

    EXPECT_EQ(sizes(junk::measureAll(paths, 4)), expected);
    EXPECT_EQ(sizes(junk::measureAll(paths, 1)), expected);
    EXPECT_THAT(junk::measureAll({}), IsEmpty());
}

} // namespace
