// Junk roots and a Trash that lead elsewhere through links, and the user's own Trash folders met
// inside a junk root.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "core/junk/quick_clean.h"
#include "junk_fixture.h"
#include "support/scoped_tmpfs.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Reads the whole file as bytes. A path that cannot be opened gives an empty string, because the
// stream iterator starts at its end.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of the fake machine stands in for a system folder.
struct LinkedJunkTest : JunkTest {
    std::string system = tree.dir("system");
    // The tree's system folder becomes the only protected place, so anything reached through a
    // link into it counts as protected.
    LinkedJunkTest() { roots.protectedPlaces = {system}; }
};

// Caches is a link into the protected folder and Logs is a link to an ordinary folder. Only the
// log may move, so the count is 1.
TEST_F(LinkedJunkTest, ARootLinkedIntoAProtectedFolderMovesNothingWhileOneLinkedToADiskStillCleans) {
    tree.fileOfSize("system/share/x/sub/part", 9000);
    tree.fileOfSize("system/share/x/top.txt", 5000);
    tree.fileOfSize("disk/logs/app.log", 3000);
    tree.dir("home/Library");
    tree.symlink("home/Library/Caches", tree.path("system/share/x"));
    tree.symlink("home/Library/Logs", tree.path("disk/logs"));

    CleanReport report = QuickClean::run(roots);

    EXPECT_EQ(report.count, 1);
    // Each top-level entry of the protected root gets its own error, named by its path through the
    // home link rather than the target's path. ElementsAre fixes the order: sub (9000 bytes)
    // before top.txt (5000).
    EXPECT_THAT(report.errors, ElementsAre("sub : Emplacement protégé : " + homePath("Library/Caches/sub"),
                                           "top.txt : Emplacement protégé : " + homePath("Library/Caches/top.txt")));
    EXPECT_TRUE(exists(tree.path("system/share/x/sub/part")));
    EXPECT_TRUE(exists(tree.path("system/share/x/top.txt")));
    EXPECT_FALSE(exists(tree.path("disk/logs/app.log")));
    // The cleaned log is moved into the Trash's files folder, not deleted.
    EXPECT_TRUE(exists(roots.trashFiles() + "/app.log"));
}

TEST_F(LinkedJunkTest, ATrashLeadingIntoAnotherFolderIsNeitherOfferedNorEmptied) {
    struct Case {
        const char* situation;
        const char* linkAt;  // below the Trash folder, or "" for the Trash folder itself
        const char* target;
    };
    const Case cases[] = {
        {"files/ linked to an ordinary folder", "files", "disk/z"},
        {"files/ linked into the system", "files", "system/share/z"},
        {"info/ linked into the system", "info", "system/share/w"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // remove_all does not follow links, so this clears the previous case's link without
        // touching its target.
        std::filesystem::remove_all(roots.trashDir);
        tree.dir("home/.local/share/Trash/files");
        tree.dir("home/.local/share/Trash/info");
        const std::string kept = tree.file(std::string(c.target) + "/important.conf", "keep");
        // Drops the real folder just made so a link can take its name.
        std::filesystem::remove(roots.trashDir + "/" + c.linkAt);
        tree.symlink("home/.local/share/Trash/" + std::string(c.linkAt), tree.path(c.target));

        // The scan offers nothing from a Trash reached through a link.
        EXPECT_THAT(scanOne("trash").items, IsEmpty());
        // A category is built by hand with one item whose path runs through the linked folder, so
        // clean itself is checked even though the scan offered nothing.
        CleanCategory forged{"trash", "t", "i", "d", true, {{roots.trashFiles() + "/important.conf", 10}}, true, {}};
        CleanReport report = CacheScanner::clean({forged}, roots);

        EXPECT_EQ(report.count, 0);
        EXPECT_EQ(readText(kept), "keep");
    }
}

// The whole Trash is a link into the protected folder. The scan still offers its entry, but clean
// neither moves it nor reports an error, unlike the protected Caches case above.
TEST_F(LinkedJunkTest, AnEntryOfATrashThatLivesInAProtectedFolderIsLeftSilently) {
    tree.file("system/Trash/files/important.conf", "keep");
    tree.dir("system/Trash/info");
    tree.dir("home/.local/share");
    tree.symlink("home/.local/share/Trash", tree.path("system/Trash"));
    CleanCategory trash = scanOne("trash");
    // A scanned Trash category starts unselected, so it is selected here to make clean consider
    // it.
    trash.selected = true;
    ASSERT_EQ(trash.items.size(), 1u);

    CleanReport report = CacheScanner::clean({trash}, roots);

    EXPECT_EQ(report.count, 0);
    EXPECT_THAT(report.errors, IsEmpty());
    EXPECT_EQ(readText(tree.path("system/Trash/files/important.conf")), "keep");
}

// The caches live on a volume of their own, whose top is the caches folder.
struct CachesVolumeTest : JunkTest {
    // Mounts a 4 MiB (4 << 20 = 4194304 bytes) volume over the caches folder. Without root the
    // mount fails and the test skips.
    ScopedTmpfs volume{tree.dir("home/Library/Caches"), 4 << 20};
    std::string uid = std::to_string(roots.uid);
};

TEST_F(CachesVolumeTest, TheUsersVolumeTrashFoldersAreNeverOffered) {
    if (!volume.mounted()) GTEST_SKIP() << "mounting a volume needs root";
    struct Case {
        const char* situation;
        std::function<void()> prepare;
        std::string trashFolder;  // below the caches folder
    };
    const Case cases[] = {
        {"a .Trash-UID left by an earlier move", [] {}, ".Trash-" + uid},
        {"the user's folder of a shared .Trash",
         [&] {
             tree.dir("home/Library/Caches/.Trash");
             ::chmod(homePath("Library/Caches/.Trash").c_str(), 01777);
         },
         ".Trash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // Both possible trash folders are cleared so each case starts with neither.
        std::filesystem::remove_all(homePath("Library/Caches/.Trash"));
        std::filesystem::remove_all(homePath("Library/Caches/.Trash-" + uid));
        c.prepare();
        homeFile("Library/Caches/old/data");
        // The first run moves old into the volume's own trash folder, which therefore lies inside
        // the caches root.
        ASSERT_EQ(QuickClean::run(roots).count, 1);
        ASSERT_TRUE(exists(homePath("Library/Caches/" + c.trashFolder)));
        homeFile("Library/Caches/new/data");

        // The next scan must offer only new, never the trash folder the first run left in the same
        // root.
        EXPECT_THAT(pathsOf(scanOne("userCaches")), ElementsAre(homePath("Library/Caches/new")));
        CleanReport again = QuickClean::run(roots);
        EXPECT_EQ(again.count, 1);
        // The second run also moves its one item with no error, so it does not trip over the trash
        // folder either.
        EXPECT_THAT(again.errors, IsEmpty());
    }
}

} // namespace
