/*
 * Tests the clean step of the smart-scan model: what goes to the Trash, what is deleted, and the
 * report it publishes. Each test lays files in a temporary tree through the fixture, runs scan()
 * and then clean() or clean() plus runUntil(), and checks the disk, the report and the monitor.
 * The two switches, junk and Trash, decide what a clean removes; they are read when the clean
 * starts, and the Trash is emptied only when the scan found something in it. writes lists the
 * model's change notices in order, so a test can clear it and check one call's notices alone.
 */
#include "smart_scan_fixture.h"

using Phase = SmartScanModel::Phase;

TEST_F(SmartScanTest, TheJunkGoesToTheTrashAndTheReportComesBeforeTheLastPhase) {
    const std::string old = trashFile("old.bin", 30000);
    auto model = makeModel();
    scan(*model);
    // Cleared after the scan, so only the clean's notices are compared.
    writes.clear();
    clean(*model);

    // The report is published while the clean is running, before the last phase change.
    EXPECT_EQ(writes, (std::vector<std::string>{"phase", "report", "phase"}));
    EXPECT_FALSE(exists(cacheItem()));
    EXPECT_FALSE(exists(log));
    EXPECT_FALSE(exists(derivedItem()));
    EXPECT_TRUE(exists(appleCache));  // never offered, never touched
    // The three junk entries join the old.bin already there, in name order. The Trash switch is
    // off, so the Trash is left alone.
    EXPECT_EQ(trashNames(), (std::vector<std::string>{"Project", "com.example.browser", "old.bin", "tool.log"}));
    EXPECT_EQ(model->report().count, 3);
    // Freed equals the junk total because each of the three items was removed without error.
    EXPECT_EQ(model->report().freed, model->junkSize());
    EXPECT_TRUE(model->report().errors.empty());
}

TEST_F(SmartScanTest, WithBothSwitchesTheJunkIsDeletedWithTheTrashAndCountedOnce) {
    const std::string older = trashFile("old.bin", 30000);
    const std::string empty = trashFile("empty.txt", 0);
    tree.fileOfSize("outside/photos/one.jpg", 8000);
    // A whole folder is trashed too, so emptying the Trash must remove a directory as well as
    // files.
    const std::string folder = platform::Trash(roots).put(tree.path("outside/photos")).trashedPath;
    // The Trash's bytes are the sum of its three entries, which includes the zero-byte one.
    const std::int64_t oldBytes = FS::size(older) + FS::size(empty) + FS::size(folder);
    auto model = makeModel();
    scan(*model);
    const std::int64_t junk = model->junkSize();
    model->setIncludeTrash(true);
    ASSERT_EQ(model->toClean(), junk + oldBytes);
    clean(*model);

    EXPECT_TRUE(trashNames().empty());
    EXPECT_FALSE(exists(cacheItem()));
    EXPECT_TRUE(std::filesystem::is_empty(roots.trashInfo()));  // each .trashinfo went with its entry
    // Three junk items plus three Trash entries. The junk, moved to the Trash and then deleted
    // with it, is counted only once.
    EXPECT_EQ(model->report().count, 3 + 3);
    EXPECT_EQ(model->report().freed, model->toClean());
    EXPECT_TRUE(model->report().errors.empty());
}

TEST_F(SmartScanTest, WithOnlyTheTrashSwitchTheJunkStaysAndOnlyTheTrashCounts) {
    const std::string old = trashFile("old.bin", 30000);
    auto model = makeModel();
    scan(*model);
    model->setIncludeJunk(false);
    model->setIncludeTrash(true);
    clean(*model);

    EXPECT_TRUE(exists(cacheItem()));
    EXPECT_TRUE(exists(log));
    EXPECT_TRUE(trashNames().empty());
    EXPECT_EQ(model->report().count, 1);
    // Only the Trash is cleaned, so freed is exactly what the scan measured for it.
    EXPECT_EQ(model->report().freed, model->trashSize().value());
}

TEST_F(SmartScanTest, ATrashTheScanFoundEmptyOrUnreadableIsNeverEmptied) {
    struct Case {
        const char* name;
        std::function<void()> layout;
    };
    const std::vector<Case> cases = {
        {"empty", [this] { tree.dir("home/.local/share/Trash/files"); }},
        {"unreadable", [this] { breakTrash(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a Trash removed and rebuilt to its layout, and the junk is laid
        // again.
        std::filesystem::remove_all(roots.trashDir);
        c.layout();
        layJunk();
        auto model = makeModel();
        model->setIncludeTrash(true);  // left on from before; the page shows no switch now
        scan(*model);
        // The scan measured nothing to empty, so the clean must not empty the Trash even though
        // the switch is on.
        ASSERT_FALSE(model->emptiesTrash());

        std::filesystem::remove_all(roots.trashDir);  // the Trash can be read by the time of the clean
        const std::string added = trashFile(std::string("added-") + c.name, 5000);
        clean(*model);

        // A file added to the Trash after the scan survives the clean.
        EXPECT_TRUE(exists(added));
        EXPECT_TRUE(exists(roots.trashFiles() + "/com.example.browser"));  // this clean's junk, kept
        EXPECT_EQ(model->report().count, 3);
    }
}

TEST_F(SmartScanTest, ATrashOfEntriesThatHoldNothingIsATrashToEmpty) {
    const std::string file = trashFile("vide.txt", 0);
    tree.dir("outside/dossier vide");
    const std::string folder = platform::Trash(roots).put(tree.path("outside/dossier vide")).trashedPath;
    auto model = makeModel();
    scan(*model);
    // Zero bytes but two entries. Whether there is a Trash to empty follows the entries, not the
    // size.
    EXPECT_EQ(model->trashSize(), 0);
    EXPECT_EQ(model->trashEntries(), 2);
    EXPECT_FALSE(model->emptiesTrash()) << "the Trash switch starts off";

    model->setIncludeJunk(false);
    model->setIncludeTrash(true);
    EXPECT_TRUE(model->emptiesTrash());
    // Nothing is left to free, yet with the Trash switch on the clean still has entries to remove.
    EXPECT_EQ(model->toClean(), 0);
    clean(*model);

    EXPECT_FALSE(exists(file));
    EXPECT_FALSE(exists(folder));
    EXPECT_EQ(model->report().count, 2);
    EXPECT_EQ(model->report().freed, 0);
    EXPECT_TRUE(model->report().errors.empty());
}

TEST_F(SmartScanTest, TheSwitchesCountAsTheyStoodWhenTheCleanStarted) {
    const std::string old = trashFile("old.bin", 30000);
    auto model = makeModel();
    scan(*model);
    model->setIncludeTrash(true);
    // The switches are changed after clean() returns. The clean must still use the values it
    // started with: junk on and Trash on.
    model->clean();
    model->setIncludeJunk(false);
    model->setIncludeTrash(false);
    runUntil(*model, Phase::done);

    EXPECT_FALSE(exists(cacheItem()));
    EXPECT_TRUE(trashNames().empty());
    // Three junk items and the one Trash entry.
    EXPECT_EQ(model->report().count, 4);

    // And the other way round: switches turned on after the clean started do nothing.
    tree.fileOfSize("home/Library/Logs/again.log", 3000);
    const std::string kept = trashFile("kept.bin", 3000);
    scan(*model);
    model->setIncludeJunk(false);
    model->setIncludeTrash(false);
    // Both switches are off when this clean starts; turning them on afterwards must not add work.
    model->clean();
    model->setIncludeJunk(true);
    model->setIncludeTrash(true);
    runUntil(*model, Phase::done);
    EXPECT_TRUE(exists(roots.inHome("Library/Logs/again.log")));
    EXPECT_TRUE(exists(kept));
    EXPECT_EQ(model->report().count, 0);
}

TEST_F(SmartScanTest, ACleanThatRemovesNothingStillStampsTheLastCleanAndRefreshesTheMonitor) {
    auto model = makeModel();
    scan(*model);
    model->setIncludeJunk(false);
    ASSERT_FALSE(monitor->lastCleaned().has_value());
    ASSERT_FALSE(monitor->trashSize().has_value());
    // One second earlier, so a timestamp rounded to the second still compares as later.
    const Date before = std::chrono::system_clock::now() - 1s;
    clean(*model);
    // settle() lets the monitor's refresh deliver its new Trash measurement.
    settle();

    EXPECT_EQ(model->report().count, 0);
    EXPECT_EQ(model->report().freed, 0);
    ASSERT_TRUE(monitor->lastCleaned().has_value());
    EXPECT_GE(*monitor->lastCleaned(), before);
    EXPECT_TRUE(Settings::open()->contains(Settings::lastCleaned));
    // Even with nothing removed, the clean triggers the monitor's stamp and a new Trash
    // measurement.
    EXPECT_EQ(monitor->trashSize(), 0);  // its slow refresh has measured again
}

TEST_F(SmartScanTest, ACleanThatFailsForEveryItemIsNoCleanAsForTheQuickClean) {
    auto model = makeModel();
    scan(*model);
    // The clean must fail for each of the three junk items.
    breakTrash();  // nothing can go to the Trash any more
    ASSERT_FALSE(monitor->lastCleaned().has_value());
    clean(*model);
    settle();

    EXPECT_EQ(model->report().count, 0);
    EXPECT_EQ(model->report().errors.size(), 3u);
    EXPECT_TRUE(exists(cacheItem()));
    // When every item fails, the clean counts as none: no timestamp is kept and none is saved to
    // the settings.
    EXPECT_FALSE(monitor->lastCleaned().has_value()) << "nothing was cleaned";
    EXPECT_FALSE(Settings::open()->contains(Settings::lastCleaned));
}

TEST_F(SmartScanTest, AfterACleanTheScanFiguresStayUntilTheNextScan) {
    trashFile("old.bin", 30000);
    auto model = makeModel();
    scan(*model);
    const auto junk = model->junkSize();
    const auto trash = model->trashSize();
    model->setIncludeTrash(true);
    clean(*model);
    // The scan's measurements stay as they were; only the report reflects the clean.
    EXPECT_EQ(model->junkSize(), junk);
    EXPECT_EQ(model->trashSize(), trash);
    EXPECT_EQ(model->junk().size(), 3u);
}

TEST_F(SmartScanTest, ResetFromDoneChangesThePhaseAlone) {
    auto model = makeModel();
    scan(*model);
    clean(*model);
    const CleanReport report = model->report();
    const auto steps = model->steps();
    writes.clear();
    model->reset();
    // Reset only notifies a phase change; steps, progress and report are left as they were.
    EXPECT_EQ(writes, std::vector<std::string>{"phase"});
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_EQ(model->report().count, report.count);
    EXPECT_EQ(model->report().freed, report.freed);
    EXPECT_EQ(model->steps(), steps);
    EXPECT_EQ(model->progress(), 1.0);
}

TEST_F(SmartScanTest, ACleanWhosePageWentAwayRunsToItsEndWithoutTheModel) {
    trashFile("old.bin", 30000);
    auto model = makeModel();
    scan(*model);
    model->setIncludeTrash(true);
    writes.clear();
    model->clean();
    // The model is released right after starting the clean. The work must finish on its own and
    // notify nothing more.
    model.reset();
    settle();

    // Only the phase notice from clean() itself; nothing reaches the released model.
    EXPECT_EQ(writes, std::vector<std::string>{"phase"});
    EXPECT_FALSE(exists(cacheItem()));
    EXPECT_TRUE(trashNames().empty());
    // The monitor still gets its stamp though the model is gone.
    EXPECT_TRUE(monitor->lastCleaned().has_value());
}

TEST_F(SmartScanTest, TheTrashIsEmptiedByTheBackgroundWorkNotOnTheGuiThread) {
    trashFile("old.bin", 30000);
    auto model = makeModel();
    scan(*model);
    model->setIncludeTrash(true);
    model->clean();
    // The pool's work is done; nothing it delivered has run on this (the GUI) thread yet. Deleting
    // a large Trash where the report is published would freeze the window meanwhile.
    Background::waitForIdle();
    EXPECT_TRUE(trashNames().empty());
    EXPECT_FALSE(exists(cacheItem()));
    runUntil(*model, Phase::done);
    // Three junk items and the one Trash entry; the report itself is delivered only by runUntil.
    EXPECT_EQ(model->report().count, 3 + 1);
    EXPECT_TRUE(model->report().errors.empty());
}
