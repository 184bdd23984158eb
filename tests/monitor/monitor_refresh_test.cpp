/*
 * Tests the monitor's published figures and how it refreshes them. A fast refresh reads disk,
 * memory and processor at once and samples applications on a background job; a slow refresh
 * measures junk and Trash in the background; start sets up repeating timers. Each test sets
 * FakeMachine figures, makes a monitor and checks values and counted signals. It calls settle
 * where a background job must finish. Two tests swap in sources that block until released, to
 * control when background work ends.
 */
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "monitor_fixture.h"
#include "support/held_calls.h"

namespace {

constexpr std::int64_t GB = 1'000'000'000;

// Builds an application sample with a single process id; only the name and rss vary between tests.
AppUsage app(const char* name, std::uint64_t rss) {
    AppUsage a;
    a.id = name;
    a.name = name;
    a.rss = rss;
    a.pids = {42};
    return a;
}

// Before any refresh there are zeros, unset optionals and a score of 100. No timer is a child yet,
// and no source has been read.
TEST_F(MonitorTest, StartsEmptyWithFullMarks) {
    auto monitor = makeMonitor();
    EXPECT_EQ(monitor->diskTotal(), 0);
    EXPECT_EQ(monitor->diskFree(), 0);
    const MemoryStats& m = monitor->memory();
    EXPECT_EQ(m.total + m.app + m.wired + m.compressed + m.cached, 0u);
    EXPECT_EQ(monitor->cpu(), 0.0);
    EXPECT_TRUE(monitor->topApps().empty());
    EXPECT_FALSE(monitor->junkSize());
    EXPECT_FALSE(monitor->trashSize());
    EXPECT_FALSE(monitor->lastCleaned());
    EXPECT_FALSE(monitor->quickCleaning());
    EXPECT_FALSE(monitor->lastQuickReport());
    EXPECT_EQ(monitor->diskUsedRatio(), 0.0);
    EXPECT_EQ(monitor->healthScore(), 100);
    // Creation starts nothing.
    EXPECT_FALSE(monitor->isStarted());
    EXPECT_TRUE(monitor->findChildren<QTimer*>().isEmpty());
    EXPECT_EQ(machine->diskReadCount(), 0);
}

// Reading through property() checks that the values, optional types included, are exposed to Qt's
// meta-object system. With 20 of 100 GB free, the used ratio is 80 / 100 = 0.8 and the score comes
// out at 80.
TEST_F(MonitorTest, PublishedValuesAreQtProperties) {
    machine->disk = {100 * GB, 20 * GB};
    auto monitor = makeMonitor();
    monitor->refreshFast();
    EXPECT_EQ(monitor->property("diskTotal").value<std::int64_t>(), 100 * GB);
    EXPECT_EQ(monitor->property("healthScore").toInt(), 80);
    EXPECT_DOUBLE_EQ(monitor->property("diskUsedRatio").toDouble(), 0.8);
    EXPECT_FALSE(monitor->property("junkSize").value<std::optional<std::int64_t>>());
    EXPECT_FALSE(monitor->property("lastQuickReport").value<std::optional<CleanReport>>());
}

TEST_F(MonitorTest, FastRefreshReadsDiskMemoryAndProcessorAtOnceAndAppsInTheBackground) {
    machine->disk = {100 * GB, 20 * GB};
    machine->memory = {16 * GB, 4 * GB, 2 * GB, 1 * GB, 5 * GB};
    machine->apps = {app("Navigateur", 900), app("Éditeur", 500)};
    auto monitor = makeMonitor();
    countSignals(*monitor);

    monitor->refreshFast();
    EXPECT_EQ(monitor->diskTotal(), 100 * GB);
    EXPECT_EQ(monitor->diskFree(), 20 * GB);
    EXPECT_EQ(monitor->memory().app, std::uint64_t(4 * GB));
    EXPECT_EQ(monitor->memory().cached, std::uint64_t(5 * GB));
    EXPECT_DOUBLE_EQ(monitor->diskUsedRatio(), 0.8);
    EXPECT_EQ(monitor->healthScore(), 80);  // "Bon"
    EXPECT_TRUE(monitor->topApps().empty()) << "the applications arrive from a background job";

    settle();
    EXPECT_EQ(monitor->topApps(), machine->apps);
    // The fake source records each limit it is asked for: one sampling with a limit of 6.
    EXPECT_EQ(machine->appLimits, std::vector<int> {6});
    for (const char* name : {"diskTotal", "diskFree", "memory", "cpu", "topApps", "diskUsedRatio", "healthScore"})
        EXPECT_EQ(emitted[name], 1) << name;
}

// Two fast refreshes write disk free and the app list twice, and each write is signalled. The
// ratio and score stay at 0.8 and 80, so they signal only the first time.
TEST_F(MonitorTest, EveryWriteIsAnnouncedButDerivedValuesOnlyWhenTheyChange) {
    machine->disk = {100 * GB, 20 * GB};
    auto monitor = makeMonitor();
    countSignals(*monitor);
    monitor->refreshFast();
    monitor->refreshFast();
    settle();
    EXPECT_EQ(emitted["diskFree"], 2);
    EXPECT_EQ(emitted["topApps"], 2);
    EXPECT_EQ(emitted["healthScore"], 1);
    EXPECT_EQ(emitted["diskUsedRatio"], 1);
}

// Busy is user + system + nice, and the load is the busy share of all ticks elapsed. From the
// first to the second sample, busy goes 150 to 200 and total 1000 to 1100, giving 50 / 100 = 0.5.
// The identical third sample has no elapsed ticks, giving 0. The failed read keeps 0. The fifth is
// measured against the third: busy 200 to 230 and total 1100 to 1220, giving 30 / 120 = 0.25.
TEST_F(MonitorTest, ProcessorLoadIsTheBusyShareBetweenTwoSamples) {
    // user, system, idle, nice
    machine->ticks = {CpuTicks {100, 50, 850, 0}, CpuTicks {130, 60, 900, 10}, CpuTicks {130, 60, 900, 10},
                      std::nullopt, CpuTicks {160, 60, 990, 10}};
    auto monitor = makeMonitor();
    struct Step {
        const char* what;
        double cpu;
    };
    for (const Step& step : {Step {"first sample", 0.0}, Step {"50 busy of 100 ticks", 0.5},
                             Step {"no tick in between", 0.0}, Step {"failed read keeps the value", 0.0},
                             Step {"measured from the last good sample", 0.25}}) {
        monitor->refreshFast();
        EXPECT_DOUBLE_EQ(monitor->cpu(), step.cpu) << step.what;
    }
}

TEST_F(MonitorTest, FailedProcessorReadKeepsTheLastLoad) {
    machine->ticks = {CpuTicks {0, 0, 0, 0}, CpuTicks {30, 0, 70, 0}, std::nullopt};
    auto monitor = makeMonitor();
    monitor->refreshFast();
    monitor->refreshFast();
    monitor->refreshFast();
    EXPECT_DOUBLE_EQ(monitor->cpu(), 0.3);
}

// Calling start twice must act once: one disk read, one slow refresh (junkSize set), and two
// repeating child timers at 2 s and 10 min.
TEST_F(MonitorTest, StartRefreshesOnceAndSetsUpOnePairOfRepeatingTimers) {
    machine->disk = {100 * GB, 50 * GB};
    auto monitor = makeMonitor();
    monitor->start();
    monitor->start();  // the menu-bar label appearing after the launch job
    settle();

    EXPECT_TRUE(monitor->isStarted());
    EXPECT_EQ(machine->diskReadCount(), 1);
    EXPECT_TRUE(monitor->junkSize()) << "start runs a slow refresh too";
    auto timers = monitor->findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 2);
    std::vector<int> intervals;
    for (QTimer* timer : timers) {
        EXPECT_TRUE(timer->isActive());
        EXPECT_FALSE(timer->isSingleShot());
        intervals.push_back(timer->interval());
    }
    std::sort(intervals.begin(), intervals.end());
    EXPECT_EQ(intervals, (std::vector<int> {2000, 600000}));
}

TEST_F(MonitorTest, FastTimerRefreshesTheFastValues) {
    auto monitor = makeMonitor();
    monitor->start();
    const auto timers = monitor->findChildren<QTimer*>();
    // The fast timer is picked by its 2000 ms interval. Invoking its timeout signal directly runs
    // one refresh without waiting, which makes the second disk read.
    auto fast = std::find_if(timers.begin(), timers.end(), [](QTimer* t) { return t->interval() == 2000; });
    ASSERT_NE(fast, timers.end());
    ASSERT_TRUE(QMetaObject::invokeMethod(*fast, "timeout"));
    EXPECT_EQ(machine->diskReadCount(), 2);
    settle();
}

// Sampling the applications may take longer than the 2 s between refreshes (many processes, a
// busy machine): a sampling never starts while another runs. The refreshes asked for meanwhile
// make one more once it ends, which sees what changed since.
TEST_F(MonitorTest, ApplicationsAreSampledOneAtATime) {
    // HeldCalls blocks each call in enter until released, and records how many started and the
    // most running at once.
    auto held = std::make_shared<HeldCalls>();
    MonitorSources sources = fakeSources(machine, roots);
    sources.apps = [held, machine = machine](int) {
        held->enter();
        std::lock_guard hold(machine->lock);
        return machine->apps;
    };
    machine->apps = {app("Navigateur", 900)};
    SystemMonitor monitor(sources);

    monitor.refreshFast();
    // Waits until the first sampling is inside the source, so the next two refreshes certainly
    // arrive while it runs.
    ASSERT_TRUE(held->waitForStarted(1));
    {
        std::lock_guard hold(machine->lock);
        // The apps change under the lock while the first sampling is held, so only a later
        // sampling can see Éditeur. topApps ending equal to machine->apps proves that a later one
        // ran.
        machine->apps = {app("Éditeur", 500)};
    }
    monitor.refreshFast();  // the timer
    monitor.refreshFast();  // the panel shown
    QCoreApplication::processEvents();
    held->release();
    settle();

    EXPECT_EQ(held->started(), 2) << "one sampling, then one for every refresh asked for meanwhile";
    EXPECT_EQ(held->mostAtOnce(), 1);
    EXPECT_EQ(monitor.topApps(), machine->apps);
    EXPECT_EQ(machine->diskReadCount(), 3) << "the other figures are read at every refresh";

    monitor.refreshFast();  // none running: at once
    settle();
    EXPECT_EQ(held->started(), 3);
}

} // namespace

// A refresh measured before a removal may finish after one measured since: its figures are old.
TEST_F(MonitorTest, SlowFiguresOfAnEarlierRefreshFinishingLastDoNotReplaceNewerOnes) {
    struct Gates {
        std::mutex lock;
        std::condition_variable changed;
        std::set<int> open;
    };
    auto gates = std::make_shared<Gates>();
    MonitorSources sources = fakeSources(machine, roots);
    // Each refresh asks for the roots as it starts: the n-th gets the home "n", which its measure
    // answers as n thousand bytes of junk once gate n opens.
    auto refreshes = std::make_shared<int>(0);
    sources.roots = [refreshes] { return SystemRoots::forHome(std::to_string(++*refreshes)); };
    // Each measure blocks on its worker thread until its gate opens, then reports n × 1000 bytes
    // of junk and an empty Trash.
    sources.slowFigures = [gates](const SystemRoots& started) {
        const int refresh = std::stoi(started.home);
        std::unique_lock hold(gates->lock);
        gates->changed.wait(hold, [&] { return gates->open.contains(refresh); });
        return MonitorWork::SlowFigures {refresh * 1000, junk::TrashContents {}};
    };
    auto openGate = [gates](int refresh) {
        std::lock_guard hold(gates->lock);
        gates->open.insert(refresh);
        gates->changed.notify_all();
    };
    SystemMonitor monitor(sources);

    monitor.refreshSlow();  // before a removal
    monitor.refreshSlow();  // after it
    openGate(2);
    // Polls up to 1000 rounds of 5 ms, processing events, until refresh 2's queued figures are
    // delivered.
    for (int round = 0; round < 1000 && !monitor.junkSize(); ++round) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::optional<std::int64_t> newer = monitor.junkSize();
    // Gate 1 opens only after refresh 2 has published, so refresh 1 finishes last; junkSize
    // staying at 2000 shows its older figures are dropped.
    openGate(1);
    settle();
    EXPECT_EQ(newer, 2000);
    EXPECT_EQ(monitor.junkSize(), 2000);

    // A third refresh still publishes 3000, so only figures older than the newest are dropped.
    monitor.refreshSlow();  // a later one still publishes
    openGate(3);
    settle();
    EXPECT_EQ(monitor.junkSize(), 3000);
}
