/*
 * Tests UninstallerModel against sample application bundles and their leftovers, using injected
 * services that record quit requests and pauses instead of acting on them. load() publishes the
 * list of applications at once, then publishes it again after a background job has sized the
 * bundles. select() starts a background search for the selection's leftovers. uninstall() asks a
 * running application to quit, pauses, moves the bundle and the ticked leftovers to the Trash, and
 * keeps a report until the next selection. Tests call settle() after load or select so background
 * results are handed over before they are checked, and several tests check that a stale or late
 * result never overwrites newer state.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <sys/stat.h>

#include "apps/sample_apps.h"
#include "core/apps/app_inventory.h"
#include "core/apps/uninstall.h"
#include "models/common/background.h"
#include "models/uninstaller/uninstaller_model.h"
#include "support/path_exists.h"
#include "support/settle.h"
#include "support/signal_count.h"

using namespace std::chrono_literals;

namespace {

// Keeps only the names, in list order, so lists can be compared without sizes.
std::vector<std::string> names(const std::vector<InstalledApp>& apps) {
    std::vector<std::string> out;
    for (const InstalledApp& app : apps) out.push_back(app.name);
    return out;
}

struct UninstallerModelTest : ::testing::Test, SampleApps {
    std::string chessLogs = mac.libraryFolder("Logs/Chess", 5000);

    std::vector<std::string> quitRequests;
    std::vector<std::chrono::milliseconds> pauses;
    // What requestQuit returns, meaning whether the application counts as running; true makes
    // uninstall pause.
    bool answerRunning = true;

    UninstallerModel::Services services() {
        UninstallerModel::Services s;
        s.roots = mac.roots;
        // Records each identifier that uninstall asks to quit.
        s.requestQuit = [this](const std::string& id) {
            quitRequests.push_back(id);
            return answerRunning;
        };
        // Records each requested pause instead of sleeping, so tests can check its length and
        // still run at once.
        s.pause = [this](std::chrono::milliseconds d) { pauses.push_back(d); };
        return s;
    }

    // Returns the model's entry for url, or records a failure and returns an empty application so
    // the test can go on.
    InstalledApp listed(const UninstallerModel& model, const std::string& url) {
        for (const InstalledApp& app : model.apps())
            if (app.url == url) return app;
        ADD_FAILURE() << "not listed: " << url;
        return {};
    }

    // A model with the applications listed and sized, and `url` selected with its leftovers.
    void loadAndSelect(UninstallerModel& model, const std::string& url) {
        model.load();
        settle();
        model.select(listed(model, url));
        settle();
    }
};

// Exactly two publications are expected: the first with every size 0 and unmeasured, the second
// with the sizes filled in and loading false.
TEST_F(UninstallerModelTest, LoadShowsTheListAtOnceThenItsSizes) {
    UninstallerModel model(services());
    std::vector<std::pair<std::vector<InstalledApp>, bool>> published;  // apps and loading, at each change
    QObject::connect(&model, &UninstallerModel::appsChanged, [&] { published.emplace_back(model.apps(), model.loading()); });

    model.load();
    EXPECT_TRUE(model.loading());
    settle();

    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(names(published[0].first), (std::vector<std::string>{"Calculator", "Chess", "Photo Booth"}));
    for (const InstalledApp& app : published[0].first) {
        EXPECT_EQ(app.size, 0) << app.name;
        EXPECT_FALSE(app.measured) << app.name;
    }
    for (const InstalledApp& app : published[1].first) {
        EXPECT_GT(app.size, 5000) << app.name;
        EXPECT_TRUE(app.measured) << app.name;
    }
    EXPECT_FALSE(published[1].second);
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(listed(model, photo).version, "13");
}

// A size of 0 must not be mistaken for "not yet measured"; the measured flag carries that
// distinction.
TEST_F(UninstallerModelTest, ABundleThatMeasuresZeroIsMeasuredAllTheSame) {
    // Unreadable, or a mount point: the sizer answers 0, and that answer is news to the page.
    UninstallerModel::Services s = services();
    // Answers 0 for one bundle only and measures the others normally.
    s.sizer = [](const std::string& path) { return path.ends_with("/Chess.app") ? std::int64_t(0) : FS::size(path); };
    UninstallerModel model(s);
    // Selected before any load, straight from the bundle, so the selection starts unmeasured.
    model.select(AppInventory::appAt(chess));
    settle();
    ASSERT_FALSE(model.selected()->measured);
    int selectedChanges = 0;
    QObject::connect(&model, &UninstallerModel::selectedChanged, [&] { ++selectedChanges; });

    model.load();
    settle();
    const InstalledApp sized = listed(model, chess);
    EXPECT_TRUE(sized.measured);
    EXPECT_EQ(sized.size, 0);
    EXPECT_EQ(model.selected(), sized) << "the selection takes the measured bundle";
    // The selection is replaced by the measured entry, and selectedChanged fires exactly once.
    EXPECT_EQ(selectedChanges, 1);
}

// An unsized selection makes the total just its leftover, and after a reload its size joins the
// total; an application missing from the list keeps size 0.
TEST_F(UninstallerModelTest, SizingUpdatesTheSelectedApplication) {
    UninstallerModel model(services());
    model.load();
    settle();
    InstalledApp unsized = listed(model, chess);
    const std::int64_t size = unsized.size;
    // Zeroed by hand to stand for a selection made before sizing.
    unsized.size = 0;
    unsized.measured = false;
    model.select(unsized);
    settle();
    EXPECT_EQ(model.totalToRemove(), model.leftovers().at(0).size);

    model.load();
    settle();
    ASSERT_TRUE(model.selected());
    EXPECT_EQ(model.selected()->size, size);
    EXPECT_EQ(model.totalToRemove(), size + model.leftovers().at(0).size);

    model.select(InstalledApp{mac.userApps() + "/Gone.app", "Gone", std::nullopt, std::nullopt, 0});
    model.load();
    settle();
    EXPECT_EQ(model.selected()->size, 0) << "an application no longer listed stays as it was";
}

TEST_F(UninstallerModelTest, SearchFiltersByNameWhateverTheCase) {
    UninstallerModel model(services());
    model.load();
    settle();
    auto filteredChanges = countOf(model, &UninstallerModel::filteredChanged);

    // Matching ignores case and looks anywhere in the name: "c" finds two names, and " " finds
    // only the one with a space.
    const std::pair<QString, std::vector<std::string>> cases[] = {
        {"PHOTO", {"Photo Booth"}},
        {"c", {"Calculator", "Chess"}},
        {" ", {"Photo Booth"}},
        {"zzz", {}},
        {"", {"Calculator", "Chess", "Photo Booth"}},
    };
    for (const auto& [search, expected] : cases) {
        model.setSearch(search);
        EXPECT_EQ(names(model.filtered()), expected) << search.toStdString();
    }
    // One filteredChanged per setSearch call, five in all.
    EXPECT_EQ(*filteredChanges, 5);
}

TEST_F(UninstallerModelTest, SelectingSearchesTheLeftoversInTheBackground) {
    UninstallerModel model(services());
    model.load();
    settle();
    const InstalledApp app = listed(model, photo);

    // The selection shows at once while the search runs; the leftovers appear only after settle,
    // and the total becomes the bundle plus both leftovers.
    model.select(app);
    EXPECT_EQ(model.selected(), app);
    EXPECT_TRUE(model.loadingLeftovers());
    EXPECT_TRUE(model.leftovers().empty());
    settle();

    EXPECT_FALSE(model.loadingLeftovers());
    ASSERT_EQ(model.leftovers().size(), 2u);
    EXPECT_EQ(model.leftovers()[0].url, photoCache);
    EXPECT_EQ(model.leftovers()[1].url, photoPrefs);
    EXPECT_EQ(model.totalToRemove(), app.size + model.leftovers()[0].size + model.leftovers()[1].size);

    // Clearing the selection also clears the leftovers, the loading flag and the total.
    model.select(std::nullopt);
    EXPECT_FALSE(model.selected());
    EXPECT_TRUE(model.leftovers().empty());
    EXPECT_FALSE(model.loadingLeftovers());
    EXPECT_EQ(model.totalToRemove(), 0);
}

TEST_F(UninstallerModelTest, AnApplicationWithoutLeftoversEndsWithAnEmptyList) {
    UninstallerModel model(services());
    loadAndSelect(model, calc);
    EXPECT_TRUE(model.leftovers().empty());
    EXPECT_FALSE(model.loadingLeftovers());
}

TEST_F(UninstallerModelTest, AnOvertakenSearchNeitherPublishesNorEndsTheLoading) {
    UninstallerModel model(services());
    model.load();
    settle();

    model.select(listed(model, photo));
    // Lets the first search finish without handing its result over, so that result arrives after
    // the second select has overtaken it.
    Background::waitForIdle();  // the first search's result is waiting to be handed over
    model.select(listed(model, chess));
    // Hands over pending results once; the first search's result must be dropped without ending
    // the loading.
    QCoreApplication::processEvents();
    // The first search's result has been handed over by now. The chosen application's search may
    // have ended too on a fast machine: then only its own result shows, never the first one's.
    if (model.loadingLeftovers()) {
        EXPECT_TRUE(model.leftovers().empty());
    } else {
        ASSERT_EQ(model.leftovers().size(), 1u) << "the loading ended without the chosen application's result";
        EXPECT_EQ(model.leftovers()[0].url, chessLogs);
    }

    settle();
    ASSERT_EQ(model.leftovers().size(), 1u);
    EXPECT_EQ(model.leftovers()[0].url, chessLogs);
    EXPECT_FALSE(model.loadingLeftovers());
}

TEST_F(UninstallerModelTest, UntickingALeftoverKeepsItAndLowersTheTotal) {
    UninstallerModel model(services());
    loadAndSelect(model, photo);
    const qint64 before = model.totalToRemove();
    auto totalChanges = countOf(model, &UninstallerModel::totalToRemoveChanged);

    // Unticking lowers the total by that leftover's size and emits one change, and uninstall then
    // keeps the unticked leftover.
    model.setLeftoverSelected(photoCache, false);
    EXPECT_EQ(model.totalToRemove(), before - model.leftovers()[0].size);
    EXPECT_EQ(*totalChanges, 1);

    model.uninstall();
    EXPECT_TRUE(exists(photoCache));
    EXPECT_FALSE(exists(photoPrefs));
    EXPECT_FALSE(exists(photo));
}

TEST_F(UninstallerModelTest, UninstallAsksTheApplicationToQuitThenMovesEverything) {
    UninstallerModel model(services());
    loadAndSelect(model, photo);
    const qint64 total = model.totalToRemove();
    auto reveals = countOf(model, &UninstallerModel::revealRequested);

    model.uninstall();

    // One quit request and a one-second pause, since requestQuit answered true; three items are
    // moved, freed equals the shown total, nothing is revealed, and the application leaves the
    // list along with its selection and leftovers.
    EXPECT_EQ(quitRequests, (std::vector<std::string>{"com.example.photobooth"}));
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{1000ms}));
    ASSERT_TRUE(model.report());
    EXPECT_EQ(model.report()->count, 3);
    EXPECT_EQ(model.report()->freed, total);
    EXPECT_TRUE(model.report()->errors.empty());
    EXPECT_EQ(names(model.apps()), (std::vector<std::string>{"Calculator", "Chess"}));
    EXPECT_FALSE(model.selected());
    EXPECT_TRUE(model.leftovers().empty());
    EXPECT_EQ(*reveals, 0);
    for (const std::string& path : {photo, photoCache, photoPrefs}) EXPECT_FALSE(exists(path)) << path;
    EXPECT_TRUE(exists(chess));
}

// Measures bundles with FS::size, but a measurement off the GUI thread (the sizing job) waits
// until the test opens the gate; one on the GUI thread (at uninstall time) goes through.
class GatedSizer {
public:
    // Blocks only callers on a thread other than the one that built the sizer.
    std::int64_t operator()(const std::string& path) {
        if (std::this_thread::get_id() != gui_) {
            std::unique_lock lock(mutex_);
            opened_.wait(lock, [this] { return open_; });
        }
        return FS::size(path);
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock, with waiters woken after it is released; the wait predicate
            // re-checks open_, so an opening that happens before the wait is not lost.
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    // Captured at construction, so whichever thread creates the sizer counts as the GUI thread.
    const std::thread::id gui_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// Hands over finished jobs' results until `done` holds (or five seconds pass).
template <typename Done>
bool processUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    // Sleeps 1 ms between rounds so the loop does not spin, and gives up after 5000 ms.
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    // Checks once more so the answer reflects the state at return rather than the last loop test.
    return done();
}

// Uninstall happens while sizing is held at the gate, so the list still shows size 0. The report
// must count the bundle at its real size, and the late sizes must not bring the application back.
TEST_F(UninstallerModelTest, AnApplicationUninstalledBeforeTheSizesArriveStaysGoneAndIsCountedInFull) {
    auto gate = std::make_shared<GatedSizer>();
    UninstallerModel::Services s = services();
    s.sizer = [gate](const std::string& path) { return (*gate)(path); };
    // The deleter of this null pointer opens the gate when the test ends, even after an early
    // ASSERT return, so the sizing job never stays blocked.
    const std::shared_ptr<void> openAtEnd(nullptr, [gate](void*) { gate->open(); });  // never leave the job waiting
    UninstallerModel model(s);
    model.load();
    // The list is published before sizing, which the gate holds back.
    ASSERT_TRUE(processUntil([&] { return !model.apps().empty(); }));
    const InstalledApp unsized = listed(model, chess);
    ASSERT_EQ(unsized.size, 0);
    model.select(unsized);
    ASSERT_TRUE(processUntil([&] { return !model.loadingLeftovers(); }));
    ASSERT_EQ(model.leftovers().size(), 1u);
    const std::int64_t bundle = FS::size(chess), leftovers = model.leftovers().at(0).size;
    ASSERT_GT(bundle, 0);

    model.uninstall();
    ASSERT_TRUE(model.report());
    // The bundle plus its one leftover; the bundle is measured again on the GUI thread at
    // uninstall, where the gate lets the call through.
    EXPECT_EQ(model.report()->count, 2);
    EXPECT_EQ(model.report()->freed, bundle + leftovers);

    // Releases the sizing job; its results must apply only to the remaining applications, which
    // all get sizes.
    gate->open();
    settle();
    EXPECT_EQ(names(model.apps()), (std::vector<std::string>{"Calculator", "Photo Booth"}));
    for (const InstalledApp& app : model.apps()) EXPECT_GT(app.size, 0) << app.name;
    EXPECT_FALSE(model.selected());

    // Put back afterwards, it is listed again by the next listing.
    mac.bundle(mac.userApps(), "Chess.app", {{"CFBundleIdentifier", "org.example.chess"}});
    // A new load lists it again.
    model.load();
    settle();
    EXPECT_EQ(names(model.apps()), (std::vector<std::string>{"Calculator", "Chess", "Photo Booth"}));
}

// With requestQuit answering false, the request is still made, here with "-", but no pause follows
// and the bundle is still moved.
TEST_F(UninstallerModelTest, QuitIsAskedOnlyOfRunningApplicationsWithAnIdentifier) {
    answerRunning = false;
    UninstallerModel model(services());
    loadAndSelect(model, calc);
    model.uninstall();
    EXPECT_EQ(quitRequests, (std::vector<std::string>{"-"}));
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(exists(calc));
}

TEST_F(UninstallerModelTest, WithoutARunningApplicationServiceNothingWaits) {
    UninstallerModel::Services plain = services();
    // Without requestQuit, uninstall neither asks nor pauses.
    plain.requestQuit = nullptr;
    UninstallerModel model(plain);
    loadAndSelect(model, chess);
    model.uninstall();
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(exists(chess));
}

// The bundle is deleted beforehand so its move fails. Uninstall asks to reveal its path, moves
// only the ticked cache, and reports one item and one error line.
TEST_F(UninstallerModelTest, ABundleThatCannotBeMovedIsRevealedAndKeptSelectedWithTheLeftoversNotMoved) {
    UninstallerModel model(services());
    loadAndSelect(model, photo);
    model.setLeftoverSelected(photoPrefs, false);
    const std::vector<InstalledApp> apps = model.apps();
    const std::vector<Leftover> leftovers = model.leftovers();
    ASSERT_EQ(leftovers.size(), 2u);
    ASSERT_EQ(leftovers[0].url, photoCache);
    const std::optional<InstalledApp> selected = model.selected();
    std::filesystem::remove_all(photo);
    std::vector<std::string> reveals;
    QObject::connect(&model, &UninstallerModel::revealRequested, [&](const std::string& path) { reveals.push_back(path); });

    model.uninstall();

    EXPECT_EQ(reveals, (std::vector<std::string>{photo}));
    ASSERT_TRUE(model.report());
    EXPECT_EQ(model.report()->count, 1);
    EXPECT_EQ(model.report()->freed, leftovers[0].size);
    EXPECT_EQ(model.report()->errors, (std::vector<std::string>{Uninstall::bundleFailureLine("Photo Booth")}));
    // The list and the selection stay as they were, so the uninstall can be tried again.
    EXPECT_EQ(model.apps(), apps);
    EXPECT_EQ(model.selected(), selected);
    // The cache went to the Trash and leaves the list; the switched-off preferences stay as they were.
    EXPECT_EQ(model.leftovers(), (std::vector<Leftover>{leftovers[1]}));
    EXPECT_EQ(model.totalToRemove(), selected->size);

    // Trying again fails for the bundle alone, not for what is already in the Trash.
    model.uninstall();
    ASSERT_TRUE(model.report());
    EXPECT_EQ(model.report()->count, 0);
    EXPECT_EQ(model.report()->errors, (std::vector<std::string>{Uninstall::bundleFailureLine("Photo Booth")}));
    EXPECT_TRUE(exists(photoPrefs));
}

// A leftover removed before uninstall gives one error line starting with its file name and " : ",
// while the bundle and the other leftover are still moved.
TEST_F(UninstallerModelTest, AVanishedLeftoverGivesOneLineAndTheUninstallGoesOn) {
    UninstallerModel model(services());
    loadAndSelect(model, photo);
    std::filesystem::remove(photoPrefs);

    model.uninstall();

    ASSERT_TRUE(model.report());
    EXPECT_EQ(model.report()->count, 2);
    ASSERT_EQ(model.report()->errors.size(), 1u);
    EXPECT_TRUE(model.report()->errors[0].starts_with("com.example.photobooth.plist : "));
    EXPECT_FALSE(exists(photo));
    EXPECT_FALSE(exists(photoCache));
}

// The report survives a reload and is cleared only by the next select.
TEST_F(UninstallerModelTest, ReportLastsUntilTheNextSelection) {
    UninstallerModel model(services());
    loadAndSelect(model, photo);
    model.uninstall();
    ASSERT_TRUE(model.report());

    model.load();
    settle();
    EXPECT_TRUE(model.report());

    model.select(listed(model, chess));
    EXPECT_FALSE(model.report());
}

// With nothing selected, uninstall asks nothing, reports nothing and removes nothing.
TEST_F(UninstallerModelTest, UninstallWithoutSelectionDoesNothing) {
    UninstallerModel model(services());
    model.load();
    settle();
    model.uninstall();
    EXPECT_FALSE(model.report());
    EXPECT_TRUE(quitRequests.empty());
    EXPECT_EQ(model.apps().size(), 3u);
}

// The model is deleted while its listing and leftover search may still be running; handing their
// results over afterwards must go through without the model, and the bundle must stay.
TEST_F(UninstallerModelTest, AModelReleasedWhileItsJobsRunIsLeftAlone) {
    auto* model = new UninstallerModel(services());
    model->load();
    model->select(InstalledApp{photo, "Photo Booth", "com.example.photobooth", std::nullopt, 0});
    delete model;
    settle();
    EXPECT_TRUE(exists(photo));
}

} // namespace
