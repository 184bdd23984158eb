/*
 * Drives LargeFilesModel through its public calls on a temporary home: choosing a folder and a
 * threshold, scanning in the background with settle() to wait, selecting by path, and moving the
 * selection to the Trash. The checks cover the signals each step emits, the report a move leaves,
 * how moved and failed entries leave or stay in the list, and how a move refuses a file that
 * changed after the scan. Each test builds SystemRoots from its own tree, so the Trash lies inside
 * that tree.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "models/common/background.h"
#include "models/largefiles/large_files_model.h"
#include "support/path_exists.h"
#include "support/settle.h"
#include "support/signal_count.h"
#include "support/temp_tree.h"

namespace {

// Keeps the model's order, so comparisons also check the ordering.
std::vector<std::string> urls(const std::vector<FileEntry>& files) {
    std::vector<std::string> out;
    for (const FileEntry& file : files) out.push_back(file.url);
    return out;
}

// Sizes on disk are whole blocks; these stay clear of the 1 MB (decimal) and 1 MiB marks.
constexpr std::size_t underOneMB = 990'000;    // about 991 KB on disk
constexpr std::size_t overOneMB = 1'010'000;   // about 1.01 MB on disk, still under 1 MiB

struct LargeFilesModelTest : ::testing::Test {
    TempTree home;
    SystemRoots roots = SystemRoots::forHome(home.root());
};

// A new model points at the home folder with a 500 MB threshold, has no results or report, and has
// never scanned.
TEST_F(LargeFilesModelTest, StartsOnTheHomeFolderAt500MBWithNothingFound) {
    LargeFilesModel model(roots);
    EXPECT_EQ(model.root(), home.root());
    EXPECT_EQ(model.minSizeMB(), 500);
    EXPECT_TRUE(model.files().empty());
    EXPECT_TRUE(model.selection().empty());
    EXPECT_FALSE(model.scanning());
    EXPECT_EQ(model.scannedCount(), 0);
    EXPECT_FALSE(model.report().has_value());
    EXPECT_FALSE(model.hasScanned());
    EXPECT_EQ(model.selectedSize(), 0);
}

// Setting the same threshold twice emits only one change. Neither setter starts a scan.
TEST_F(LargeFilesModelTest, ChangingFolderOrThresholdStartsNothing) {
    const std::string docs = home.dir("Documents");
    LargeFilesModel model(roots);
    auto rootChanges = countOf(model, &LargeFilesModel::rootChanged);
    auto thresholdChanges = countOf(model, &LargeFilesModel::minSizeMBChanged);
    model.setRoot(docs);
    model.setMinSizeMB(100);
    model.setMinSizeMB(100);
    EXPECT_EQ(model.root(), docs);
    EXPECT_EQ(model.minSizeMB(), 100);
    EXPECT_EQ(*rootChanges, 1);
    EXPECT_EQ(*thresholdChanges, 1);
    EXPECT_FALSE(model.scanning());
    EXPECT_FALSE(model.hasScanned());
}

// A threshold of 1 means 1,000,000 bytes. Medium is about 1.01 MB on disk and qualifies; small is
// about 991 KB and does not. The huge cache lies under the home's Library, which the scan leaves
// out.
TEST_F(LargeFilesModelTest, ScanListsFilesAtOrAboveTheThresholdInDecimalMegabytesLargestFirst) {
    const std::string big = home.fileOfSize("Movies/big.mov", 3 * overOneMB);
    const std::string medium = home.fileOfSize("Documents/medium.pdf", overOneMB);
    home.fileOfSize("Documents/small.txt", underOneMB);
    home.fileOfSize("Library/Caches/huge.cache", 3 * overOneMB);  // the home's own Library is left out
    LargeFilesModel model(roots);
    model.setMinSizeMB(1);

    model.scan();
    // scanning() is already true when scan() returns, so the walk runs in the background.
    EXPECT_TRUE(model.scanning());
    settle();

    EXPECT_FALSE(model.scanning());
    EXPECT_TRUE(model.hasScanned());
    EXPECT_EQ(urls(model.files()), (std::vector<std::string>{big, medium}));
    EXPECT_TRUE(model.selection().empty()) << "nothing is selected after a scan";
}

TEST_F(LargeFilesModelTest, ScanOfAnEmptyOrMissingFolderEndsScannedWithNothing) {
    // A missing folder also ends as a finished scan with no files, not as a scan that never
    // completes.
    for (const std::string& root : {home.dir("Empty"), home.path("Missing")}) {
        LargeFilesModel model(roots);
        model.setRoot(root);
        model.scan();
        settle();
        EXPECT_TRUE(model.hasScanned()) << root;
        EXPECT_FALSE(model.scanning()) << root;
        EXPECT_TRUE(model.files().empty()) << root;
    }
}

TEST_F(LargeFilesModelTest, ScannedCountFollowsTheWalkEvery2000Files) {
    struct Case { int files; std::vector<qint64> counts; };
    // Progress is sent every 2000 files. With 1999 files no progress is sent and the count stays
    // 0; with 4000 files it is sent at 2000 and 4000.
    for (const Case& c : {Case{1999, {}}, Case{4000, {2000, 4000}}}) {
        TempTree folder;
        for (int i = 0; i < c.files; ++i) folder.file("f" + std::to_string(i));
        LargeFilesModel model(roots);
        model.setRoot(folder.root());
        std::vector<qint64> seen;
        QObject::connect(&model, &LargeFilesModel::scannedCountChanged,
                         [&] { seen.push_back(model.scannedCount()); });
        model.scan();
        settle();
        EXPECT_EQ(seen, c.counts) << c.files;
        EXPECT_EQ(model.scannedCount(), c.counts.empty() ? 0 : c.counts.back()) << c.files;
        EXPECT_TRUE(model.files().empty()) << "all of them are below 500 MB";
    }
}

// The move of a leaves a report. A new scan must clear that report, the selection and the count
// right away.
TEST_F(LargeFilesModelTest, NewScanClearsReportSelectionAndCountAtOnceAndKeepsTheOldListUntilItEnds) {
    const std::string a = home.fileOfSize("a.bin", 2 * overOneMB);
    const std::string b = home.fileOfSize("b.bin", overOneMB);
    LargeFilesModel model(roots);
    model.setMinSizeMB(1);
    model.scan();
    settle();
    model.setSelection({a});
    model.trashSelected();
    ASSERT_TRUE(model.report().has_value());
    model.setSelection({b});

    auto reportChanges = countOf(model, &LargeFilesModel::reportChanged);
    model.scan();
    EXPECT_FALSE(model.report().has_value());
    EXPECT_EQ(*reportChanges, 1);
    EXPECT_TRUE(model.selection().empty());
    EXPECT_EQ(model.scannedCount(), 0);
    // The list is b both before and after settle: the move already dropped a, and the finished
    // rescan lists b alone.
    EXPECT_EQ(urls(model.files()), std::vector<std::string>{b});
    settle();
    EXPECT_EQ(urls(model.files()), std::vector<std::string>{b});
}

// The second scan() comes while the first is still running, so it is ignored. The results are
// still First's, even though the root was changed in between.
TEST_F(LargeFilesModelTest, ScanAskedWhileOneRunsIsIgnored) {
    const std::string first = home.fileOfSize("First/one.bin", overOneMB);
    home.fileOfSize("Second/two.bin", overOneMB);
    LargeFilesModel model(roots);
    model.setMinSizeMB(1);
    model.setRoot(home.path("First"));
    auto scanningChanges = countOf(model, &LargeFilesModel::scanningChanged);
    model.scan();
    model.setRoot(home.path("Second"));
    model.scan();
    settle();
    EXPECT_EQ(urls(model.files()), std::vector<std::string>{first});
    EXPECT_EQ(*scanningChanges, 2) << "one start, one end";
}

// The model is destroyed while its walk is still running.
TEST_F(LargeFilesModelTest, ModelGoneBeforeTheWalkEndsDropsTheResult) {
    TempTree folder;
    for (int i = 0; i < 2500; ++i) folder.file("f" + std::to_string(i));  // one progress hop too
    auto model = std::make_unique<LargeFilesModel>(roots);
    model->setRoot(folder.root());
    model->setMinSizeMB(0);
    model->scan();
    model.reset();
    settle();  // the progress and the result have nowhere to go
    // f0 still exists, so the dropped walk moved nothing.
    EXPECT_TRUE(exists(folder.path("f0")));
}

// Only paths that are in the list count toward the size. Each of the three selections changes the
// total (sizeA, then sizeA + sizeB, then 0), so the signal fires three times.
TEST_F(LargeFilesModelTest, SelectedSizeSumsTheSelectedListedEntries) {
    const std::string a = home.fileOfSize("a.bin", 2 * overOneMB);
    const std::string b = home.fileOfSize("b.bin", overOneMB);
    LargeFilesModel model(roots);
    model.setMinSizeMB(1);
    model.scan();
    settle();
    ASSERT_EQ(model.files().size(), 2u);
    const qint64 sizeA = model.files()[0].size;
    const qint64 sizeB = model.files()[1].size;
    auto sizeChanges = countOf(model, &LargeFilesModel::selectedSizeChanged);

    model.setSelection({a});
    EXPECT_EQ(model.selectedSize(), sizeA);
    model.setSelection({a, b, home.path("not listed")});
    EXPECT_EQ(model.selectedSize(), sizeA + sizeB);
    model.setSelection({home.path("not listed")});
    EXPECT_EQ(model.selectedSize(), 0);
    EXPECT_EQ(*sizeChanges, 3);
}

TEST_F(LargeFilesModelTest, TheReportCountsDataFreedOnlyWhenItsLastLinkMoves) {
    const std::string alone = home.fileOfSize("Docs/alone.bin", overOneMB);
    const std::string held = home.fileOfSize("Docs/held.bin", overOneMB + 1000);
    const std::string twice = home.fileOfSize("Docs/twice.bin", overOneMB + 2000);
    home.dir("elsewhere");
    // held.bin gets a second name outside Docs, which stays when the Docs name is moved.
    ASSERT_EQ(::link(held.c_str(), home.path("elsewhere/held.bin").c_str()), 0);
    // twice.bin gets a second name inside Docs, so the scan lists it under both names and both are
    // selected.
    ASSERT_EQ(::link(twice.c_str(), home.path("Docs/twice-again.bin").c_str()), 0);
    LargeFilesModel model(roots);
    model.setRoot(home.path("Docs"));
    model.setMinSizeMB(1);
    model.scan();
    settle();
    ASSERT_EQ(model.files().size(), 4u);
    qint64 freed = 0;
    for (const FileEntry& entry : model.files())
        if (entry.url == alone || entry.url == twice) freed += entry.size;

    model.setSelection({alone, held, twice, home.path("Docs/twice-again.bin")});
    model.trashSelected();

    ASSERT_TRUE(model.report().has_value());
    EXPECT_TRUE(model.report()->errors.empty());
    EXPECT_EQ(model.report()->count, 4);
    // freed counts alone and twice once each, because moving both names of twice releases its
    // data. It leaves out held, whose data lives on under its other name.
    EXPECT_EQ(model.report()->freed, freed) << "the data of held.bin stays under its other name";
}

TEST_F(LargeFilesModelTest, TrashSelectedMovesTheSelectionReportsEachFailureAndKeepsFailedEntries) {
    // Files under the Trash's own folder cannot be put in the Trash: one failure among three.
    const std::string share = home.dir(".local/share");
    const std::string inTrash = home.fileOfSize(".local/share/Trash/files/old.bin", 3 * overOneMB);
    const std::string a = home.fileOfSize(".local/share/Docs/a.bin", 2 * overOneMB);
    const std::string b = home.fileOfSize(".local/share/Docs/b.bin", overOneMB);
    const std::string kept = home.fileOfSize(".local/share/Docs/kept.bin", overOneMB + 5000);
    LargeFilesModel model(roots);
    model.setRoot(share);
    model.setMinSizeMB(1);
    model.scan();
    settle();
    // The list is sorted largest first: inTrash (3x), then a (2x), then kept (just above 1x), then
    // b (1x).
    ASSERT_EQ(urls(model.files()), (std::vector<std::string>{inTrash, a, kept, b}));
    // Index 1 is a and index 3 is b, the two files expected to move.
    const qint64 freed = model.files()[1].size + model.files()[3].size;

    model.setSelection({a, b, inTrash});
    model.trashSelected();

    ASSERT_TRUE(model.report().has_value());
    EXPECT_EQ(model.report()->count, 2);
    EXPECT_EQ(model.report()->freed, freed);
    ASSERT_EQ(model.report()->errors.size(), 1u);
    EXPECT_EQ(model.report()->errors[0], "old.bin : L'élément est déjà dans la Corbeille.");
    // The entry that failed stays listed and the unselected one is untouched. The moved entries
    // leave the list and the selection is emptied.
    EXPECT_EQ(urls(model.files()), (std::vector<std::string>{inTrash, kept}));
    EXPECT_TRUE(model.selection().empty());
    EXPECT_EQ(model.selectedSize(), 0);
    EXPECT_FALSE(exists(a));
    EXPECT_FALSE(exists(b));
    EXPECT_TRUE(exists(kept));
    EXPECT_TRUE(exists(home.path(".local/share/Trash/files/a.bin")));
    // Each moved file also gets its .trashinfo record in the info folder.
    EXPECT_TRUE(exists(home.path(".local/share/Trash/info/b.bin.trashinfo")));
}

TEST_F(LargeFilesModelTest, FileGoneBeforeTheMoveIsReportedAndLeavesTheList) {
    const std::string gone = home.fileOfSize("gone.bin", overOneMB);
    LargeFilesModel model(roots);
    model.setMinSizeMB(1);
    model.scan();
    settle();
    std::filesystem::remove(gone);
    model.setSelection({gone});
    model.trashSelected();
    ASSERT_TRUE(model.report().has_value());
    EXPECT_EQ(model.report()->count, 0);
    ASSERT_EQ(model.report()->errors.size(), 1u);
    EXPECT_EQ(model.report()->errors[0].rfind("gone.bin : ", 0), 0u) << model.report()->errors[0];
    // A file that vanished before the move also leaves the list, even though moving it failed.
    EXPECT_TRUE(model.files().empty());
}

// Gives `path` the modification date of `model`, as a copy made to pass for it would have.
void sameDateAs(const std::string& path, const std::string& model) {
    struct stat st {};
    ASSERT_EQ(::stat(model.c_str(), &st), 0);
    // Copies both the access time and the modification time of `model`.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(LargeFilesModelTest, OnlyTheFileTheScanFoundMovesAndNotOneThatTookItsPlace) {
    struct Case {
        const char* situation;
        std::function<void(const std::string& folder, const std::string& file)> change;
        std::string reason;  // empty: the file moves
    };
    const Case cases[] = {
        {"unchanged", [](const std::string&, const std::string&) {}, ""},
        {"rewritten at the same size",
         [](const std::string&, const std::string& file) {
             // Same size but new contents. The modification time is then set to 2,000,000,000
             // seconds, and UTIME_OMIT leaves the access time as it is.
             std::ofstream(file, std::ios::binary) << std::string(overOneMB, 'y');
             const struct timespec later[2] = {{0, UTIME_OMIT}, {2'000'000'000, 0}};
             ::utimensat(AT_FDCWD, file.c_str(), later, 0);
         },
         "Le fichier a changé depuis la recherche"},
        {"replaced by a copy of the same size and date",
         [this](const std::string&, const std::string& file) {
             // The copy has the same size and modification time and takes the file's name. Only
             // the fact that it is a different file tells the two apart.
             const std::string copy = home.fileOfSize("copy.bin", overOneMB);
             sameDateAs(copy, file);
             std::filesystem::rename(copy, file);
         },
         "Le fichier a changé depuis la recherche"},
        {"its folder replaced by a link to a copy",
         [this](const std::string& folder, const std::string& file) {
             // The folder is moved away and its name becomes a link to elsewhere, which holds a
             // same-size, same-date copy under the same file name.
             const std::string copy = home.fileOfSize("elsewhere/film.bin", overOneMB);
             sameDateAs(copy, file);
             std::filesystem::rename(folder, folder + "-away");
             ::symlink(home.path("elsewhere").c_str(), folder.c_str());
         },
         "Le fichier a changé depuis la recherche"},
        {"its folder replaced by a link to another name of the same file",
         [this](const std::string& folder, const std::string& file) {
             // Here the file reached through the link is the very same file under a second name.
             // So the refusal names the folder, not the file.
             home.dir("elsewhere");
             ::link(file.c_str(), home.path("elsewhere/film.bin").c_str());
             std::filesystem::rename(folder, folder + "-away");
             ::symlink(home.path("elsewhere").c_str(), folder.c_str());
         },
         "Le dossier de l'élément a changé depuis la recherche"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // Every leftover of the previous case is removed, Trash included, so each case starts
        // alike.
        std::filesystem::remove_all(home.path("videos"));
        std::filesystem::remove_all(home.path("videos-away"));
        std::filesystem::remove_all(home.path("elsewhere"));
        std::filesystem::remove_all(roots.trashDir);
        const std::string file = home.fileOfSize("videos/film.bin", overOneMB);
        LargeFilesModel model(roots);
        model.setMinSizeMB(1);
        model.scan();
        settle();
        ASSERT_EQ(urls(model.files()), (std::vector<std::string>{file}));
        c.change(home.path("videos"), file);

        model.setSelection({file});
        model.trashSelected();

        ASSERT_TRUE(model.report().has_value());
        // Only the unchanged case moves the file.
        if (c.reason.empty()) {
            EXPECT_EQ(model.report()->count, 1);
            EXPECT_TRUE(model.report()->errors.empty());
            EXPECT_FALSE(exists(file));
            continue;
        }
        EXPECT_EQ(model.report()->count, 0);
        // A refused file gets one error naming its reason, stays on disk and stays listed, and
        // nothing reaches the Trash.
        EXPECT_EQ(model.report()->errors, (std::vector<std::string>{"film.bin : " + c.reason}));
        EXPECT_TRUE(exists(file));
        EXPECT_EQ(urls(model.files()), (std::vector<std::string>{file}));
        EXPECT_FALSE(exists(roots.trashFiles() + "/film.bin"));
    }
}

// Each call to trashSelected publishes a report, even with nothing selected. That report has a
// count of 0 and no errors.
TEST_F(LargeFilesModelTest, EveryTrashAnnouncesItsReportEvenWithNothingSelected) {
    LargeFilesModel model(roots);
    auto reportChanges = countOf(model, &LargeFilesModel::reportChanged);
    model.trashSelected();
    model.trashSelected();
    EXPECT_EQ(*reportChanges, 2);
    ASSERT_TRUE(model.report().has_value());
    EXPECT_EQ(model.report()->count, 0);
    EXPECT_TRUE(model.report()->errors.empty());
}

} // namespace
