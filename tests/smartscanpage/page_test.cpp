/*
 * Tests the smart-scan page as the user sees it: start screen figures, the scan's progress, the
 * result tiles and switches, the confirmation, the clean's progress and report, screen transitions
 * and keyboard focus. Each test builds its page with showPage, which replaces any page hosted
 * before. It drives the model directly or through clicks, keys and Notifier requests. runUntil
 * settles the background jobs and moves the virtual clock until the awaited phase, and
 * scheduler.advance then lets the transitions finish. Expected texts are the page's French
 * strings, with sizes formatted through Fmt::bytes, as the page formats them.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <chrono>
#include <filesystem>

#include "page_fixture.h"
#include "support/dialog_keys.h"
#include "support/path_exists.h"
#include "support/tab_round.h"
#include "models/common/notifier.h"
#include "ui/components/full_disk_access_banner.h"
#include "ui/pages/smartscan/motion.h"
#include "ui/pages/smartscan/progress_screen.h"
#include "ui/pages/smartscan/report_screen.h"
#include "ui/pages/smartscan/result_tile.h"
#include "ui/pages/smartscan/results_screen.h"
#include "ui/pages/smartscan/scan_orb.h"
#include "ui/pages/smartscan/spinning_ring.h"
#include "ui/pages/smartscan/start_screen.h"
#include "ui/pages/smartscan/stat_chip.h"
#include "ui/components/toggle_switch.h"
#include "ui/theme/symbol_view.h"

// Qt's own route for a key typed in a window: its shortcuts are tried first.
bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                  const QString& text, bool autorep, ushort count);

namespace {

// Records a non-fatal failure and returns null when the current screen is of another type.
template <typename T>
T* screenOf(const SmartScanView* page) {
    auto* screen = qobject_cast<T*>(page->currentScreen());
    EXPECT_NE(screen, nullptr);
    return screen;
}

QString bytes(std::int64_t count) { return QString::fromStdString(Fmt::bytes(count)); }

// Sorts the last path components, so comparisons do not depend on the order in which the file
// system lists them. Gives an empty list when the Trash cannot be listed.
std::vector<std::string> entryNames(const SystemRoots& roots) {
    std::vector<std::string> names;
    if (auto entries = platform::Trash(roots).entries())
        for (const std::string& entry : *entries) names.push_back(entry.substr(entry.rfind('/') + 1));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// 17:59 still greets with "Bonjour", and 18:00 switches to "Bonsoir". The disk chip shows the
// fixture's 123'400'000'000 free bytes as "123,4 Go". "Jamais" holds because SetUp removed the
// stored lastCleaned.
TEST_F(SmartScanPageTest, TheStartScreenGreetsByTheHourAndShowsTheMonitorsFigures) {
    now = localTime(2026, 3, 14, 17, 59);
    SmartScanView* page = showPage();
    EXPECT_EQ(page->screen(), Screen::start);
    auto* start = screenOf<StartScreen>(page);
    EXPECT_EQ(start->greeting(), "Bonjour ✨");
    EXPECT_EQ(start->diskChip()->value(), "123,4 Go libres");
    EXPECT_EQ(start->memoryChip()->value(), "53 % utilisée");
    EXPECT_EQ(start->lastCleanedChip()->value(), "Jamais");

    // Each refresh of the monitor redraws the figures, the greeting with them.
    figures->disk.free = 50'000'000'000;
    // All-zero memory figures show as 0 %.
    figures->memory = MemoryStats {};
    // The greeting reads the clock only when the monitor refreshes, so the new hour shows after
    // refreshFast and settle.
    now = localTime(2026, 3, 14, 18, 0);
    monitor->refreshFast();
    settle();
    EXPECT_EQ(start->diskChip()->value(), "50 Go libres");
    EXPECT_EQ(start->memoryChip()->value(), "0 % utilisée");
    EXPECT_EQ(start->greeting(), "Bonsoir ✨");

    // markCleaned stores the time, and the clock is set 5 minutes after it, giving "Il y a 5
    // minutes".
    monitor->markCleaned();
    now = *monitor->lastCleaned() + std::chrono::minutes(5);
    monitor->refreshFast();
    settle();
    EXPECT_EQ(start->lastCleanedChip()->value(), "Il y a 5 minutes");
}

TEST_F(SmartScanPageTest, TheAccessNoticeShowsOnlyWithoutFullDiskAccess) {
    for (bool access : {true, false}) {
        // Each pass shows a fresh page, since the banner reads the probe while it is built.
        FS::setFullDiskAccessProbe([access] { return access; });
        SmartScanView* page = showPage();
        EXPECT_EQ(screenOf<StartScreen>(page)->accessBanner()->isVisible(), !access) << access;
    }
}

TEST_F(SmartScanPageTest, TheOrbStartsAScanWhoseProgressAndStepsFollowTheModel) {
    SmartScanView* page = showPage();
    // The click moves the model to scanning and the page to the progress screen at once, before
    // any job runs.
    screenOf<StartScreen>(page)->orb()->click();
    EXPECT_EQ(page->model().phase(), Phase::scanning);
    ASSERT_EQ(page->screen(), Screen::progress);
    auto* progress = screenOf<ProgressScreen>(page);
    EXPECT_EQ(progress->headline(), "0 %");
    EXPECT_EQ(progress->symbol(), "sparkle.magnifyingglass");
    EXPECT_EQ(progress->ring()->color(), QColor(0x8B, 0x6C, 0xFF));
    ASSERT_TRUE(progress->showsSteps());
    ASSERT_EQ(progress->stepRows().size(), 4u);
    const char* titles[] = {"Fichiers inutiles", "Corbeille", "Services au démarrage", "Mémoire et applis"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(progress->stepRows()[i].title->text(), QString::fromUtf8(titles[i]));
        EXPECT_EQ(progress->stepRows()[i].mark->symbol(), "circle.dotted");
    }

    // What the screen shows each time a step is marked done.
    std::vector<QString> percents;
    std::vector<int> checked;
    // The connection is made after the start, so the initial 0 % is not recorded. Each later
    // change must show one more checked step: 40 % for the first, then 20 more each.
    QObject::connect(&page->model(), &SmartScanModel::progressChanged, progress, [&] {
        percents.push_back(progress->headline());
        int done = 0;
        for (const auto& row : progress->stepRows()) done += row.mark->symbol() == "checkmark.circle.fill";
        checked.push_back(done);
    });
    runUntil(*page, Phase::results);
    EXPECT_EQ(percents, (std::vector<QString>{"40 %", "60 %", "80 %", "100 %"}));
    EXPECT_EQ(checked, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(page->screen(), Screen::results);
}

// Shortcuts fire only in the active window, hence the activation. The function returns true when a
// shortcut took the key: on the results screen nothing takes Return and the phase stays.
TEST_F(SmartScanPageTest, ReturnPressesTheOrbOnTheStartScreenOnly) {
    SmartScanView* page = showPage();
    host->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(host->isActiveWindow());
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(page, 0, Qt::Key_Return, Qt::NoModifier, "\r", false, 1));
    EXPECT_EQ(page->model().phase(), Phase::scanning);

    runUntil(*page, Phase::results);
    EXPECT_FALSE(qt_sendShortcutOverrideEvent(page, 0, Qt::Key_Return, Qt::NoModifier, "\r", false, 1));
    EXPECT_EQ(page->model().phase(), Phase::results);
}

// The request arrives through the event loop, hence processEvents. It is ignored on the results
// and report screens.
TEST_F(SmartScanPageTest, ARunRequestStartsAScanOnlyFromTheStartScreen) {
    SmartScanView* page = showPage();
    Notifier::shared().postRunSmartScan();
    QApplication::processEvents();
    EXPECT_EQ(page->model().phase(), Phase::scanning);
    runUntil(*page, Phase::results);

    Notifier::shared().postRunSmartScan();
    QApplication::processEvents();
    EXPECT_EQ(page->model().phase(), Phase::results);

    page->model().clean();
    runUntil(*page, Phase::done);
    Notifier::shared().postRunSmartScan();
    QApplication::processEvents();
    EXPECT_EQ(page->model().phase(), Phase::done);
    EXPECT_EQ(page->screen(), Screen::report);
}

TEST_F(SmartScanPageTest, TheTilesShowWhatTheScanFound) {
    layJunk();
    layStartupServices();
    const std::string old = trashFile("old.bin", 3'400'000);
    // Other uses more memory but is not the user's, so the memory tile names Safari, with
    // 1'234'000'000 bytes shown as "1,23 Go".
    figures->apps = {appUsage("Other", 9'000'000'000, false, {1}), appUsage("Safari", 1'234'000'000, true, {100})};
    SmartScanView* page = showPage();
    page->model().start();
    runUntil(*page, Phase::results);
    auto* results = screenOf<ResultsScreen>(page);
    const std::int64_t junk = page->model().junkSize();
    const std::int64_t trash = FS::size(old);
    // The trash switch starts off, so the clean button offers the junk alone while the header adds
    // both sizes.
    ASSERT_GT(junk, 0);

    EXPECT_EQ(results->total(), bytes(junk + trash));
    EXPECT_EQ(results->junkTile()->value(), bytes(junk));
    EXPECT_TRUE(results->junkTile()->hasSwitch());
    EXPECT_TRUE(results->junkTile()->switchControl()->isChecked());
    EXPECT_EQ(results->junkTile()->actionButton()->text(), "Voir le détail");
    EXPECT_EQ(results->trashTile()->value(), bytes(trash));
    EXPECT_TRUE(results->trashTile()->hasSwitch());
    EXPECT_FALSE(results->trashTile()->switchControl()->isChecked());
    EXPECT_FALSE(results->trashTile()->hasAction());
    EXPECT_EQ(results->memoryTile()->value(), "53 %");
    EXPECT_EQ(results->memoryTile()->detail(), "L'appli la plus gourmande : Safari (1,23 Go).");
    EXPECT_FALSE(results->memoryTile()->hasSwitch());
    // Two services were laid, one agent in the home and one daemon in the system root.
    EXPECT_EQ(results->startupTile()->value(), "2");
    EXPECT_EQ(results->startupTile()->detail(), "Services d'applis tierces lancés avec votre Mac.");
    EXPECT_EQ(results->cleanButton()->text(), "Nettoyer " + bytes(junk));
    EXPECT_TRUE(results->cleanButton()->isEnabled());
}

TEST_F(SmartScanPageTest, TheTrashTileOffersASwitchOnlyForATrashWithSomethingInIt) {
    // `value`: none means the size measured.
    struct Case { const char* name; std::function<void()> lay; std::optional<QString> value; bool hasSwitch; bool asksAccess; };
    // The cases share one tree and run in order. "empty" and the last case remove the Trash folder
    // first, so each starts from what it lays.
    const Case cases[] = {
        {"full", [this] { trashFile("old.bin", 40'000); }, std::nullopt, true, false},
        {"empty", [this] { std::filesystem::remove_all(roots.trashDir); }, "Vide", false, false},
        {"unreadable", [this] { breakTrash(); }, "—", false, true},
        {"entries that hold nothing",
         [this] {
             std::filesystem::remove_all(roots.trashDir);
             trashFile("vide.txt", 0);
         },
         "Zéro Ko", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.lay();
        SmartScanView* page = showPage();
        page->model().start();
        runUntil(*page, Phase::results);
        ResultTile* tile = screenOf<ResultsScreen>(page)->trashTile();
        // Without an expected text, the tile must show the model's own measured size; -1 stands in
        // only when no size was measured.
        EXPECT_EQ(tile->value(), c.value.value_or(bytes(page->model().trashSize().value_or(-1))));
        EXPECT_EQ(tile->hasSwitch(), c.hasSwitch);
        EXPECT_EQ(tile->hasAction(), c.asksAccess);
        EXPECT_EQ(tile->actionButton()->text(), c.asksAccess ? "Autoriser l'accès" : "");
    }
}

TEST_F(SmartScanPageTest, TheSwitchesChooseWhatTheCleanButtonOffers) {
    layJunk();
    const std::string old = trashFile("old.bin", 3'400'000);
    SmartScanView* page = showPage();
    page->model().start();
    runUntil(*page, Phase::results);
    auto* results = screenOf<ResultsScreen>(page);
    const std::int64_t junk = page->model().junkSize(), trash = FS::size(old);
    const QString total = results->total();

    // With junk off and the Trash not included, nothing is offered: "Zéro Ko", and the button is
    // disabled.
    results->junkTile()->switchControl()->click();
    EXPECT_FALSE(page->model().includeJunk());
    EXPECT_EQ(results->cleanButton()->text(), "Nettoyer Zéro Ko");
    EXPECT_FALSE(results->cleanButton()->isEnabled());

    results->trashTile()->switchControl()->click();
    EXPECT_TRUE(page->model().includeTrash());
    EXPECT_EQ(results->cleanButton()->text(), "Nettoyer " + bytes(trash));
    EXPECT_TRUE(results->cleanButton()->isEnabled());

    results->junkTile()->switchControl()->click();
    EXPECT_EQ(results->cleanButton()->text(), "Nettoyer " + bytes(junk + trash));
    EXPECT_EQ(results->total(), total);  // the header ignores the switches
}

// A Trash whose entries hold no data still has something to empty, so including it enables the
// button at "Zéro Ko". The confirmation then warns of emptying, and it is cancelled.
TEST_F(SmartScanPageTest, ATrashOfEntriesThatHoldNothingCanBeEmptiedAlone) {
    trashFile("vide.txt", 0);
    SmartScanView* page = showPage();
    page->model().start();
    runUntil(*page, Phase::results);
    auto* results = screenOf<ResultsScreen>(page);
    results->junkTile()->switchControl()->click();
    EXPECT_FALSE(results->cleanButton()->isEnabled());

    results->trashTile()->switchControl()->click();
    EXPECT_EQ(results->cleanButton()->text(), "Nettoyer Zéro Ko");
    EXPECT_TRUE(results->cleanButton()->isEnabled());
    results->cleanButton()->click();
    ConfirmDialog* question = page->confirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->actionButton()->text(), "Nettoyer et vider la Corbeille");
    question->cancelButton()->click();
}

TEST_F(SmartScanPageTest, AConfirmedCleanShowsItsProgressAndReportThenTheStartScreen) {
    layJunk();
    trashFile("old.bin", 3'400'000);
    SmartScanView* page = showPage();
    page->model().start();
    runUntil(*page, Phase::results);
    auto* results = screenOf<ResultsScreen>(page);
    // Turning the Trash on makes the clean final, which changes the question's button and message.
    results->trashTile()->switchControl()->click();
    const QString amount = bytes(page->model().toClean());

    results->cleanButton()->click();
    ConfirmDialog* question = page->confirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), "Nettoyer " + amount + " ?");
    EXPECT_EQ(question->actionButton()->text(), "Nettoyer et vider la Corbeille");
    EXPECT_NE(question->findChild<QLabel*>("confirmMessage")->text().indexOf("c'est définitif"), -1);

    question->actionButton()->click();
    EXPECT_EQ(page->model().phase(), Phase::cleaning);
    ASSERT_EQ(page->screen(), Screen::progress);
    auto* progress = screenOf<ProgressScreen>(page);
    EXPECT_EQ(progress->headline(), "Nettoyage…");
    EXPECT_EQ(progress->symbol(), "wand.and.stars");
    EXPECT_EQ(progress->ring()->color(), QColor(0x1E, 0xD6, 0xA8));
    EXPECT_FALSE(progress->showsSteps());

    // The QPointer turns null if the progress screen is deleted, so the check after the transition
    // shows it is still there.
    QPointer<ProgressScreen> leaving = progress;
    runUntil(*page, Phase::done);
    ASSERT_EQ(page->screen(), Screen::report);
    // The progress screen fading out under the report keeps the clean's look to the end.
    ASSERT_FALSE(leaving.isNull());
    EXPECT_EQ(leaving->headline(), "Nettoyage…");
    EXPECT_EQ(leaving->symbol(), "wand.and.stars");
    EXPECT_EQ(leaving->ring()->color(), QColor(0x1E, 0xD6, 0xA8));
    auto* report = screenOf<ReportScreen>(page);
    EXPECT_EQ(report->freedText(), amount + " libérés");
    EXPECT_EQ(report->sentence(), "Votre Mac respire. " + QString::number(page->model().report().count) +
                                      " éléments nettoyés.");
    EXPECT_TRUE(entryNames(roots).empty());  // the junk went through the Trash and the Trash was emptied

    report->doneButton()->click();
    EXPECT_EQ(page->model().phase(), Phase::idle);
    EXPECT_EQ(page->screen(), Screen::start);
}

// Return on the question cleans when everything goes to the Trash; when the Trash would be
// emptied for good it chooses "Annuler".
TEST_F(SmartScanPageTest, ReturnOnTheQuestionCleansOnlyWhenNothingIsDeletedForGood) {
    layJunk();
    const std::string old = trashFile("old.bin", 3'400'000);
    // Each pass shows a fresh page and scans again. old.bin is still in the Trash, so the switch
    // can be set either way.
    for (const bool emptiesTrash : {true, false}) {
        SCOPED_TRACE(emptiesTrash ? "the Trash emptied for good" : "all to the Trash");
        SmartScanView* page = showPage();
        page->model().start();
        runUntil(*page, Phase::results);
        ToggleSwitch* trashSwitch = screenOf<ResultsScreen>(page)->trashTile()->switchControl();
        if (trashSwitch->isChecked() != emptiesTrash) trashSwitch->click();
        ASSERT_EQ(page->model().emptiesTrash(), emptiesTrash);
        screenOf<ResultsScreen>(page)->cleanButton()->click();
        ASSERT_NE(page->confirmation(), nullptr);
        ASSERT_TRUE(DialogKeys::press(page->confirmation(), Qt::Key_Return));
        settle();
        EXPECT_EQ(page->confirmation(), nullptr) << "answered";
        // When the Trash would be emptied, Return picks "Annuler" and the phase stays at results.
        // Otherwise Return confirms and the clean starts; old.bin survives both, cancelled or not
        // emptied.
        EXPECT_EQ(page->model().phase() == Phase::results, emptiesTrash);
        EXPECT_TRUE(exists(old)) << "the Trash keeps its entry";
        runUntil(*page, emptiesTrash ? Phase::results : Phase::done);
    }
}

TEST_F(SmartScanPageTest, DismissingTheQuestionChangesNothing) {
    layJunk();
    SmartScanView* page = showPage();
    page->model().start();
    runUntil(*page, Phase::results);
    screenOf<ResultsScreen>(page)->cleanButton()->click();
    ConfirmDialog* question = page->confirmation();
    ASSERT_NE(question, nullptr);
    // Only junk is cleaned, so the question offers plain "Nettoyer" and says the files can be
    // recovered from the Trash.
    EXPECT_EQ(question->actionButton()->text(), "Nettoyer");
    EXPECT_EQ(question->findChild<QLabel*>("confirmMessage")->text(),
              "Les fichiers inutiles sont déplacés dans la Corbeille : vous pouvez les récupérer.");
    question->cancelButton()->click();
    settle();
    EXPECT_EQ(page->model().phase(), Phase::results);
    EXPECT_EQ(page->confirmation(), nullptr);
    EXPECT_TRUE(entryNames(roots).empty());
}

// Deleting old.bin leaves the Trash empty, so the next scan hides the switch while includeTrash
// stays true. The question still promises nothing final, and the three junk items stay in the
// Trash afterwards.
TEST_F(SmartScanPageTest, ATrashSwitchLeftOnAfterTheTrashWasEmptiedPromisesNoFinalDeletion) {
    layJunk();
    const std::string old = trashFile("old.bin", 3'400'000);
    SmartScanView* page = showPage();
    page->model().start();
    runUntil(*page, Phase::results);
    screenOf<ResultsScreen>(page)->trashTile()->switchControl()->click();

    // The Trash is emptied elsewhere; the next scan finds it empty and hides the switch.
    platform::Trash(roots).erase(old);
    screenOf<ResultsScreen>(page)->newScanButton()->click();
    EXPECT_EQ(page->screen(), Screen::progress);
    runUntil(*page, Phase::results);
    EXPECT_FALSE(screenOf<ResultsScreen>(page)->trashTile()->hasSwitch());
    EXPECT_TRUE(page->model().includeTrash());

    screenOf<ResultsScreen>(page)->cleanButton()->click();
    ConfirmDialog* question = page->confirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->actionButton()->text(), "Nettoyer");
    question->actionButton()->click();
    runUntil(*page, Phase::done);
    // As promised, the junk waits in the Trash.
    EXPECT_EQ(entryNames(roots), (std::vector<std::string>{"Project", "com.example.browser", "tool.log"}));
}

TEST_F(SmartScanPageTest, TheTileLinksOpenTheirModules) {
    SmartScanView* page = showPage();
    page->model().start();
    runUntil(*page, Phase::results);
    auto* results = screenOf<ResultsScreen>(page);
    // Each link selects its module through the SelectionBinding, recorded in the order clicked.
    results->junkTile()->actionButton()->click();
    results->memoryTile()->actionButton()->click();
    results->startupTile()->actionButton()->click();
    EXPECT_EQ(selections, (std::vector<Module>{Module::cleanup, Module::performance, Module::startup}));
}

TEST_F(SmartScanPageTest, AScreenThatGivesWayLeavesOnceItsTransitionEnds) {
    SmartScanView* page = showPage();
    page->model().start();
    runUntil(*page, Phase::results);
    // Counts the page's visible child widgets that are not windows, that is, the screens on show.
    const auto screens = [page] {
        int count = 0;
        for (QObject* child : page->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w->isVisible()) ++count;
        return count;
    };
    // The progress screen fades out under the arriving results, then goes.
    const auto spring = std::chrono::milliseconds(Motions::resultsSpring().durationMs);
    // 50 ms before the results spring ends, the old screen is still fading out and the new one
    // still carries its effect. 50 ms after the end, only the new screen is left and the effect is
    // gone.
    scheduler.advance(spring - 50ms);
    settle();
    EXPECT_EQ(screens(), 2) << "still fading out";
    EXPECT_NE(page->currentScreen()->graphicsEffect(), nullptr);
    scheduler.advance(100ms);
    settle();
    EXPECT_EQ(screens(), 1);
    EXPECT_EQ(page->currentScreen()->graphicsEffect(), nullptr);
}

TEST_F(SmartScanPageTest, EveryTabStopOfTheResultsAndTheReportShowsTheFocus) {
    layJunk();
    layStartupServices();
    trashFile("old.bin", 3'400'000);
    figures->apps = {appUsage("Safari", 1'234'000'000, true, {100})};
    SmartScanView* page = showPage();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    page->model().start();
    runUntil(*page, Phase::results);
    // The extra second lets the transition end, so no screen is half shown while the walk checks
    // for invisible, clipped or unreached stops.
    scheduler.advance(1s);  // the results in place
    settle();
    TabRound::Round round = TabRound::walk(*host);
    EXPECT_NE(std::find(round.stops.begin(), round.stops.end(),
                        TabRound::describe(screenOf<ResultsScreen>(page)->cleanButton())),
              round.stops.end());
    EXPECT_EQ(round.invisible, std::vector<std::string>{}) << "results";
    EXPECT_EQ(round.clipped, std::vector<std::string>{}) << "results";
    EXPECT_EQ(round.unreached, std::vector<std::string>{}) << "results";

    page->model().clean();
    runUntil(*page, Phase::done);
    scheduler.advance(1s);
    settle();
    round = TabRound::walk(*host);
    EXPECT_EQ(round.invisible, std::vector<std::string>{}) << "report";
    EXPECT_EQ(round.clipped, std::vector<std::string>{}) << "report";
    EXPECT_EQ(round.unreached, std::vector<std::string>{}) << "report";
}

// The start screen's orb is a stop of its own, ringed when Tab reaches it, and Space there starts
// the scan as Return does anywhere on the page.
TEST_F(SmartScanPageTest, TheStartOfAScanIsAStopThatShowsTheFocus) {
    // The walk needs the window active to move the focus, hence the wait.
    SmartScanView* page = showPage();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    settle();
    auto* start = screenOf<StartScreen>(page);
    ASSERT_NE(start, nullptr);
    const TabRound::Round round = TabRound::walk(*host);
    EXPECT_NE(std::find(round.stops.begin(), round.stops.end(), TabRound::describe(start->orb())), round.stops.end());
    EXPECT_EQ(round.invisible, std::vector<std::string>{});
    EXPECT_EQ(round.clipped, std::vector<std::string>{});
    EXPECT_EQ(round.unreached, std::vector<std::string>{});
    // The focus is set with a Tab reason, so it is shown as if reached by Tab before Space is
    // pressed.
    start->orb()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(host->windowHandle(), Qt::Key_Space);
    EXPECT_EQ(page->model().phase(), Phase::scanning);
    runUntil(*page, Phase::results);
}

// From the keyboard the focus goes with the screens and stays on the page, ringed: the orb's scan
// ends on the results' "Nouvelle analyse", a clean confirmed with Return on "Terminé", and
// "Terminé" on the orb again.
TEST_F(SmartScanPageTest, TheFocusGoesWithTheScreensFromTheKeyboard) {
    // Each step follows where the focus lands after a screen change: "Nouvelle analyse" after the
    // scan, "Terminé" after the clean, the orb after "Terminé". Every landing must be ringed.
    layJunk();
    SmartScanView* page = showPage();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    settle();
    const auto press = [this](Qt::Key key) {
        QTest::keyClick(host->windowHandle(), key);
        QApplication::processEvents();
    };
    const auto expectFocusOn = [](const QWidget* control) {
        const QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(TabRound::describe(focus), TabRound::describe(control));
        EXPECT_NE(FocusRing::shownFor(focus), nullptr) << "ringed";
    };

    screenOf<StartScreen>(page)->orb()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    runUntil(*page, Phase::results);
    scheduler.advance(1s);
    settle();
    auto* results = screenOf<ResultsScreen>(page);
    expectFocusOn(results->newScanButton());
    EXPECT_EQ(results->newScanButton()->text(), "Nouvelle analyse");

    press(Qt::Key_Tab);
    expectFocusOn(results->cleanButton());
    press(Qt::Key_Space);
    ConfirmDialog* question = page->confirmation();
    ASSERT_NE(question, nullptr);
    // The Trash is not included, so Return on the question confirms the clean.
    ASSERT_TRUE(DialogKeys::press(question, Qt::Key_Return));
    runUntil(*page, Phase::done);
    scheduler.advance(1s);
    settle();
    host->activateWindow();  // as the desktop does once the question has gone
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    auto* report = screenOf<ReportScreen>(page);
    expectFocusOn(report->doneButton());
    EXPECT_EQ(report->doneButton()->text(), "Terminé");

    press(Qt::Key_Space);
    scheduler.advance(1s);
    settle();
    ASSERT_EQ(page->screen(), Screen::start);
    expectFocusOn(screenOf<StartScreen>(page)->orb());
}
