/*
 * Tests MemoryModel, which reads memory counters and the application list from shared fake
 * sources, with time driven by a VirtualScheduler. The model reads one snapshot when built and
 * does no sampling until start(). Then it samples at once, and again every 3 s until stop().
 * Passes never overlap, and requests that come in during a pass merge into one later pass. quit()
 * asks the system once and samples 1.2 s later. Each test advances virtual time and then settles,
 * so background passes finish and their queued signals arrive before the checks.
 */
#include "models/performance/memory_model.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "models/common/background.h"
#include "support/fake_memory_sources.h"
#include "support/held_calls.h"
#include "support/settle.h"
#include "support/virtual_scheduler.h"

using namespace std::chrono_literals;

namespace {

constexpr std::uint64_t GiB = 1ULL << 30;

// Keeps the app names in list order, so order checks compare plain strings.
std::vector<std::string> names(const std::vector<AppUsage>& apps) {
    std::vector<std::string> out;
    for (const AppUsage& app : apps) out.push_back(app.name);
    return out;
}

class MemoryModelTest : public ::testing::Test {
protected:
    MemoryModelTest() {
        system->set({16 * GiB, 6 * GiB, 2 * GiB, 1 * GiB, 3 * GiB},
                    {appNamed("Safari", 3 * GiB, 12), appNamed("Mail", 1 * GiB, 40)});
    }
    // Every model reads the fixture's shared system. So a set() made before or after construction
    // decides what that model's next pass sees.
    std::unique_ptr<MemoryModel> makeModel() { return std::make_unique<MemoryModel>(fakeSources(system), scheduler); }

    std::shared_ptr<FakeMemorySystem> system = std::make_shared<FakeMemorySystem>();
    VirtualScheduler scheduler;
};

// Construction reads the stats (16 GiB) but not the apps. It runs no pass and schedules nothing.
TEST_F(MemoryModelTest, StartsWithASnapshotAndAnEmptyListAndSamplesNothingYet) {
    auto model = makeModel();
    EXPECT_EQ(model->stats().total, 16 * GiB);
    EXPECT_EQ(model->stats().app, 6 * GiB);
    EXPECT_TRUE(model->apps().empty());
    EXPECT_FALSE(model->sortByCPU());
    EXPECT_FALSE(model->isLive());
    settle();
    EXPECT_EQ(system->passes(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

// isLive() turns true before any pass has run. The one pass asks for at most 25 apps and publishes
// stats before apps.
TEST_F(MemoryModelTest, StartSamplesAtOncePublishingStatsThenApps) {
    auto model = makeModel();
    system->set({8 * GiB, 1 * GiB, 0, 0, 0}, {appNamed("Safari", 3 * GiB)});
    std::vector<std::string> order;
    QObject::connect(model.get(), &MemoryModel::statsChanged, [&] { order.push_back("stats"); });
    QObject::connect(model.get(), &MemoryModel::appsChanged, [&] { order.push_back("apps"); });

    model->start();
    EXPECT_TRUE(model->isLive());
    settle();
    EXPECT_EQ(system->appLimits, std::vector<int>{25});
    EXPECT_EQ(model->stats().total, 8 * GiB);
    EXPECT_EQ(names(model->apps()), std::vector<std::string>{"Safari"});
    EXPECT_EQ(order, (std::vector<std::string>{"stats", "apps"}));
}

TEST_F(MemoryModelTest, SamplesEveryThreeSecondsUntilStopped) {
    auto model = makeModel();
    model->start();
    settle();
    ASSERT_EQ(system->passes(), 1);

    // The second pass comes at exactly 3000 ms: 2999 ms gives nothing, 1 more ms gives it.
    scheduler.advance(2999ms);
    settle();
    EXPECT_EQ(system->passes(), 1);
    scheduler.advance(1ms);
    settle();
    EXPECT_EQ(system->passes(), 2);
    scheduler.advance(3000ms);
    settle();
    EXPECT_EQ(system->passes(), 3);

    model->stop();
    EXPECT_FALSE(model->isLive());
    scheduler.advance(30s);
    settle();
    EXPECT_EQ(system->passes(), 3);
}

// Starting again at 1.5 s drops the old 3 s tick. The new ticks come at 4.5 s and 7.5 s, which
// gives 2, 3 and 4 passes at the checks below.
TEST_F(MemoryModelTest, StartingAgainNeverLeavesTwoTimers) {
    auto model = makeModel();
    model->start();
    scheduler.advance(1500ms);
    model->start();  // the page shown again
    settle(2);       // its pass follows the first one's
    EXPECT_EQ(system->passes(), 2);

    // The first timer's tick at 3 s is gone; the new one ticks 3 s after its start, once.
    scheduler.advance(1500ms);
    settle();
    EXPECT_EQ(system->passes(), 2);
    scheduler.advance(1500ms);
    settle();
    EXPECT_EQ(system->passes(), 3);
    scheduler.advance(3000ms);
    settle();
    EXPECT_EQ(system->passes(), 4);
}

// A pass may take longer than the 3 s between ticks: a pass never starts while another runs, and
// the passes asked for meanwhile (ticks, a quit) make one more once it ends, which sees the quit.
TEST_F(MemoryModelTest, SamplesOnePassAtATime) {
    // HeldCalls blocks the apps call until release(), so the first pass stays in progress while
    // ticks and a quit arrive.
    auto held = std::make_shared<HeldCalls>();
    MemorySources sources = fakeSources(system);
    sources.apps = [held, system = system](int) {
        held->enter();
        std::lock_guard hold(system->lock);
        return system->apps;
    };
    MemoryModel model(sources, scheduler);

    model.start();
    // Waiting until the first pass has entered ensures the data change below comes after that pass
    // began.
    ASSERT_TRUE(held->waitForStarted(1));
    system->set({16 * GiB, 6 * GiB, 0, 0, 0}, {appNamed("Mail", 1 * GiB)});
    scheduler.advance(3000ms);  // a tick
    model.quit(appNamed("Safari", 3 * GiB));
    // 3000 + 1200 = 4200 ms for the quit's pass, and 1800 more reaches the 6000 ms tick.
    scheduler.advance(1200ms);  // the pass after the quit
    scheduler.advance(1800ms);  // another tick
    QCoreApplication::processEvents();
    held->release();
    settle(4);

    // The held pass plus one merged pass for the two ticks and the quit makes 2, and never more
    // than one runs at a time.
    EXPECT_EQ(held->started(), 2) << "one pass, then one for every pass asked for meanwhile";
    EXPECT_EQ(held->mostAtOnce(), 1);
    // Only Mail is left, which shows that the merged pass read the data set after the held pass
    // began.
    EXPECT_EQ(names(model.apps()), std::vector<std::string>{"Mail"});
    model.stop();
}

// Stopping does not cancel a pass that has already started; its two apps are still published.
TEST_F(MemoryModelTest, APassUnderWayWhenStoppedStillPublishes) {
    auto model = makeModel();
    model->start();
    model->stop();
    settle();
    EXPECT_EQ(model->apps().size(), 2u);
}

// Destroying the model with a pass in flight leaves one pass counted, and the later ticks run
// nothing.
TEST_F(MemoryModelTest, APassOrTickOutlivingTheModelDoesNothing) {
    auto model = makeModel();
    model->start();
    model.reset();
    settle();
    scheduler.advance(10s);
    settle();
    EXPECT_EQ(system->passes(), 1);
}

// quit() works without start(). The pass comes at 1200 ms, not 1199 ms, and the quit is sent only
// once.
TEST_F(MemoryModelTest, QuitAsksOnceAndSamplesAgainAfterOnePointTwoSeconds) {
    auto model = makeModel();
    const AppUsage safari = appNamed("Safari", 3 * GiB);
    model->quit(safari);
    EXPECT_EQ(system->quitIds, std::vector<std::string>{safari.id});

    // The application ends in the meantime.
    system->set({16 * GiB, 3 * GiB, 2 * GiB, 1 * GiB, 3 * GiB}, {appNamed("Mail", 1 * GiB)});
    scheduler.advance(1199ms);
    settle();
    EXPECT_EQ(system->passes(), 0);
    scheduler.advance(1ms);
    settle();
    EXPECT_EQ(system->passes(), 1);
    EXPECT_EQ(names(model->apps()), std::vector<std::string>{"Mail"});
    EXPECT_EQ(system->quitIds.size(), 1u);
}

// Sorting by processor share puts F (250) first, then B and E (30 each, B first because it uses
// more memory), then A and C (5 each), then D (NaN) last. Setting the same value twice sends one
// signal, and apps() keeps its memory order.
TEST_F(MemoryModelTest, SortingByProcessorKeepsMemoryOrderAmongEqualShares) {
    system->set({16 * GiB, 0, 0, 0, 0},
                {appNamed("A", 9 * GiB, 5), appNamed("B", 8 * GiB, 30), appNamed("C", 7 * GiB, 5),
                 appNamed("D", 6 * GiB, NAN), appNamed("E", 5 * GiB, 30), appNamed("F", 4 * GiB, 250)});
    auto model = makeModel();
    model->refresh();
    settle();
    EXPECT_EQ(names(model->sorted()), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));

    int changes = 0;
    QObject::connect(model.get(), &MemoryModel::sortByCPUChanged, [&] { ++changes; });
    model->setSortByCPU(true);
    model->setSortByCPU(true);
    EXPECT_EQ(changes, 1);
    // An unreadable share sorts last.
    EXPECT_EQ(names(model->sorted()), (std::vector<std::string>{"F", "B", "E", "A", "C", "D"}));
    EXPECT_EQ(names(model->apps()), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
}

TEST_F(MemoryModelTest, LargestResidentMemoryScalesTheBars) {
    struct Case {
        std::vector<AppUsage> apps;
        std::uint64_t expected;
    };
    // An empty list gives 1, all-zero usage gives 0, and otherwise the largest resident size wins:
    // 900.
    const Case cases[] = {
        {{}, 1},
        {{appNamed("A", 0), appNamed("B", 0)}, 0},
        {{appNamed("A", 5), appNamed("B", 900), appNamed("C", 12)}, 900},
    };
    for (const Case& c : cases) {
        system->set({16 * GiB, 0, 0, 0, 0}, c.apps);
        auto model = makeModel();
        model->refresh();
        settle();
        EXPECT_EQ(model->maxRSS(), c.expected) << c.apps.size();
    }
}

} // namespace
