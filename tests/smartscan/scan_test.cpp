/*
 * Tests the scan step of the smart-scan model, which moves through four steps on the fixture's
 * virtual scheduler: junk, Trash, startup services, then memory and the heaviest application. Each
 * step writes its result, then marks its step done and updates progress. Virtual time, advanced by
 * the tests, paces the steps, and the results phase comes last. Tests check the order of notices,
 * the measured values, how the switches shape the total to clean, and what happens when a scan is
 * restarted or its model is released.
 */
#include <cstdlib>
#include <unistd.h>

#include "core/snapshot/snapshotter.h"
#include "smart_scan_fixture.h"

using Phase = SmartScanModel::Phase;

namespace {

std::vector<std::string> idsOf(const std::vector<CleanCategory>& junk) {
    // The categories' ids in order, so a test can compare which categories were found without
    // their contents.
    std::vector<std::string> ids;
    for (const CleanCategory& category : junk) ids.push_back(category.id);
    return ids;
}

int doneCount(const SmartScanModel& model) {
    // How many of the four steps are marked done so far.
    return int(std::count_if(model.steps().begin(), model.steps().end(), [](const auto& s) { return s.done; }));
}

} // namespace

TEST_F(SmartScanTest, ANewModelWaitsWithNothingMeasured) {
    auto model = makeModel();
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_TRUE(model->steps().empty());
    EXPECT_EQ(model->progress(), 0);
    EXPECT_EQ(model->junkSize(), 0);
    EXPECT_EQ(model->toClean(), 0);
    EXPECT_TRUE(model->includeJunk());
    EXPECT_FALSE(model->includeTrash());
    EXPECT_FALSE(model->trashSize().has_value());
    EXPECT_EQ(model->startupCount(), 0);
    EXPECT_EQ(model->memory().total, 0u);
    EXPECT_FALSE(model->topApp().has_value());
    EXPECT_EQ(model->report().count, 0);
    // Nothing is queued on the scheduler until start() is called.
    EXPECT_EQ(scheduler.pendingCount(), 0u);  // creating it starts nothing
}

TEST_F(SmartScanTest, StartShowsTheFourStepsUndoneAndReturnsAtOnce) {
    auto model = makeModel();
    model->start();
    const std::vector<SmartScanModel::Step> expected = {
        {0, "Fichiers inutiles", "doc.badge.gearshape", false},
        {1, "Corbeille", "trash", false},
        {2, "Services au démarrage", "power", false},
        {3, "Mémoire et applis", "memorychip", false},
    };
    EXPECT_EQ(model->steps(), expected);
    EXPECT_EQ(model->progress(), 0);
    EXPECT_EQ(model->phase(), Phase::scanning);
    // Steps, progress and phase are written inside start() itself; the measuring happens later.
    EXPECT_EQ(writes, (std::vector<std::string>{"steps", "progress", "phase"}));
    settle();
}

TEST_F(SmartScanTest, EachResultIsWrittenBeforeItsStepIsMarkedAndTheResultsComeLast) {
    auto model = makeModel();
    std::vector<std::string> timeline;
    for (auto signal : {&SmartScanModel::junkChanged, &SmartScanModel::trashSizeChanged,
                        &SmartScanModel::startupCountChanged, &SmartScanModel::topAppChanged,
                        &SmartScanModel::phaseChanged})
        QObject::connect(model.get(), signal, model.get(), [&] {
            timeline.push_back(std::to_string(scheduler.now().count()));
        });
    scan(*model);

    EXPECT_EQ(writes, (std::vector<std::string>{
                          "steps", "progress", "phase",                 // start
                          "junk", "steps", "progress",                  // junk, then its mark
                          "trashSize", "steps", "progress",             // Trash
                          "startupCount", "steps", "progress",          // startup services
                          "memory", "topApp", "steps", "progress",      // memory and heaviest app
                          "phase"}));                                   // results
    // Virtual milliseconds of: scanning, junk, Trash, startup, top app, results.
    EXPECT_EQ(timeline, (std::vector<std::string>{"0", "0", "450", "900", "1350", "2200"}));
}

TEST_F(SmartScanTest, EveryMarkSetsItsStepDoneAndItsProgress) {
    auto model = makeModel();
    std::vector<std::pair<double, int>> marks;
    QObject::connect(model.get(), &SmartScanModel::progressChanged, model.get(),
                     [&] { marks.emplace_back(model->progress(), doneCount(*model)); });
    scan(*model);
    // Progress starts at 0, jumps to 0.4 when junk is marked, then rises by 0.2 with each later
    // step up to 1.0.
    EXPECT_EQ(marks, (std::vector<std::pair<double, int>>{{0.0, 0}, {0.4, 1}, {0.6, 2}, {0.8, 3}, {1.0, 4}}));
    for (std::size_t i = 0; i < model->steps().size(); ++i) EXPECT_EQ(model->steps()[i].id, int(i));
}

TEST_F(SmartScanTest, AScanPublishesWhatTheMachineHolds) {
    tree.file("home/Library/LaunchAgents/com.example.agent.plist", plistWithLabel("com.example.agent"));
    tree.file("home/Library/LaunchAgents/com.apple.hidden.plist", plistWithLabel("com.apple.hidden"));
    tree.file("system/Library/LaunchDaemons/org.example.daemon.plist", plistWithLabel("org.example.daemon"));
    const std::string old = trashFile("old.bin", 30000);
    processes->apps = {appUsage("Browser", 900, true, {100, 101})};

    auto model = makeModel();
    scan(*model);

    EXPECT_EQ(model->phase(), Phase::results);
    // The three junk categories come in a fixed order, each selected from the start.
    EXPECT_EQ(idsOf(model->junk()), (std::vector<std::string>{"userCaches", "logs", "xcode"}));
    for (const CleanCategory& category : model->junk()) EXPECT_TRUE(category.selected) << category.id;
    EXPECT_EQ(model->junkSize(), junkBytes());
    EXPECT_EQ(model->trashSize(), FS::size(old));
    // The startup count is 2: the example agent and the system daemon; the agent whose label
    // starts with com.apple is not counted.
    EXPECT_EQ(model->startupCount(), 2);
    EXPECT_EQ(model->memory().app, machineMemory.app);
    ASSERT_TRUE(model->topApp().has_value());
    EXPECT_EQ(model->topApp()->name, "Browser");
    // The process list was asked for once, with a limit of 10.
    EXPECT_EQ(processes->limits, std::vector<int>{10});
    EXPECT_EQ(model->toClean(), junkBytes());  // the Trash switch starts off
}

TEST_F(SmartScanTest, MissingXcodeDataStillGivesASelectedEmptyCategory) {
    std::filesystem::remove_all(roots.inHome("Library/Developer"));
    auto model = makeModel();
    scan(*model);
    ASSERT_EQ(model->junk().size(), 3u);
    // The Xcode category is still listed, empty and selected, even with its folder gone.
    EXPECT_TRUE(model->junk()[2].items.empty());
    EXPECT_TRUE(model->junk()[2].selected);
}

TEST_F(SmartScanTest, TheTrashMeasuresEmptyWhenReadableAndAbsentWhenNot) {
    struct Case {
        const char* name;
        std::function<void()> layout;
        std::optional<std::int64_t> expected;
    };
    const std::vector<Case> cases = {
        {"not created yet", [] {}, 0},
        {"empty folder", [this] { tree.dir("home/.local/share/Trash/files"); }, 0},
        // As on the junk page, which never offers such a file: nothing to empty.
        {"only a .DS_Store file", [this] { trashFile(".DS_Store", 4000); }, 0},
        {"unreadable", [this] { breakTrash(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the Trash removed, then laid out as the case says.
        std::filesystem::remove_all(roots.trashDir);
        c.layout();
        auto model = makeModel();
        // The switch is set before the scan, to show that it does not lead to emptying when the
        // scan finds nothing.
        model->setIncludeTrash(true);
        scan(*model);
        EXPECT_EQ(model->trashSize(), c.expected);
        EXPECT_EQ(model->toClean(), junkBytes());  // only the junk: there is nothing to empty
        EXPECT_EQ(model->foundSize(), junkBytes());  // the header counts the Trash only when it was measured
        EXPECT_FALSE(model->emptiesTrash());
        EXPECT_TRUE(model->includeTrash());  // the switch keeps the user's choice
    }
}

TEST_F(SmartScanTest, TheSwitchesChooseWhatToCleanAndAreAnnounced) {
    const std::string old = trashFile("old.bin", 30000);
    auto model = makeModel();
    scan(*model);
    int toCleanSignals = 0;
    QObject::connect(model.get(), &SmartScanModel::toCleanChanged, model.get(), [&] { ++toCleanSignals; });

    struct Case {
        bool junk, trash;
        std::int64_t expected;
    };
    // The expected totals: junk alone, junk plus the old file, the old file alone, and nothing.
    for (const Case& c : {Case{true, false, junkBytes()}, Case{true, true, junkBytes() + FS::size(old)},
                          Case{false, true, FS::size(old)}, Case{false, false, 0}}) {
        model->setIncludeJunk(c.junk);
        model->setIncludeTrash(c.trash);
        EXPECT_EQ(model->toClean(), c.expected) << c.junk << c.trash;
        EXPECT_EQ(model->emptiesTrash(), c.trash);
    }
    // Three notices, one for each switch that actually changed; the first case matches the
    // starting state, so it sends none.
    EXPECT_EQ(toCleanSignals, 3);
    // The junk total ignores the switches.
    EXPECT_EQ(model->junkSize(), junkBytes());
}

TEST_F(SmartScanTest, TopAppIsTheHeaviestOfTheUsersOwnOtherThanThisProgram) {
    struct Case {
        const char* name;
        std::vector<AppUsage> apps;
        std::optional<std::string> expected;
    };
    // This program's own pid is put into one application's pids, so that application counts as
    // this program.
    const std::int32_t self = ::getpid();
    const std::vector<Case> cases = {
        {"the heaviest is someone else's", {appUsage("Daemon", 900, false, {1}), appUsage("Editor", 500, true, {200})}, "Editor"},
        {"the heaviest is this program", {appUsage("Tessora", 900, true, {300, self}), appUsage("Editor", 500, true, {200})}, "Editor"},
        {"none is the user's", {appUsage("Daemon", 900, false, {1}), appUsage("Server", 500, false, {2})}, std::nullopt},
        {"nothing runs", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processes->apps = c.apps;
        auto model = makeModel();
        scan(*model);
        // The expected name, or no top app when none qualifies.
        EXPECT_EQ(model->topApp() ? std::optional(model->topApp()->name) : std::nullopt, c.expected);
    }
}

TEST_F(SmartScanTest, ANewScanKeepsTheLastResultsUntilEachIsMeasuredAgain) {
    processes->apps = {appUsage("Editor", 500, true, {200})};
    trashFile("old.bin", 30000);
    auto model = makeModel();
    scan(*model);
    model->setIncludeTrash(true);
    model->setIncludeJunk(false);
    const auto junk = model->junk();
    const auto trash = model->trashSize();

    std::filesystem::remove_all(roots.inHome("Library/Caches"));
    std::filesystem::remove_all(roots.trashDir);
    processes->apps.clear();
    writes.clear();
    // The results are written again only as each step measures them; start() itself clears none of
    // them.
    model->start();

    EXPECT_EQ(writes, (std::vector<std::string>{"steps", "progress", "phase"}));
    EXPECT_EQ(doneCount(*model), 0);
    EXPECT_EQ(model->junk().size(), junk.size());
    EXPECT_EQ(model->trashSize(), trash);
    ASSERT_TRUE(model->topApp().has_value());

    runUntil(*model, Phase::results);
    // The Trash is gone now, which measures 0; with no processes, there is no top app.
    EXPECT_EQ(model->trashSize(), 0);
    EXPECT_FALSE(model->topApp().has_value());
    // The switches keep the user's choices across a new scan.
    EXPECT_TRUE(model->includeTrash());
    EXPECT_FALSE(model->includeJunk());
}

TEST_F(SmartScanTest, StartingAgainMidScanLeavesOnlyTheNewScanRunning) {
    auto model = makeModel();
    model->start();
    settle();
    // 450 virtual ms: the first scan's junk step has just been marked.
    scheduler.advance(450ms);  // the first scan's junk step is marked
    model->start();
    int resultsWrites = 0;
    QObject::connect(model.get(), &SmartScanModel::phaseChanged, model.get(), [&] {
        if (model->phase() == Phase::results) ++resultsWrites;
    });
    runUntil(*model, Phase::results);
    // Time runs well past the end, so any step left over from the first scan would have fired.
    scheduler.advance(5s);
    settle();
    // Only the second scan reaches the results phase.
    EXPECT_EQ(resultsWrites, 1);
    EXPECT_EQ(doneCount(*model), 4);
    EXPECT_EQ(model->progress(), 1.0);
}

TEST_F(SmartScanTest, AModelReleasedMidScanIsLeftAlone) {
    auto model = makeModel();
    model->start();
    model.reset();  // the page went away while the junk was being measured
    settle();
    // Five seconds covers the whole scan, so any step of it that still ran would show up in the
    // notices or the queue.
    scheduler.advance(5s);
    settle();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    // Only start()'s own notices; nothing was written after the release.
    EXPECT_EQ(writes, (std::vector<std::string>{"steps", "progress", "phase"}));
}

TEST_F(SmartScanTest, TheResultsLeaveTheMarkerOnlyInScreenshotMode) {
    const std::string shots = tree.dir("shots");
    const std::string marker = shots + "/.results-ready";
    {
        auto model = makeModel();
        scan(*model);
        // Without the folder variable, reaching the results phase leaves no marker file.
        EXPECT_FALSE(exists(marker));
    }
    ::setenv(Snapshotter::folderVariable, shots.c_str(), 1);
    auto model = makeModel();
    model->start();
    for (int tick = 0; tick < 43; ++tick) {  // up to 2150 virtual ms, the last pause still running
        settle();
        scheduler.advance(50ms);
    }
    settle();
    // At 2150 ms the results are still 50 ms away, so neither the phase nor the marker has
    // appeared yet.
    EXPECT_EQ(model->phase(), Phase::scanning);
    EXPECT_FALSE(exists(marker));
    runUntil(*model, Phase::results);
    ::unsetenv(Snapshotter::folderVariable);
    // The marker is written when the results phase is reached.
    EXPECT_TRUE(exists(marker));
}
