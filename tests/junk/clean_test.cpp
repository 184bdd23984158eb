// What a clean removes, what it reports, and what it leaves alone.
#include <gmock/gmock.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/junk/quick_clean.h"
#include "junk_fixture.h"
#include "support/on_disk.h"
#include "support/scoped_bind_mount.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// Builds a category by hand with placeholder texts and an empty last field. This lets a test pass
// items that no scan would produce, such as protected paths.
CleanCategory category(std::string id, bool permanent, bool selected, std::vector<CleanItem> items) {
    return {std::move(id), "t", "i", "d", permanent, std::move(items), selected, {}};
}

TEST_F(JunkTest, NothingSelectedOrNothingFoundRemovesNothing) {
    std::string kept = homeFile("Library/Caches/app/data");
    // Three ways to have nothing to do: no categories at all, an unselected category that has an
    // item, and a selected category with no items.
    const std::vector<std::vector<CleanCategory>> inputs = {
        {},
        {category("userCaches", false, false, {{homePath("Library/Caches/app"), 10}})},
        {category("userCaches", false, true, {})},
    };
    for (const auto& input : inputs) {
        CleanReport report = CacheScanner::clean(input, roots);
        EXPECT_EQ(report.freed, 0);
        EXPECT_EQ(report.count, 0);
        EXPECT_THAT(report.errors, IsEmpty());
    }
    // The file under the unselected category's item survives every one of the three cleans.
    EXPECT_TRUE(exists(kept));
}

TEST_F(JunkTest, OnlyTheItemsOfSelectedCategoriesGoToTheTrash) {
    homeFile("Library/Caches/app-a/data", 5000);
    homeFile("Library/Caches/app-b", 7000);
    std::string log = homeFile("Library/Logs/app.log");
    std::string state = homeFile("Library/Saved Application State/app.savedState/w");
    std::string unrelated = homeFile("Documents/thesis.tex");
    auto categories = CacheScanner::scan(std::nullopt, roots);
    // Index 0 is userCaches and index 1 is logs, following table order. Clearing logs leaves only
    // the cache items to move.
    categories[1].selected = false;  // logs
    // The expected total uses the sizes the scan recorded for app-a and app-b, not a fresh
    // measure.
    std::int64_t expected = categories[0].items[0].size + categories[0].items[1].size;

    CleanReport report = CacheScanner::clean(categories, roots);

    EXPECT_EQ(report.count, 2);
    EXPECT_EQ(report.freed, expected);
    EXPECT_THAT(report.errors, IsEmpty());
    EXPECT_FALSE(exists(homePath("Library/Caches/app-a")));
    // A moved item keeps its name under the Trash files folder and gets a matching .trashinfo
    // record in the info folder.
    EXPECT_TRUE(exists(roots.trashFiles() + "/app-a/data"));
    EXPECT_TRUE(exists(roots.trashInfo() + "/app-b.trashinfo"));
    for (const std::string& path : {log, state, unrelated}) EXPECT_TRUE(exists(path)) << path;
}

TEST_F(JunkTest, AnItemThatVanishedAfterTheScanIsOneErrorLine) {
    homeFile("Library/Caches/gone/data");
    homeFile("Library/Caches/here/data");
    auto categories = CacheScanner::scan(std::set<std::string>{"userCaches"}, roots);
    // Removing the folder after the scan makes the clean meet an item that no longer exists.
    std::filesystem::remove_all(homePath("Library/Caches/gone"));

    CleanReport report = CacheScanner::clean(categories, roots);

    EXPECT_EQ(report.count, 1);
    ASSERT_EQ(report.errors.size(), 1u);
    // An error line is the item's name, " : ", the failure text, and the system's message for the
    // missing file.
    EXPECT_EQ(report.errors[0], "gone : Impossible de placer l'élément dans la Corbeille : Aucun fichier ou dossier de ce nom");
}

TEST_F(JunkTest, AnItemThatGrewSinceTheScanCountsItsScannedSize) {
    std::string data = homeFile("Library/Caches/app/data", 1000);
    CleanCategory caches = scanOne("userCaches");
    // This file is added after the scan. The clean still counts only the size the scan recorded,
    // not what the folder holds now.
    homeFile("Library/Caches/app/more", 900000);

    CleanReport report = CacheScanner::clean({caches}, roots);

    EXPECT_EQ(report.freed, caches.items[0].size);
}

TEST_F(JunkTest, EmptyingTheTrashDeletesTheScannedEntriesForGoodWithTheirInfos) {
    FS::trash(homeFile("Downloads/old.zip", 4000), roots);
    homeFile("Downloads/folder/a", 4000);
    homeFile("Downloads/folder/sub/b", 4000);
    FS::trash(homePath("Downloads/folder"), roots);
    CleanCategory trash = scanOne("trash");
    trash.selected = true;
    // This entry is not among the scanned items, so emptying must leave both its file and its info
    // in place.
    FS::trash(homeFile("Downloads/later.txt"), roots);  // arrives after the scan

    CleanReport report = CacheScanner::clean({trash}, roots);

    // The count is one per scanned entry: the folder counts once, however many files it holds.
    EXPECT_EQ(report.count, 2);
    EXPECT_EQ(report.freed, trash.items[0].size + trash.items[1].size);
    EXPECT_FALSE(exists(roots.trashFiles() + "/folder"));
    EXPECT_FALSE(exists(roots.trashInfo() + "/folder.trashinfo"));
    EXPECT_FALSE(exists(roots.trashFiles() + "/old.zip"));
    EXPECT_FALSE(exists(roots.trashInfo() + "/old.zip.trashinfo"));
    EXPECT_TRUE(exists(roots.trashFiles() + "/later.txt"));
    EXPECT_TRUE(exists(roots.trashInfo() + "/later.txt.trashinfo"));
}

TEST_F(JunkTest, EmptyingTheTrashDeletesEntriesThatHoldNothingToo) {
    // A zero-byte file and an empty folder are still entries. They are deleted and counted even
    // though they free nothing.
    FS::trash(homeFile("Downloads/empty.txt", 0), roots);
    tree.dir("home/Downloads/empty folder");
    FS::trash(homePath("Downloads/empty folder"), roots);
    CleanCategory trash = scanOne("trash");
    trash.selected = true;

    CleanReport report = CacheScanner::clean({trash}, roots);

    EXPECT_EQ(report.count, 2);
    EXPECT_EQ(report.freed, 0);
    EXPECT_THAT(report.errors, IsEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(roots.trashFiles()));
    EXPECT_TRUE(std::filesystem::is_empty(roots.trashInfo()));
}

TEST_F(JunkTest, AVanishedTrashEntryIsOneErrorLine) {
    FS::trash(homeFile("Downloads/old.zip"), roots);
    CleanCategory trash = scanOne("trash");
    trash.selected = true;
    ::unlink((roots.trashFiles() + "/old.zip").c_str());

    CleanReport report = CacheScanner::clean({trash}, roots);

    // The vanished entry is not counted and yields exactly one error line.
    EXPECT_EQ(report.count, 0);
    EXPECT_THAT(report.errors, ElementsAre("old.zip : Impossible de supprimer l'élément : Aucun fichier ou dossier de ce nom"));
}

// The clean acts on the objects the scan found: one whose name another object took since (a
// copy of it, or a link to another user's file) stays, and the newcomer is neither moved nor
// deleted.
TEST_F(JunkTest, AnItemWhoseNameAnotherObjectTookSinceTheScanStaysWithItsReason) {
    // Each case pairs a category with a kind of newcomer and the text expected between the item's
    // name and the shared reason.
    struct Case {
        const char* situation;
        const char* category;
        bool link;            // the newcomer: a link to the other user's file, else a copy of the item
        const char* failure;  // between the item's name and the reason
    };
    const Case cases[] = {
        {"a cache replaced by a copy", "userCaches", false, " : "},
        {"a cache replaced by a link", "userCaches", true, " : "},
        {"a Trash entry replaced by a copy", "trash", false, " : Impossible de supprimer l'élément : "},
        {"a Trash entry replaced by a link", "trash", true, " : Impossible de supprimer l'élément : "},
    };
    const std::string victim = tree.file("victim/thesis.tex", "thesis");
    // nodeIdAt gives the identity of the object at a path. Comparing it before and after the clean
    // shows the newcomer was neither moved nor replaced.
    const auto idOf = platform::nodeIdAt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        std::filesystem::remove_all(roots.trashDir);
        std::filesystem::remove_all(homePath("Library/Caches"));
        homeFile("Library/Caches/app/data");
        std::string item = homePath("Library/Caches/app");
        if (std::string(c.category) == "trash") {
            FS::trash(item, roots);
            item = roots.trashFiles() + "/app";
        }
        CleanCategory scanned = scanOne(c.category);
        scanned.selected = true;
        ASSERT_EQ(pathsOf(scanned), std::vector<std::string>{item});
        // Renaming moves the scanned object away, so the next step can put a different object
        // under its exact name.
        std::filesystem::rename(item, tree.path("app-away"));
        if (c.link) std::filesystem::create_symlink(victim, item);
        else std::filesystem::copy(tree.path("app-away"), item, std::filesystem::copy_options::recursive);
        // Recorded before the clean so the checks below can tell the newcomer apart from anything
        // else at the same path.
        const platform::NodeId newcomer = idOf(item);

        CleanReport report = CacheScanner::clean({scanned}, roots);

        EXPECT_EQ(report.count, 0);
        EXPECT_THAT(report.errors,
                    ElementsAre(std::string("app") + c.failure + "Un autre élément a pris sa place depuis qu'il a été trouvé"));
        EXPECT_EQ(idOf(item), newcomer);
        const std::string trashed = roots.trashFiles() + "/app";
        // In the Trash cases this is the item's own path. Either nothing sits under the name in
        // the Trash, or what sits there is still the newcomer.
        EXPECT_TRUE(!exists(trashed) || idOf(trashed) == newcomer);
        std::ifstream kept(victim);
        // The other user's file keeps its content, so following a link to it changed nothing.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "thesis");
        std::filesystem::remove_all(tree.path("app-away"));
    }
}

TEST_F(JunkTest, DeletingForGoodIsRefusedOutsideTheTrashAndSilentOnProtectedPlaces) {
    std::string outside = homeFile("Documents/keep.txt");
    // A forged Trash category lists a protected system folder and a file outside the Trash, to
    // check that deleting for good is limited to Trash entries.
    CleanCategory forged = category("trash", true, true, {{"/usr", 100}, {outside, 200}});

    CleanReport report = CacheScanner::clean({forged}, roots);

    // Only the file outside the Trash yields an error line. The protected /usr is refused without
    // any line, and neither item is counted.
    EXPECT_EQ(report.count, 0);
    EXPECT_THAT(report.errors,
                ElementsAre("keep.txt : Suppression définitive refusée hors de la Corbeille : " + outside));
    EXPECT_TRUE(exists(outside));
}

TEST_F(JunkTest, AProtectedItemToMoveIsRefusedWithItsPath) {
    // Both a system folder and the home folder itself are refused as items to move, and each error
    // line ends with the full path.
    CleanCategory forged = category("userCaches", false, true, {{"/usr/bin", 100}, {roots.home, 100}});

    CleanReport report = CacheScanner::clean({forged}, roots);

    EXPECT_EQ(report.count, 0);
    EXPECT_THAT(report.errors, ElementsAre("bin : Emplacement protégé : /usr/bin",
                                           "home : Emplacement protégé : " + roots.home));
}

TEST_F(JunkTest, ALinkItemIsMovedAloneAndItsTargetStays) {
    std::string target = tree.fileOfSize("big/data", 200000);
    // A link inside Caches points to a folder holding 200000 bytes elsewhere, outside the caches.
    tree.symlink("home/Library/Caches/shortcut", tree.path("big"));
    CleanCategory caches = scanOne("userCaches");

    CleanReport report = CacheScanner::clean({caches}, roots);

    EXPECT_EQ(report.count, 1);
    // The freed figure is the scanned size of the link item itself.
    EXPECT_EQ(report.freed, caches.items[0].size);
    EXPECT_TRUE(exists(target));
    struct stat st;
    // lstat shows the Trash holds the link itself rather than the folder it points to.
    ASSERT_EQ(::lstat((roots.trashFiles() + "/shortcut").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(JunkTest, OddNamesReachTheTrashIntact) {
    // The names include a line break, bytes that are not valid text, and a percent sign.
    const std::string names[] = {"line\nbreak", "bad\xff\xfe", "été 100%"};
    for (const auto& name : names) homeFile("Library/Caches/" + name);

    CleanReport report = CacheScanner::clean({scanOne("userCaches")}, roots);

    EXPECT_EQ(report.count, 3);
    for (const auto& name : names) EXPECT_TRUE(exists(roots.trashFiles() + "/" + name));
}

TEST_F(JunkTest, FreedBytesSaturateInsteadOfOverflowing) {
    homeFile("Library/Caches/a");
    homeFile("Library/Caches/b");
    CleanCategory caches = scanOne("userCaches");
    // Two sizes each near INT64_MAX would overflow when added, so the freed total must stop at
    // INT64_MAX.
    for (CleanItem& item : caches.items) item.size = INT64_MAX - 10;

    CleanReport report = CacheScanner::clean({caches}, roots);

    EXPECT_EQ(report.count, 2);
    EXPECT_EQ(report.freed, INT64_MAX);
}

TEST_F(JunkTest, QuickCleanListsCachesThenLogs) {
    homeFile("Library/Logs/huge.log", 90000);
    homeFile("Library/Caches/small", 3000);
    homeFile("Library/Developer/Xcode/DerivedData/Proj/x", 3000);

    // junkItems lists caches before logs, whatever their sizes, and leaves out other categories
    // such as Xcode data.
    std::vector<CleanItem> items = QuickClean::junkItems(roots);

    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].url, homePath("Library/Caches/small"));
    EXPECT_EQ(items[1].url, homePath("Library/Logs/huge.log"));
}

TEST_F(JunkTest, QuickCleanMovesCachesAndLogsOnly) {
    homeFile("Library/Logs/app.log");
    homeFile("Library/Caches/app/data");
    std::string derived = homeFile("Library/Developer/Xcode/DerivedData/Proj/x");
    std::string state = homeFile("Library/Saved Application State/app.savedState/w");
    std::int64_t expected = 0;
    // The expected total is taken from junkItems before the run moves anything.
    for (const CleanItem& item : QuickClean::junkItems(roots)) expected += item.size;

    CleanReport report = QuickClean::run(roots);

    EXPECT_EQ(report.count, 2);
    EXPECT_EQ(report.freed, expected);
    EXPECT_TRUE(exists(roots.trashFiles() + "/app.log"));
    EXPECT_TRUE(exists(roots.trashFiles() + "/app"));
    EXPECT_TRUE(exists(derived));
    EXPECT_TRUE(exists(state));
    // After the run, nothing remains for the quick clean to offer.
    EXPECT_THAT(QuickClean::junkItems(roots), IsEmpty());
}

TEST_F(JunkTest, FreedBytesCountDataOnlyWhenItsLastLinkGoes) {
    struct Case {
        const char* situation;
        std::vector<std::string> categories;                     // cleaned together
        std::vector<std::string> files;                          // below home, 20 KB each
        std::vector<std::pair<std::string, std::string>> links;  // new name, existing name
        std::vector<std::string> freedFiles;                     // whose data the clean frees
    };
    const std::string trash = ".local/share/Trash/files/";
    // Data counts as freed only when the clean removes its last hard link. A file with another
    // name left outside the cleaned items frees nothing, and two cleaned names for one file's data
    // count it once, whatever order the categories come in.
    const Case cases[] = {
        {"a cache holding a file linked outside the caches", {"userCaches"},
         {"Library/Caches/app/own", "Library/Caches/app/shared"},
         {{"Documents/shared", "Library/Caches/app/shared"}},
         {"Library/Caches/app/own"}},
        {"two caches holding one file's data", {"userCaches"},
         {"Library/Caches/one/data"},
         {{"Library/Caches/two/data", "Library/Caches/one/data"}},
         {"Library/Caches/one/data"}},
        {"a Trash entry linked to a file outside the Trash", {"trash"},
         {trash + "alone", trash + "linked"},
         {{"Documents/copy", trash + "linked"}},
         {trash + "alone"}},
        {"two Trash entries holding one file's data", {"trash"},
         {trash + "first"},
         {{trash + "second", trash + "first"}},
         {trash + "first"}},
        {"a cache and a Trash entry holding one file's data, cleaned together", {"userCaches", "trash"},
         {"Library/Caches/blob"},
         {{trash + "blob-old", "Library/Caches/blob"}},
         {"Library/Caches/blob"}},
        {"the same, the Trash entry taken first", {"trash", "userCaches"},
         {"Library/Caches/blob"},
         {{trash + "blob-old", "Library/Caches/blob"}},
         {"Library/Caches/blob"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        std::filesystem::remove_all(tree.path("home"));
        tree.dir("home/" + trash);
        for (const std::string& file : c.files) homeFile(file, 20000);
        for (const auto& [name, existing] : c.links) {
            tree.dir("home/" + name.substr(0, name.rfind('/')));
            // Gives the existing file a second hard-linked name, so both names share one file's
            // data.
            ASSERT_EQ(::link(homePath(existing).c_str(), homePath(name).c_str()), 0);
        }
        std::int64_t expected = 0;
        // onDisk gives the bytes a file takes on disk, which is the unit the freed total is
        // compared in.
        for (const std::string& file : c.freedFiles) expected += onDisk(homePath(file));
        std::vector<CleanCategory> found;
        std::int64_t items = 0;
        for (const std::string& id : c.categories) {
            found.push_back(scanOne(id));
            found.back().selected = true;
            // Every scanned item is expected to be cleaned without error, so the count is the sum
            // of all the items.
            items += std::int64_t(found.back().items.size());
        }

        CleanReport report = CacheScanner::clean(found, roots);

        EXPECT_THAT(report.errors, IsEmpty());
        EXPECT_EQ(report.count, items);
        EXPECT_EQ(report.freed, expected);
    }
}

// A folder of another mount inside a cache, as `mount --bind` leaves it.
TEST_F(JunkTest, AMountedFolderInsideACacheOrATrashEntryStaysWithEverythingInIt) {
    const std::string kept = tree.file("elsewhere/kept", "keep");
    homeFile("Library/Caches/app/data", 5000);
    tree.dir("home/Library/Caches/app/mnt");
    const std::string plain = homeFile(".local/share/Trash/files/old/plain", 7000);
    const std::int64_t plainSize = onDisk(plain);
    tree.dir("home/.local/share/Trash/files/old/mnt");
    ScopedBindMount cacheMount(tree.path("elsewhere"), homePath("Library/Caches/app/mnt"));
    // The test is skipped when the bind mount cannot be made. Once the first mount works, the
    // second must work too.
    if (!cacheMount.failure().empty()) GTEST_SKIP() << cacheMount.failure();
    ScopedBindMount trashMount(tree.path("elsewhere"), homePath(".local/share/Trash/files/old/mnt"));
    ASSERT_EQ(trashMount.failure(), "");

    CleanCategory caches = scanOne("userCaches");
    ASSERT_EQ(caches.items.size(), 1u);
    // The scanned size covers only the cache's own data; the mounted folder's content is not
    // counted.
    EXPECT_EQ(caches.items[0].size, onDisk(homePath("Library/Caches/app/data"))) << "the mounted folder is not counted";
    // The quick clean refuses to move an item with a volume mounted inside it, and reports why.
    CleanReport moved = QuickClean::run(roots);
    EXPECT_EQ(moved.count, 0);
    EXPECT_THAT(moved.errors, ElementsAre("app : Un volume est monté dans l'élément : il reste en place"));
    EXPECT_TRUE(exists(homePath("Library/Caches/app/mnt/kept")));

    CleanCategory trash = scanOne("trash");
    ASSERT_EQ(trash.items.size(), 1u);
    EXPECT_EQ(trash.items[0].size, plainSize);
    trash.selected = true;
    CleanReport emptied = CacheScanner::clean({trash}, roots);
    EXPECT_THAT(emptied.errors,
                ElementsAre("old : Impossible de supprimer l'élément : Un volume y est monté : il est laissé en place"));
    // The plain file inside the entry is still deleted and counted, while the folder holding the
    // mount stays in place.
    EXPECT_EQ(emptied.freed, plainSize);
    EXPECT_FALSE(exists(plain));
    EXPECT_TRUE(exists(homePath(".local/share/Trash/files/old/mnt/kept")));
    EXPECT_TRUE(exists(kept));
}

} // namespace
