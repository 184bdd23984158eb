// Every figure that promises space is the one the removal's report then gives, on a machine whose
// junk, Trash and files share data through hard links: the junk page (its selection and a
// category's own total), the duplicates page, the smart scan (its header, its tiles and its clean
// button) and the panel (its junk and Trash figures). The large-files page promises no space: its
// figure tells what the selected files take, and its report what their move freed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/junk/freeable.h"
#include "models/cleanup/cache_model.h"
#include "models/duplicates/duplicates_model.h"
#include "models/largefiles/large_files_model.h"
#include "models/monitor/system_monitor.h"
#include "models/smartscan/smart_scan_model.h"
#include "monitor/fake_machine.h"
#include "platform/trash.h"
#include "support/fake_mac.h"
#include "support/settle.h"
#include "support/temp_tree.h"
#include "support/virtual_scheduler.h"

namespace {

using namespace std::chrono_literals;

// A second name for `existing`, at `relative` in the tree.
void link(const TempTree& tree, const std::string& existing, const std::string& relative) {
    tree.dir(relative.substr(0, relative.rfind('/')));
    ASSERT_EQ(::link(existing.c_str(), tree.path(relative).c_str()), 0) << relative;
}

void setModified(const std::string& path, std::time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Junk, a Trash and files in which data has two names: both in one item, in two items, in an item
// and outside anything removed, in junk and in the Trash.
struct LinkedMachine {
    TempTree tree;
    SystemRoots roots = fakeMacRoots(tree);

    LinkedMachine() {
        const std::string pair = tree.fileOfSize("home/Library/Caches/com.example.pair/one", 50'000, 'a');
        link(tree, pair, "home/Library/Caches/com.example.pair/two");
        const std::string cross = tree.fileOfSize("home/Library/Caches/com.example.cross/data", 30'000, 'b');
        link(tree, cross, "home/Library/Logs/cross.log");
        const std::string kept = tree.fileOfSize("home/Library/Caches/com.example.kept/data", 20'000, 'c');
        link(tree, kept, "home/Documents/kept");
        const std::string twin = tree.fileOfSize("home/Library/Caches/com.example.twin/data", 25'000, 'd');
        tree.fileOfSize("home/Library/Caches/com.example.plain/data", 10'000, 'e');
        tree.fileOfSize("home/Library/Developer/Xcode/DerivedData/Project/build.o", 70'000, 'f');

        trashFile(tree, roots, "alone.bin", 40'000);
        const std::string pairA = tree.fileOfSize("outside/pair-a.bin", 60'000, 'g');
        link(tree, pairA, "outside/pair-b.bin");
        trash(pairA);
        trash(tree.path("outside/pair-b.bin"));
        const std::string held = tree.fileOfSize("outside/held.bin", 15'000, 'h');
        link(tree, held, "home/Documents/held");
        trash(held);
        link(tree, twin, "outside/junk-twin");
        trash(tree.path("outside/junk-twin"));

        const std::string film = tree.fileOfSize("home/Movies/film.mov", 1'200'000, 'i');
        link(tree, film, "home/Movies/film-again.mov");
        const std::string big = tree.fileOfSize("home/Movies/big.mov", 1'500'000, 'j');
        link(tree, big, "home/Library/big-twin.mov");  // the search never enters the Library
        tree.fileOfSize("home/Movies/solo.mov", 1'100'000, 'k');

        const std::string photo = tree.fileOfSize("home/Downloads/photo.jpg", 20'000, 'p');
        const std::string photoCopy = tree.fileOfSize("home/Downloads/Copies/photo.jpg", 20'000, 'p');
        link(tree, photoCopy, "home/Downloads/Copies/photo-link.jpg");
        const std::string song = tree.fileOfSize("home/Downloads/song.flac", 30'000, 's');
        const std::string songCopy = tree.fileOfSize("home/Downloads/Copies/song.flac", 30'000, 's');
        link(tree, songCopy, "home/Music/song.flac");
        // The originals are the oldest of their groups.
        setModified(photo, 1000);
        setModified(song, 1000);
        for (const char* copy : {"Copies/photo.jpg", "Copies/photo-link.jpg", "Copies/song.flac"})
            setModified(tree.path(std::string("home/Downloads/") + copy), 2000);
    }

    void trash(const std::string& path) {
        const platform::TrashResult put = platform::Trash(roots).put(path);
        ASSERT_TRUE(put.ok()) << put.message;
    }
};

struct Outcome {
    std::int64_t promised = 0;
    std::int64_t freed = -1;
};

Outcome junkPage(LinkedMachine& machine, const std::set<std::string>& chosen, bool oneCategory) {
    CacheModel model(machine.roots);
    model.scan();
    settle(3);
    Outcome outcome;
    for (const CleanCategory& category : model.categories()) {
        model.setSelected(category.id, chosen.count(category.id) != 0);
        // A category's header shows its own total: with it alone chosen, it is the promise.
        if (oneCategory && chosen.count(category.id)) outcome.promised = junk::freeable(category.items);
    }
    if (oneCategory) {
        EXPECT_EQ(outcome.promised, model.selectedTotal());
    } else {
        outcome.promised = model.selectedTotal();
    }
    model.clean();
    settle(3);
    if (model.report()) outcome.freed = model.report()->freed;
    return outcome;
}

Outcome duplicatesPage(LinkedMachine& machine) {
    DuplicatesModel model(DuplicatesModel::Services {machine.roots, {}});
    model.setRoot(machine.tree.path("home/Downloads"));
    model.setMinSizeKB(10);
    model.scan();
    settle(3);
    EXPECT_EQ(model.groups().size(), 2u);
    model.selectCopies();
    Outcome outcome {model.selectedSize()};
    model.trashSelected();
    if (model.report()) outcome.freed = model.report()->freed;
    return outcome;
}

// The smart scan, cleaning with its switches set so; `found` takes its header instead of its button.
Outcome smartScan(LinkedMachine& machine, bool junk, bool trash, bool found) {
    VirtualScheduler scheduler;
    SmartScanModel::Sources sources;
    sources.roots = [roots = machine.roots] { return roots; };
    sources.apps = [](int) { return std::vector<AppUsage>(); };
    sources.memory = [] { return MemoryStats {}; };
    sources.scheduler = &scheduler;
    SmartScanModel model(sources);
    auto runUntil = [&](SmartScanModel::Phase phase) {
        for (int tick = 0; tick < 200 && model.phase() != phase; ++tick) {
            settle(8);
            if (model.phase() != phase) scheduler.advance(50ms);
        }
        EXPECT_EQ(model.phase(), phase);
    };
    model.start();
    runUntil(SmartScanModel::Phase::results);
    model.setIncludeJunk(junk);
    model.setIncludeTrash(trash);
    // The tiles promise each part alone.
    if (junk && !trash) {
        EXPECT_EQ(model.toClean(), model.junkSize());
    }
    if (trash && !junk) {
        EXPECT_EQ(model.toClean(), model.trashSize());
    }
    Outcome outcome {found ? model.foundSize() : model.toClean()};
    model.clean();
    runUntil(SmartScanModel::Phase::done);
    outcome.freed = model.report().freed;
    return outcome;
}

Outcome panel(LinkedMachine& machine, bool trash) {
    SystemMonitor monitor(fakeSources(std::make_shared<FakeMachine>(), machine.roots));
    monitor.refreshSlow();
    settle(3);
    Outcome outcome {(trash ? monitor.trashSize() : monitor.junkSize()).value_or(-1)};
    if (trash) monitor.emptyTrash();
    else monitor.quickClean();
    settle(3);
    const auto& report = trash ? monitor.lastTrashReport() : monitor.lastQuickReport();
    if (report) outcome.freed = report->freed;
    return outcome;
}

struct Flow {
    const char* name;
    std::function<Outcome(LinkedMachine&)> run;
};

void PrintTo(const Flow& flow, std::ostream* out) { *out << flow.name; }

class PromisesTest : public ::testing::TestWithParam<Flow> {};

TEST_P(PromisesTest, ThePromisedFigureIsWhatTheRemovalFrees) {
    LinkedMachine machine;
    const Outcome outcome = GetParam().run(machine);
    EXPECT_GT(outcome.promised, 0);
    EXPECT_EQ(outcome.freed, outcome.promised);
}

const std::set<std::string> everyCategory {"userCaches", "logs", "xcode", "devTools", "savedState", "trash"};

INSTANTIATE_TEST_SUITE_P(
    EveryPage, PromisesTest,
    ::testing::Values(
        Flow {"JunkPageEveryCategory", [](LinkedMachine& m) { return junkPage(m, everyCategory, false); }},
        Flow {"JunkPageCachesAndLogs", [](LinkedMachine& m) { return junkPage(m, {"userCaches", "logs"}, false); }},
        Flow {"JunkPageCachesAlone", [](LinkedMachine& m) { return junkPage(m, {"userCaches"}, true); }},
        Flow {"JunkPageTrashAlone", [](LinkedMachine& m) { return junkPage(m, {"trash"}, true); }},
        Flow {"DuplicatesPage", duplicatesPage},
        Flow {"SmartScanJunk", [](LinkedMachine& m) { return smartScan(m, true, false, false); }},
        Flow {"SmartScanTrash", [](LinkedMachine& m) { return smartScan(m, false, true, false); }},
        Flow {"SmartScanJunkAndTrash", [](LinkedMachine& m) { return smartScan(m, true, true, false); }},
        Flow {"SmartScanHeader", [](LinkedMachine& m) { return smartScan(m, true, true, true); }},
        Flow {"PanelQuickClean", [](LinkedMachine& m) { return panel(m, false); }},
        Flow {"PanelEmptyTrash", [](LinkedMachine& m) { return panel(m, true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LargeFilesPromise, TheSelectionTellsWhatMovesAndTheReportWhatTheMoveFreed) {
    LinkedMachine machine;
    LargeFilesModel model(machine.roots);
    model.setRoot(machine.tree.path("home/Movies"));
    model.setMinSizeMB(1);
    model.scan();
    settle(3);
    std::set<std::string> all;
    std::map<std::string, std::int64_t> size;
    for (const FileEntry& file : model.files()) {
        all.insert(file.url);
        size[std::filesystem::path(file.url).filename().string()] = file.size;
    }
    ASSERT_EQ(all.size(), 4u);
    model.setSelection(all);
    // film.mov and film-again.mov name one data; big.mov has another name the search left out.
    EXPECT_EQ(model.selectedSize(), size["film.mov"] + size["big.mov"] + size["solo.mov"]);
    model.trashSelected();
    ASSERT_TRUE(model.report().has_value());
    EXPECT_EQ(model.report()->count, 4);
    EXPECT_EQ(model.report()->freed, size["film.mov"] + size["solo.mov"]) << "big.mov stays under its other name";
}

} // namespace
