/*
 * Exercises DuplicatesModel on the DownloadsFixture home: scan runs the search in the background
 * and settle waits for its result, after which groups list identical files oldest first and every
 * file but the kept one starts selected. toggle refuses any tick that would leave a group with no
 * unselected copy, and trashSelected moves the selection through the services' Trash, rechecks
 * each file against what the search found, prunes the groups and fills a report.
 * SearchUntilStopped swaps in a search that only waits for its stop check, to test cancelling. The
 * ownership tests chown the films and set roots.uid so the model treats one uid as the running
 * user.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "duplicates/downloads_fixture.h"
#include "core/files/path_names.h"
#include "models/duplicates/duplicates_model.h"
#include "support/path_exists.h"

namespace {

using Selection = DuplicatesModel::Selection;
using Paths = std::vector<std::vector<std::string>>;

// Throws rather than returning nothing, so a file missing from every group fails the test at once.
// Tests that keep a group across later calls copy it.
const DuplicateGroup& groupHolding(const DuplicatesModel& model, const std::string& url) {
    for (const DuplicateGroup& group : model.groups())
        for (const FileEntry& file : group.files)
            if (file.url == url) return group;
    throw std::runtime_error("no group holds " + url);
}

struct DuplicatesModelTest : ::testing::Test, DownloadsFixture {
    // With the 100 Ko threshold: the three 300,000-byte films and the two 150,000-byte photos,
    // each set oldest first; notes.pdf has no twin and the 50,000-byte pair is under the
    // threshold.
    Paths found() const { return Paths{{film, filmCopy, filmOld}, {photo, photoCopy}}; }
};

// A search that finds nothing and runs until it is told to stop (half a minute at most, so that
// a search never stopped fails the test instead of hanging it).
struct SearchUntilStopped {
    // Atomic because the search lambda runs on a background thread while the test thread reads
    // both counters.
    std::atomic<int> started = 0, stopped = 0;

    // Matches DuplicateFinder::scan's signature but ignores the folder, threshold, progress
    // callback and roots; it only polls the stop check about once a millisecond.
    std::function<decltype(DuplicateFinder::scan)> function() {
        return [this](const std::string&, std::int64_t, const std::function<void(const std::string&)>&,
                      const SystemRoots&, const finders::StopCheck& stop, const DuplicateFinder::LeftOutReport&) {
            ++started;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < giveUp) {
                if (stop()) {
                    ++stopped;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return std::vector<DuplicateGroup>{};
        };
    }
    // Waits until `count` searches have started.
    bool waitForStarted(int count) const {
        // About 30,000 one-millisecond waits, so roughly half a minute before giving up; true only
        // when exactly `count` searches have started.
        for (int i = 0; i < 30'000 && started < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return started == count;
    }
};

// A fresh model points at Downloads below the home, has a 1000 KB threshold and holds no result,
// selection, report or status.
TEST_F(DuplicatesModelTest, StartsOnTheDownloadsFolderWithTheOneMegabyteThreshold) {
    DuplicatesModel model(services());
    EXPECT_EQ(model.root(), home.root() + "/Downloads");
    EXPECT_EQ(model.minSizeKB(), 1000);
    EXPECT_TRUE(model.groups().empty());
    EXPECT_TRUE(model.selection().empty());
    EXPECT_FALSE(model.scanning());
    EXPECT_TRUE(model.status().isEmpty());
    EXPECT_FALSE(model.report());
    EXPECT_FALSE(model.hasScanned());
    EXPECT_EQ(model.totalWasted(), 0);
    EXPECT_EQ(model.selectedSize(), 0);

    // With an empty home the root is empty too.
    DuplicatesModel::Services homeless;
    homeless.roots = SystemRoots::forHome("");
    EXPECT_EQ(DuplicatesModel(homeless).root(), "");
}

TEST_F(DuplicatesModelTest, SearchFindsTheGroupsOldestFirstAndSelectsEveryCopyButTheFirst) {
    DuplicatesModel model(services());
    model.setMinSizeKB(100);
    std::vector<std::string> order;
    // Records the order in which the four signals fire, to check the sequence a finished search
    // publishes.
    for (auto [signal, name] : {std::pair{&DuplicatesModel::groupsChanged, "groups"},
                                {&DuplicatesModel::scanningChanged, "scanning"},
                                {&DuplicatesModel::hasScannedChanged, "hasScanned"},
                                {&DuplicatesModel::selectionChanged, "selection"}})
        QObject::connect(&model, signal, [&order, name = std::string(name)] { order.push_back(name); });

    model.scan();
    EXPECT_TRUE(model.scanning());
    // scan reports scanning before any background work, so the flag and its signal are visible
    // immediately.
    EXPECT_EQ(order, std::vector<std::string>{"scanning"});
    settle();

    EXPECT_EQ(paths(model.groups()), found());
    // On completion the groups come first, then scanning turns off, then hasScanned, and the
    // default selection is published last.
    EXPECT_EQ(order, (std::vector<std::string>{"scanning", "groups", "scanning", "hasScanned", "selection"}));
    EXPECT_FALSE(model.scanning());
    EXPECT_TRUE(model.hasScanned());
    EXPECT_EQ(model.status(), QString::fromUtf8("Inventaire des fichiers…"));
    // The default selection is every file after the oldest in each group.
    EXPECT_EQ(model.selection(), (Selection{filmCopy, filmOld, photoCopy}));
    const std::int64_t filmSize = allocatedSize(film), photoSize = allocatedSize(photo);
    // Waste is the size of every file beyond one per group: the film group's three files give 2 ×
    // filmSize, the photo pair one photoSize. Sizes are allocated blocks, so allocatedSize is used
    // rather than the byte counts written.
    EXPECT_EQ(model.totalWasted(), 2 * filmSize + photoSize);
    EXPECT_EQ(model.selectedSize(), 2 * filmSize + photoSize);
}

TEST_F(DuplicatesModelTest, ThresholdIsCountedInThousandsOfBytes) {
    struct Case { qint64 minSizeKB; std::size_t groups; };
    // The threshold counts thousands of bytes: 10 lets the 50,000-byte pair in (3 groups), 100
    // keeps films and photos, 200 keeps only the 300,000-byte films, and 1000 excludes all.
    for (const Case& c : {Case{10, 3}, Case{100, 2}, Case{200, 1}, Case{1000, 0}}) {
        DuplicatesModel model(services());
        model.setMinSizeKB(c.minSizeKB);
        model.scan();
        settle();
        EXPECT_EQ(model.groups().size(), c.groups) << c.minSizeKB;
    }
}

TEST_F(DuplicatesModelTest, AFolderWithoutCopiesOrMissingEndsWithNoGroup) {
    // Both an empty folder and a path that does not exist end as a finished search with no group
    // and no selection.
    for (const std::string& root : {home.dir("Empty"), home.path("Missing")}) {
        DuplicatesModel model(services());
        model.setRoot(root);
        model.scan();
        settle();
        EXPECT_TRUE(model.hasScanned()) << root;
        EXPECT_FALSE(model.scanning()) << root;
        EXPECT_TRUE(model.groups().empty()) << root;
        EXPECT_TRUE(model.selection().empty()) << root;
    }
}

TEST_F(DuplicatesModelTest, ANewSearchClearsTheReportAndSelectionAtOnceAndKeepsTheLastStatus) {
    DuplicatesModel model(services());
    searchDone(model);
    // Trashing first produces a report, and selectCopies refills the selection, so the next scan
    // has something visible to clear.
    model.trashSelected();
    ASSERT_TRUE(model.report());
    model.selectCopies();

    // Checked before settle: scan drops the report and selection at once, while the status still
    // shows the previous search's text.
    model.scan();
    EXPECT_FALSE(model.report());
    EXPECT_TRUE(model.selection().empty());
    EXPECT_EQ(model.status(), QString::fromUtf8("Inventaire des fichiers…"));
    settle();
}

// The first search is superseded before it publishes. The counter is connected after both scans,
// so it sees only the second search's result, which is empty because the Copies folder holds one
// film.
TEST_F(DuplicatesModelTest, OnlyTheLatestSearchPublishes) {
    DuplicatesModel model(services());
    model.setMinSizeKB(100);
    model.scan();
    model.setRoot(home.root() + "/Downloads/Copies");
    model.scan();
    int results = 0;
    QObject::connect(&model, &DuplicatesModel::groupsChanged, [&] { ++results; });
    settle();
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(model.groups().empty());
    EXPECT_FALSE(model.scanning());
}

// Two stops are expected: the first search when the second scan supersedes it, and the second when
// the model is destroyed. waitForIdle ensures both background runs have returned before counting.
TEST_F(DuplicatesModelTest, ANewSearchOrLeavingThePageStopsTheRunningSearch) {
    SearchUntilStopped search;
    DuplicatesModel::Services s = services();
    s.search = search.function();
    auto model = std::make_unique<DuplicatesModel>(s);
    model->scan();
    ASSERT_TRUE(search.waitForStarted(1));

    model->scan();
    ASSERT_TRUE(search.waitForStarted(2));
    model.reset();   // the page goes, as when the user picks another module
    Background::waitForIdle();
    EXPECT_EQ(search.stopped, 2);
}

TEST_F(DuplicatesModelTest, QuittingStopsTheRunningSearch) {
    // The threadsafe style reruns the test binary for the child, which matters once background
    // threads exist. Exit codes tell failures apart: 4 means the search never started, 3 comes
    // from shutdown while the search still runs, 5 means it ended without seeing the stop.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SearchUntilStopped search;
            DuplicatesModel::Services s = services();
            s.search = search.function();
            DuplicatesModel model(s);
            model.scan();
            if (!search.waitForStarted(1)) std::exit(4);
            Background::shutdown(3, 60'000);   // ends the process with 3 if the search still runs
            const int code = search.stopped == 1 ? 0 : 5;
            // The child made a fixture of its own, which std::exit leaves behind.
            std::filesystem::remove_all(home.root());
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

// Each step's result follows the rule that a group keeps one unselected file. Pair: the photo is
// refused while its copy is ticked, the copy is unticked, the photo is then accepted, and the copy
// is refused. Films: film is refused, filmOld unticked, film accepted, filmOld refused because
// film and filmCopy are ticked.
TEST_F(DuplicatesModelTest, TheLastUnselectedCopyOfAGroupCannotBeSelected) {
    DuplicatesModel model(services());
    searchDone(model);
    const DuplicateGroup pair = groupHolding(model, photo);
    const DuplicateGroup three = groupHolding(model, film);

    struct Step { std::string url; const DuplicateGroup* group; bool selectedAfter; };
    const std::vector<Step> steps = {
        // A pair: the kept first file cannot join its copy; once the copy is out, it can.
        {photo, &pair, false},
        {photoCopy, &pair, false},
        {photo, &pair, true},
        {photoCopy, &pair, false},
        // Three files with only the first unselected: refused until another copy is unticked.
        {film, &three, false},
        {filmOld, &three, false},
        {film, &three, true},
        {filmOld, &three, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        model.toggle(steps[i].url, *steps[i].group);
        EXPECT_EQ(model.isSelected(steps[i].url), steps[i].selectedAfter) << "step " << i;
    }
    EXPECT_EQ(model.selection(), (Selection{photo, film, filmCopy}));

    // A one-file group not listed by the model: ticking its only file would leave nothing
    // unselected, so it is refused.
    DuplicateGroup alone{"solo", 10, {FileEntry{home.path("x"), 10, std::nullopt}}};
    model.toggle(alone.files[0].url, alone);
    EXPECT_FALSE(model.isSelected(alone.files[0].url));
}

TEST_F(DuplicatesModelTest, KeepOriginalsAndDeselectAllReplaceTheSelection) {
    DuplicatesModel model(services());
    searchDone(model);
    model.toggle(photoCopy, groupHolding(model, photo));
    model.toggle(photo, groupHolding(model, photo));
    model.toggle(filmOld, groupHolding(model, film));
    int sizeChanges = 0;
    QObject::connect(&model, &DuplicatesModel::selectedSizeChanged, [&] { ++sizeChanges; });

    // selectCopies restores the post-search default whatever was toggled, and each replacement
    // fires selectedSizeChanged exactly once.
    model.selectCopies();
    EXPECT_EQ(model.selection(), (Selection{filmCopy, filmOld, photoCopy}));
    EXPECT_EQ(sizeChanges, 1);

    model.clearSelection();
    EXPECT_TRUE(model.selection().empty());
    EXPECT_EQ(model.selectedSize(), 0);
    EXPECT_EQ(sizeChanges, 2);
}

TEST_F(DuplicatesModelTest, MovingCopiesTrashesThemAndPrunesTheGroups) {
    DuplicatesModel model(services());
    searchDone(model);
    // Unticking filmOld leaves the film group two files after the move, so it survives while the
    // photo group drops to one.
    model.toggle(filmOld, groupHolding(model, film));
    const std::string groupID = groupHolding(model, film).id;

    model.trashSelected();

    ASSERT_TRUE(model.report());
    EXPECT_EQ(model.report()->count, 2);
    // Freed bytes are the two moved files, filmCopy and photoCopy, measured as allocated blocks.
    EXPECT_EQ(model.report()->freed, allocatedSize(film) + allocatedSize(photo));
    EXPECT_TRUE(model.report()->errors.empty());
    EXPECT_EQ(trashed(), (std::vector<std::string>{"film (1).mp4", "photo.jpg"}));
    EXPECT_FALSE(exists(filmCopy));
    EXPECT_FALSE(exists(photoCopy));
    EXPECT_TRUE(exists(photo));
    // The photo group is down to one file and goes; the film group keeps its identity and order.
    EXPECT_EQ(paths(model.groups()), (Paths{{film, filmOld}}));
    // The surviving film group keeps the id it had before the move.
    EXPECT_EQ(model.groups()[0].id, groupID);
    EXPECT_TRUE(model.selection().empty());
    // Waste is recomputed from the pruned groups: one extra film.
    EXPECT_EQ(model.totalWasted(), allocatedSize(film));
}

// Hard links make a second name for the song and for filmCopy. The film group lists four names but
// three distinct data, and the song pair shares one datum, so it wastes nothing and total waste is
// unchanged.
TEST_F(DuplicatesModelTest, HardLinksCountTheirDataOnceInWasteAndFreedBytes) {
    const std::string song = write("Downloads/song.flac", 400'000, 's', 1'000);
    home.dir("Downloads/Links");
    const std::string songLink = home.path("Downloads/Links/song.flac");
    const std::string filmLink = home.path("Downloads/Links/film.mp4");
    ASSERT_EQ(::link(song.c_str(), songLink.c_str()), 0);
    ASSERT_EQ(::link(filmCopy.c_str(), filmLink.c_str()), 0);
    const std::int64_t filmSize = allocatedSize(film), photoSize = allocatedSize(photo);
    DuplicatesModel model(services());
    searchDone(model);
    ASSERT_EQ(groupHolding(model, film).files.size(), 4u);
    ASSERT_EQ(groupHolding(model, song).files.size(), 2u);
    EXPECT_EQ(groupHolding(model, song).wastedBytes(), 0);
    EXPECT_EQ(model.totalWasted(), 2 * filmSize + photoSize) << "the film has three data under four names";

    model.selectCopies();  // both links of the film copy, the old film, the photo copy, one link of the song
    // The figure shown before moving counts each datum once and skips data still reachable through
    // an unselected name.
    EXPECT_EQ(model.selectedSize(), 2 * filmSize + photoSize)
        << "the two links of the film copy count its data once; the song's unselected link keeps its data";
    const qint64 promised = model.selectedSize();
    model.trashSelected();

    ASSERT_TRUE(model.report());
    EXPECT_TRUE(model.report()->errors.empty());
    // Five names move: filmCopy and its link, filmOld, photoCopy and one name of the song.
    EXPECT_EQ(model.report()->count, 5);
    EXPECT_EQ(model.report()->freed, 2 * filmSize + photoSize) << "the song's other link still holds its data";
    EXPECT_EQ(model.report()->freed, promised) << "the delete button's figure is what the move frees";
    EXPECT_NE(exists(song), exists(songLink)) << "one link of the song moved, the other stayed";
}

// Trashing the oldest film leaves filmCopy first in its group, so it becomes the kept file; the
// photo group is untouched.
TEST_F(DuplicatesModelTest, MovingTheFirstFileMakesTheNextOneTheOriginal) {
    DuplicatesModel model(services());
    searchDone(model);
    const DuplicateGroup three = groupHolding(model, film);
    model.clearSelection();
    model.toggle(film, three);

    model.trashSelected();

    EXPECT_EQ(paths(model.groups()), (Paths{{filmCopy, filmOld}, {photo, photoCopy}}));
    EXPECT_EQ(model.report()->count, 1);
}

// Only filmOld is selected, while filmCopy and photoCopy vanish outside the model. filmOld moves
// because film stays, then both groups are down to one file and are dropped.
TEST_F(DuplicatesModelTest, FilesDeletedElsewhereLeaveTheirGroupsAtTheNextMove) {
    DuplicatesModel model(services());
    searchDone(model);
    model.clearSelection();
    model.toggle(filmOld, groupHolding(model, film));
    ::unlink(filmCopy.c_str());
    ::unlink(photoCopy.c_str());

    model.trashSelected();

    EXPECT_EQ(model.report()->count, 1);
    EXPECT_EQ(paths(model.groups()), Paths{});
}

// The Trash throws EBUSY for filmCopy only: filmOld and photoCopy still move, the error gives the
// file's name and message, and filmCopy stays beside the kept film.
TEST_F(DuplicatesModelTest, AFileThatCannotBeMovedIsReportedAndStaysInItsGroup) {
    DuplicatesModel model(services(filmCopy));
    searchDone(model);

    model.trashSelected();

    ASSERT_TRUE(model.report());
    EXPECT_EQ(model.report()->count, 2);
    EXPECT_EQ(model.report()->errors,
              std::vector<std::string>{"film (1).mp4 : Élément occupé ou en cours d'utilisation"});
    EXPECT_EQ(paths(model.groups()), (Paths{{film, filmCopy}}));
    EXPECT_TRUE(model.selection().empty());
}

// Without keepThird, film and filmOld are ticked and filmCopy alone is kept; with it, only film is
// ticked. Each case alters a file between search and move. When the only kept copy is gone,
// rewritten or turned into a symlink, every selected file is refused; a changed or missing
// selected file is refused alone while filmOld still moves.
TEST_F(DuplicatesModelTest, ACopyIsRemovedOnlyWhileAnIntactUnselectedCopyRemains) {
    const std::string noCopy = " : Aucun autre exemplaire intact ne serait conservé";
    struct Case {
        const char* name;
        bool keepThird;  // film and the second copy stay unselected; else only the second does
        std::function<void(DownloadsFixture&)> meanwhile;
        std::vector<std::string> errors;
        std::vector<std::string> trashed;
    };
    const std::vector<Case> cases = {
        {"kept copy deleted elsewhere", false,
         [](DownloadsFixture& f) { ::unlink(f.filmCopy.c_str()); },
         {"film.mp4" + noCopy, "film copie.mp4" + noCopy}, {}},
        {"kept copy rewritten since the search", false,
         [](DownloadsFixture& f) { f.write("Downloads/Copies/film (1).mp4", 300'000, 'w', 9'000); },
         {"film.mp4" + noCopy, "film copie.mp4" + noCopy}, {}},
        {"kept copy replaced by a link to a selected file", false,
         [](DownloadsFixture& f) {
             ::unlink(f.filmCopy.c_str());
             ::symlink(f.film.c_str(), f.filmCopy.c_str());
         },
         {"film.mp4" + noCopy, "film copie.mp4" + noCopy}, {}},
        {"selected file rewritten since the search", false,
         [](DownloadsFixture& f) { f.write("Downloads/film.mp4", 300'000, 'v', 9'000); },
         {"film.mp4 : Le fichier a changé depuis la recherche"}, {"film copie.mp4"}},
        {"selected file deleted elsewhere", false,
         [](DownloadsFixture& f) { ::unlink(f.film.c_str()); },
         {"film.mp4 : Aucun fichier ou dossier de ce nom"}, {"film copie.mp4"}},
        {"one of two kept copies deleted elsewhere", true,
         [](DownloadsFixture& f) { ::unlink(f.filmCopy.c_str()); },
         {}, {"film.mp4"}},
    };
    for (const Case& c : cases) {
        DownloadsFixture f;
        DuplicatesModel model(f.services());
        f.searchDone(model);
        model.clearSelection();
        const DuplicateGroup three = groupHolding(model, f.film);
        // After clearSelection nothing is ticked, so these toggles select filmOld and film and the
        // group rule accepts both.
        if (!c.keepThird) model.toggle(f.filmOld, three);
        model.toggle(f.film, three);
        c.meanwhile(f);

        model.trashSelected();

        ASSERT_TRUE(model.report()) << c.name;
        EXPECT_EQ(model.report()->errors, c.errors) << c.name;
        EXPECT_EQ(model.report()->count, std::int64_t(c.trashed.size())) << c.name;
        EXPECT_EQ(f.trashed(), c.trashed) << c.name;
    }
}

// Owners for the tests of shared folders: the running user and someone else.
constexpr uid_t user = 1000, otherUser = 2000;

// Gives the whole fake home to `user`, then the three films (oldest first) to `owners`.
void giveFilms(DownloadsFixture& f, const std::array<uid_t, 3>& owners) {
    ::lchown(f.home.root().c_str(), user, -1);
    // Every entry goes to `user` first, leaving the group unchanged; the films then get their own
    // owners.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(f.home.root()))
        ::lchown(entry.path().c_str(), user, -1);
    const std::string films[] = {f.film, f.filmCopy, f.filmOld};
    for (std::size_t i = 0; i < 3; ++i) ::lchown(films[i].c_str(), owners[i], -1);
}

// The fixture's model as `user` runs it.
DuplicatesModel::Services asUser(const DownloadsFixture& f) {
    DuplicatesModel::Services s = f.services();
    // The model treats this uid as the running user, whatever uid the test actually runs under.
    s.roots.uid = user;
    return s;
}

// The kept film is the oldest the user owns; films of other users start selected. For owners
// other, other, user, films 0 and 1 are ticked and filmOld is kept. With no film the user's, none
// is ticked.
TEST_F(DuplicatesModelTest, TheCopyKeptIsTheOldestOneTheUserOwns) {
    struct Case {
        const char* what;
        std::array<uid_t, 3> owners;        // of the films, oldest first
        std::vector<std::size_t> selected;  // films ticked after the search
    };
    const Case cases[] = {
        {"every copy the user's", {user, user, user}, {1, 2}},
        {"the oldest another user's", {otherUser, user, user}, {0, 2}},
        {"only the newest the user's", {otherUser, otherUser, user}, {0, 1}},
        {"only the middle one the user's", {otherUser, user, otherUser}, {0, 2}},
        {"none the user's", {otherUser, otherUser, otherUser}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadsFixture f;
        giveFilms(f, c.owners);
        DuplicatesModel model(asUser(f));
        f.searchDone(model);
        const std::string films[] = {f.film, f.filmCopy, f.filmOld};
        Selection expected{f.photoCopy};
        std::vector<std::string> moved{"photo.jpg"};
        for (std::size_t i : c.selected) {
            expected.insert(films[i]);
            // The Trash holds last path components, sorted like trashed() returns them.
            moved.push_back(std::string(PathNames::lastComponent(films[i])));
        }
        std::sort(moved.begin(), moved.end());
        EXPECT_EQ(model.selection(), expected);
        model.clearSelection();
        model.selectCopies();
        // selectCopies must reproduce the same owner-aware choice as the search's default.
        EXPECT_EQ(model.selection(), expected) << "Garder les originaux";

        model.trashSelected();
        ASSERT_TRUE(model.report());
        EXPECT_TRUE(model.report()->errors.empty());
        EXPECT_EQ(f.trashed(), moved);
    }
}

TEST_F(DuplicatesModelTest, OnlyTheUsersOwnCopiesCountAsACopyLeft) {
    DownloadsFixture f;
    giveFilms(f, {otherUser, user, otherUser});
    DuplicatesModel model(asUser(f));
    f.searchDone(model);
    const DuplicateGroup films = groupHolding(model, f.film);
    model.clearSelection();

    // The other user's copies stay unticked, yet the user's only copy cannot be ticked...
    model.toggle(f.filmCopy, films);
    EXPECT_FALSE(model.isSelected(f.filmCopy));
    // ...while theirs can, the user's own staying.
    model.toggle(f.film, films);
    EXPECT_TRUE(model.isSelected(f.film));
    model.toggle(f.film, films);

    // A stale group that takes the oldest film for the user's own lets the user's copy in: the
    // move still refuses it, and the other user's copies left do not count.
    DuplicateGroup stale = films;
    // The stale group claims the oldest film is the user's, so toggle accepts filmCopy;
    // trashSelected does not rely on that claim and refuses it, since only other users' copies
    // would remain.
    stale.files[0].owner = user;
    model.toggle(f.filmCopy, stale);
    ASSERT_TRUE(model.isSelected(f.filmCopy));
    model.trashSelected();
    ASSERT_TRUE(model.report());
    EXPECT_EQ(model.report()->errors, std::vector<std::string>{"film (1).mp4 : Aucun autre exemplaire intact ne serait conservé"});
    EXPECT_TRUE(f.trashed().empty());
    EXPECT_TRUE(exists(f.filmCopy));
}

// The copy's folder is replaced by a symlink between search and move. Both a lookalike file and
// another hard link to the same data are refused, with different reasons, and the real copy stays
// in the folder moved away.
TEST_F(DuplicatesModelTest, OnlyTheCopyTheSearchFoundMovesAndNotOneThatTookItsFolder) {
    struct Case {
        const char* situation;
        std::function<void(DownloadsFixture&)> meanwhile;  // on the copy's folder, Downloads/Copies
        std::string reason;  // empty: the copy moves
    };
    const Case cases[] = {
        {"unchanged", [](DownloadsFixture&) {}, ""},
        {"its folder replaced by a link to a folder holding a copy of the same size and date",
         [](DownloadsFixture& f) {
             // Same size, fill and date as filmCopy, so only its identity differs from what the
             // search found.
             const std::string copy = f.write("Elsewhere/film (1).mp4", 300'000, 'v', 2'000);
             // Renaming keeps the real Copies folder, so the original copy can be checked as still
             // present afterwards.
             std::filesystem::rename(f.home.path("Downloads/Copies"), f.home.path("Copies-away"));
             ::symlink(f.home.path("Elsewhere").c_str(), f.home.path("Downloads/Copies").c_str());
         },
         "Le fichier a changé depuis la recherche"},
        {"its folder replaced by a link to a folder holding another name of the same file",
         [](DownloadsFixture& f) {
             f.home.dir("Elsewhere");
             ::link(f.filmCopy.c_str(), f.home.path("Elsewhere/film (1).mp4").c_str());
             std::filesystem::rename(f.home.path("Downloads/Copies"), f.home.path("Copies-away"));
             ::symlink(f.home.path("Elsewhere").c_str(), f.home.path("Downloads/Copies").c_str());
         },
         "Le dossier de l'élément a changé depuis la recherche"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        DownloadsFixture f;
        DuplicatesModel model(f.services());
        f.searchDone(model);
        model.clearSelection();
        model.toggle(f.filmCopy, groupHolding(model, f.film));
        c.meanwhile(f);

        model.trashSelected();

        ASSERT_TRUE(model.report());
        if (c.reason.empty()) {
            EXPECT_EQ(model.report()->count, 1);
            EXPECT_TRUE(model.report()->errors.empty());
            EXPECT_EQ(f.trashed(), std::vector<std::string>{"film (1).mp4"});
            continue;
        }
        EXPECT_EQ(model.report()->count, 0);
        EXPECT_EQ(model.report()->errors, std::vector<std::string>{"film (1).mp4 : " + c.reason});
        EXPECT_TRUE(f.trashed().empty());
        EXPECT_TRUE(exists(f.home.path("Elsewhere/film (1).mp4"))) << "nothing outside the searched folder moves";
        EXPECT_TRUE(exists(f.home.path("Copies-away/film (1).mp4")));
    }
}

TEST_F(DuplicatesModelTest, NamesWithNewlinesAndInvalidUtf8AreFoundAndMoved) {
    // The name holds a newline and a byte that is not valid UTF-8; dated newer than plain.bin, it
    // is the selected copy of that pair.
    const std::string odd = write("Downloads/odd\nname\xff.bin", 120'000, 'q', 8'000);
    write("Downloads/plain.bin", 120'000, 'q', 1'000);
    DuplicatesModel model(services());
    searchDone(model);
    ASSERT_TRUE(model.isSelected(odd));

    model.trashSelected();

    EXPECT_FALSE(exists(odd));
    // Four moves: filmCopy, filmOld, photoCopy and the odd-named file.
    EXPECT_EQ(model.report()->count, 4);
    EXPECT_TRUE(model.report()->errors.empty());
}

// A caller's stale group can get a file ticked, but selectedSize ignores it and trashSelected
// moves nothing because the file belongs to no listed group.
TEST_F(DuplicatesModelTest, OnlyFilesOfTheListedGroupsAreMoved) {
    DuplicatesModel model(services());
    searchDone(model);
    // A group the model does not list (a stale copy held by a caller) cannot bring a file in.
    DuplicateGroup stale = groupHolding(model, photo);
    stale.files.push_back(FileEntry{unique, stale.size, std::nullopt});
    model.clearSelection();
    model.toggle(unique, stale);
    ASSERT_TRUE(model.isSelected(unique));
    EXPECT_EQ(model.selectedSize(), 0);

    model.trashSelected();

    EXPECT_TRUE(exists(unique));
    EXPECT_EQ(model.report()->count, 0);
    EXPECT_TRUE(trashed().empty());
}

} // namespace
