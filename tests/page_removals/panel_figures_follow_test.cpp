// Every removal made from a page leaves the shared monitor's junk and Trash figures out of date:
// a running monitor measures them again, as it does after its own cleans.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "apps/mac_layout.h"
#include "core/junk/trash_size.h"
#include "core/launchd/launch_inventory.h"
#include "models/cleanup/cache_model.h"
#include "models/duplicates/duplicates_model.h"
#include "models/largefiles/large_files_model.h"
#include "models/monitor/monitor_work.h"
#include "models/monitor/system_monitor.h"
#include "models/startup/startup_model.h"
#include "models/uninstaller/uninstaller_model.h"
#include "monitor/fake_machine.h"
#include "support/settle.h"

namespace {

// A fake Mac holding something for each page to remove, with an empty Trash.
struct Machine {
    // Members are built in declaration order, so the layout comes first and every path below is a
    // file it has already made. The cache gives the junk figure something to measure, and each
    // other member is what one page removes.
    MacLayout mac;
    std::string cache = mac.libraryFolder("Caches/com.example.browser", 40'000);
    std::string film = mac.tree.fileOfSize("home/Movies/film.mov", 1'200'000);
    std::string photo = mac.tree.fileOfSize("home/Downloads/photo.jpg", 20'000, 'p');
    std::string photoCopy = mac.tree.fileOfSize("home/Downloads/Copies/photo.jpg", 20'000, 'p');
    std::string chess = mac.bundle(mac.userApps(), "Chess.app", {{"CFBundleIdentifier", "org.example.chess"}});
    std::string job = mac.tree.file("home/Library/LaunchAgents/sync.plist",
                                    plistBytes({{"Label", "com.example.sync"}, {"Program", "/usr/local/bin/sync"}},
                                               PlistFormat::Xml));
    // Only the Trash's info folder is made here. The test relies on the Trash measuring 0 before
    // any removal.
    Machine() { mac.tree.dir("home/.local/share/Trash/info"); }
};

// The page name is printed through PrintTo and also becomes the test's name in the instantiation.
struct Removal {
    const char* page;
    std::function<void(Machine&)> remove;  // from a fresh page, with its search done first
};

// Settling after the scan lets the search finish before clean() runs. The model then stays alive
// until the clean has settled.
void cleanJunk(Machine& machine) {
    CacheModel model(machine.mac.roots);
    model.scan();
    settle(3);
    model.clean();
    settle(3);
}

// The page is destroyed right after clean(), before anything settles. This checks that the monitor
// still hears of a removal whose page is gone while the work runs.
void cleanJunkThenLeaveThePage(Machine& machine) {
    auto model = std::make_unique<CacheModel>(machine.mac.roots);
    model->scan();
    settle(3);
    model->clean();
    model.reset();
    settle(3);
}

// The 1 MB minimum keeps the 1,200,000-byte film in the results whether a megabyte is 10^6 or 2^20
// bytes. Nothing settles after the move; the test does that.
void moveLargeFile(Machine& machine) {
    LargeFilesModel model(machine.mac.roots);
    model.setRoot(machine.mac.tree.path("home/Movies"));
    model.setMinSizeMB(1);
    model.scan();
    settle(3);
    model.setSelection({machine.film});
    model.trashSelected();
}

// The two 20,000-byte photos have equal size and filling, so the search finds one group. That size
// clears the 10 KB minimum in either unit.
void moveDuplicate(Machine& machine) {
    DuplicatesModel model(DuplicatesModel::Services{machine.mac.roots, {}});
    model.setRoot(machine.mac.tree.path("home/Downloads"));
    model.setMinSizeKB(10);
    model.scan();
    settle(3);
    model.selectCopies();
    model.trashSelected();
}

void uninstall(Machine& machine) {
    UninstallerModel::Services services;
    services.roots = machine.mac.roots;
    UninstallerModel model(services);
    model.load();
    settle(3);
    // Only the app whose url is the Chess bundle is selected.
    for (const InstalledApp& app : model.apps())
        if (app.url == machine.chess) model.select(app);
    settle(3);
    model.uninstall();
}

void disableStartupItem(Machine& machine) {
    SystemRoots roots = machine.mac.roots;
    // The launchctl path lies inside the tree, and nothing here creates a file there.
    roots.launchctlCommand = machine.mac.tree.path("launchctl-absent");
    StartupModel model(roots);
    for (const LaunchItem& item : LaunchInventory::list(roots))
        if (item.url == machine.job) model.disable(item);
}

void PrintTo(const Removal& removal, std::ostream* out) { *out << removal.page; }

class PanelFiguresFollowTest : public ::testing::TestWithParam<Removal> {};

// The monitor starts and settles first, giving a baseline of 0 in the Trash and some junk. After
// the removal, both figures must equal fresh measurements of the disk.
TEST_P(PanelFiguresFollowTest, ARemovalFromThePageMeasuresJunkAndTrashAgain) {
    Machine machine;
    auto monitor = std::make_unique<SystemMonitor>(fakeSources(std::make_shared<FakeMachine>(), machine.mac.roots));
    monitor->start();
    settle(3);
    ASSERT_EQ(monitor->trashSize(), std::optional<std::int64_t>(0));
    ASSERT_GT(monitor->junkSize().value_or(0), 0);

    GetParam().remove(machine);
    // The Trash is measured straight from disk, before settling, so the expected value does not
    // come from the monitor under test.
    const std::optional<std::int64_t> trashNow = junk::trashSize(machine.mac.roots);
    ASSERT_GT(trashNow.value_or(0), 0) << "the page moved nothing to the Trash";
    settle(3);

    EXPECT_EQ(monitor->trashSize(), trashNow);
    EXPECT_EQ(monitor->junkSize(), MonitorWork::junkSize(machine.mac.roots));
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PanelFiguresFollowTest,
                         ::testing::Values(Removal {"JunkClean", cleanJunk},
                                           Removal {"JunkCleanOfAPageLeftMeanwhile", cleanJunkThenLeaveThePage},
                                           Removal {"LargeFilesMove", moveLargeFile},
                                           Removal {"DuplicatesMove", moveDuplicate}, Removal {"Uninstall", uninstall},
                                           Removal {"StartupItemDisable", disableStartupItem}),
                         [](const auto& info) { return std::string(info.param.page); });

// A monitor that was never started keeps both figures empty even after a removal and a settle. So
// a removal alone does not make it measure.
TEST(PanelFiguresFollow, AMonitorNotStartedMeasuresNothingAfterARemoval) {
    Machine machine;
    auto monitor = std::make_unique<SystemMonitor>(fakeSources(std::make_shared<FakeMachine>(), machine.mac.roots));
    moveLargeFile(machine);
    settle(3);
    EXPECT_FALSE(monitor->trashSize());
    EXPECT_FALSE(monitor->junkSize());
}

} // namespace
