/*
 * Drives the performance page on the fixture's fake machine. Memory figures and application lists
 * are set on a fake system, processor ticks are fed to the monitor, and time moves only when the
 * test advances the virtual scheduler. Passes run in the background and publish only once settle()
 * has run, so checks follow a settle. While the page is shown it samples at once and then on each
 * 3 s tick. Rows, the confirmation dialog and the pending application are all read back through
 * the view.
 */
#include <QLabel>
#include <QPushButton>
#include <QCursor>
#include <QEnterEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <unistd.h>

#include "page_fixture.h"
#include "support/dialog_keys.h"
#include "support/tab_round.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/page_header.h"
#include "ui/components/slim_scroll_bar.h"
#include "ui/gauges/gauge_tile.h"
#include "ui/pages/performance/app_usage_row.h"
#include "ui/pages/performance/memory_bar.h"
#include "ui/pages/performance/segmented_picker.h"
#include "ui/theme/palette.h"
#include "ui/theme/ring.h"

using namespace std::chrono_literals;

namespace {

// Collects the row names in on-screen order, which every sort check compares.
std::vector<std::string> rowNames(const MemoryView& view) {
    std::vector<std::string> names;
    for (AppUsageRow* row : view.rows()) names.push_back(row->app().name);
    return names;
}

TEST_F(PerformancePageTest, HeaderGaugesListHeaderAndNote) {
    EXPECT_EQ(view->header()->title(), "Performances");
    EXPECT_EQ(view->header()->subtitle(), "Mémoire, processeur et applis gourmandes, en direct.");
    const char* titles[] = {"Mémoire", "Processeur", "Applis", "Compressée"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->gauges()[i]->title(), titles[i]);
    EXPECT_EQ(view->gauges()[0]->color(), Module(Module::performance).accent());
    EXPECT_EQ(view->gauges()[1]->color(), Palette::rgb(0xFFC53D));
    EXPECT_EQ(view->gauges()[2]->color(), Palette::rgb(0x8B6CFF));
    EXPECT_EQ(view->gauges()[3]->color(), Palette::rgb(0xFF5C9E));
    EXPECT_EQ(view->sortPicker()->labels(), (QStringList {"Mémoire", "Processeur"}));
    EXPECT_EQ(view->sortPicker()->currentIndex(), 0);
    EXPECT_EQ(view->note()->text(), "macOS gère la mémoire tout seul : la mémoire « en cache » n'est pas perdue. "
                                    "Quitter une appli gourmande reste le plus efficace.");
    // The note is expected to be set as plain text, not rich text.
    EXPECT_EQ(view->note()->textFormat(), Qt::PlainText);
}

// No pass has run before the page is shown, so the list is empty while the gauges already read the
// system's figures. "6,44 Go" matches 6 GiB (6 442 450 944 bytes) in decimal units. No ticks have
// been fed yet, so the processor gauge reads 0 %.
TEST_F(PerformancePageTest, BeforeTheFirstPassTheGaugesShowTheSnapshotAndTheListIsEmpty) {
    EXPECT_TRUE(view->rows().empty());
    EXPECT_EQ(view->gauges()[0]->main(), "56 %");  // 9 of 16 GiB
    EXPECT_EQ(view->gauges()[2]->main(), "6,44 Go");
    EXPECT_EQ(view->gauges()[1]->main(), "0 %");
    EXPECT_EQ(view->gauges()[1]->sub(), "utilisé en ce moment");
}

// After a pass the gauge's text and its 0–1 value agree (25 %, 0.25). setProcessorLoad feeds two
// tick samples and refreshes twice, so the load is the busy share of their difference: 37 of 100.
TEST_F(PerformancePageTest, GaugesFollowTheModelAndTheMonitorsProcessorLoad) {
    show();
    system->set({8 * GiB, 2 * GiB, 0, 0, 0}, {});
    scheduler.advance(3s);
    settle();
    EXPECT_EQ(view->gauges()[0]->main(), "25 %");
    EXPECT_DOUBLE_EQ(view->gauges()[0]->value(), 0.25);
    EXPECT_EQ(view->gauges()[3]->main(), "Zéro Ko");

    setProcessorLoad(37);
    EXPECT_EQ(view->gauges()[1]->main(), "37 %");
    EXPECT_DOUBLE_EQ(view->gauges()[1]->value(), 0.37);
}

// Hiding the window stops the model, so 30 virtual seconds add no pass. Showing it again runs a
// pass without waiting for the tick.
TEST_F(PerformancePageTest, SamplesOnlyWhileShown) {
    EXPECT_EQ(system->passes(), 0);
    show();
    EXPECT_TRUE(view->model().isLive());
    EXPECT_EQ(system->passes(), 1);
    EXPECT_EQ(rowNames(*view), (std::vector<std::string> {"Safari", "Mail"}));
    scheduler.advance(3s);
    settle();
    EXPECT_EQ(system->passes(), 2);

    background.hide();
    EXPECT_FALSE(view->model().isLive());
    scheduler.advance(30s);
    settle();
    EXPECT_EQ(system->passes(), 2);

    background.show();  // shown again: sampling resumes at once
    settle();
    EXPECT_EQ(system->passes(), 3);
}

// The fixture gives Safari 3 GiB at 12.4 % and Mail 1 GiB at 40 %. Memory order therefore puts
// Safari first and processor order puts Mail first. The picker and the model's flag follow each
// other whichever side changes.
TEST_F(PerformancePageTest, ThePickerSortsTheSameApplicationsByProcessorShare) {
    show();
    view->sortPicker()->setCurrentIndex(1);
    EXPECT_TRUE(view->model().sortByCPU());
    EXPECT_EQ(rowNames(*view), (std::vector<std::string> {"Mail", "Safari"}));
    view->model().setSortByCPU(false);
    EXPECT_EQ(view->sortPicker()->currentIndex(), 0);
    EXPECT_EQ(rowNames(*view), (std::vector<std::string> {"Safari", "Mail"}));
}

// The Safari row object is reused at its new place rather than rebuilt, and its bar rescales: 4
// GiB against the heaviest 5 GiB fills 0.8 of the width.
TEST_F(PerformancePageTest, RowsOfApplicationsStillListedAreKeptAcrossPasses) {
    show();
    AppUsageRow* safari = view->rows()[0];
    system->set({16 * GiB, 0, 0, 0, 0}, {appNamed("Xcode", 5 * GiB), appNamed("Safari", 4 * GiB)});
    scheduler.advance(3s);
    settle();
    EXPECT_EQ(rowNames(*view), (std::vector<std::string> {"Xcode", "Safari"}));
    EXPECT_EQ(view->rows()[1], safari);
    EXPECT_EQ(safari->app().rss, 4 * GiB);
    // The memory bars scale to the new heaviest application.
    EXPECT_GT(safari->memoryBar()->width(), 100);
    EXPECT_DOUBLE_EQ(safari->memoryBar()->fillWidth(), safari->memoryBar()->width() * 0.8);
}

// The enter event marks Safari hovered. After the pass swaps the rows, hover must move to
// whichever row now lies under the unmoved pointer, not stay with the widget that got the event.
TEST_F(PerformancePageTest, TheHoverFollowsThePointerWhenTheRowsReSortUnderIt) {
    show();
    AppUsageRow* safari = view->rows()[0];
    AppUsageRow* mail = view->rows()[1];
    QCursor::setPos(safari->mapToGlobal(safari->rect().center()));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QCursor::pos());
    QCoreApplication::sendEvent(safari, &enter);
    ASSERT_TRUE(safari->hover());

    // Mail overtakes Safari: the rows swap places under the still pointer.
    system->set({16 * GiB, 0, 0, 0, 0}, {appNamed("Mail", 3 * GiB), appNamed("Safari", 1 * GiB)});
    scheduler.advance(3s);
    settle();
    ASSERT_EQ(rowNames(*view), (std::vector<std::string> {"Mail", "Safari"}));
    EXPECT_TRUE(mail->hover());
    EXPECT_FALSE(safari->hover());
}

// With 2 rows the floating scroll bar stays hidden, and with the model's limit it shows. Either
// way, in the view's coordinates, each row ends where the last gauge and the picker end.
TEST_F(PerformancePageTest, RowsEndWhereTheGaugesAndThePickerEndWithOrWithoutAScrollBar) {
    for (const int count : {2, MemoryModel::appLimit}) {
        SCOPED_TRACE(count);
        std::vector<AppUsage> apps;
        for (int i = 0; i < count; ++i) apps.push_back(appNamed("App " + std::to_string(i), GiB + i));
        system->set({16 * GiB, 0, 0, 0, 0}, apps);
        show();
        scheduler.advance(3s);
        settle();
        QApplication::processEvents();
        ASSERT_EQ(view->rows().size(), std::size_t(count));
        auto* bar = view->list()->findChild<QScrollBar*>(SlimScrollBar::floatingName);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->isVisible(), count > 2);
        const auto rightEdge = [this](const QWidget* w) { return w->mapTo(view, QPoint(w->width(), 0)).x(); };
        const int gauges = rightEdge(view->gauges().back());
        EXPECT_EQ(rightEdge(view->sortPicker()), gauges);
        for (const AppUsageRow* row : view->rows()) EXPECT_EQ(rightEdge(row), gauges);
    }
}

// Clicking quit only opens the dialog and stores the pending application. Confirming quits once by
// bundle path and clears both. It also brings a pass within 1200 ms, ahead of the 3 s tick, so the
// list drops Safari early.
TEST_F(PerformancePageTest, QuittingAsksFirstThenQuitsOnceAndRefreshesLater) {
    show();
    AppUsageRow* safari = view->rows()[0];
    ASSERT_TRUE(safari->quitButton()->isVisibleTo(safari));
    safari->quitButton()->click();

    ConfirmDialog* dialog = view->confirmation();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(view->pending().has_value());
    EXPECT_EQ(view->pending()->name, "Safari");
    EXPECT_EQ(dialog->findChild<QLabel*>("confirmTitle")->text(), "Quitter « Safari » ?");
    EXPECT_EQ(dialog->findChild<QLabel*>("confirmMessage")->text(),
              "Les documents non enregistrés de cette appli pourraient être perdus.");
    EXPECT_EQ(dialog->actionButton()->text(), "Quitter");
    EXPECT_TRUE(system->quitIds.empty());

    system->set({16 * GiB, 0, 0, 0, 0}, {appNamed("Mail", 1 * GiB)});
    const int passesBefore = system->passes();
    dialog->actionButton()->click();
    settle();
    EXPECT_EQ(system->quitIds, std::vector<std::string> {"/Applications/Safari.app"});
    EXPECT_FALSE(view->pending().has_value());
    EXPECT_EQ(view->confirmation(), nullptr);

    scheduler.advance(1200ms);  // before the next 3 s tick
    settle();
    EXPECT_EQ(system->passes(), passesBefore + 1);
    EXPECT_EQ(rowNames(*view), std::vector<std::string> {"Mail"});
    EXPECT_EQ(system->quitIds.size(), 1u);
}

// What an application has not saved is lost for good when it quits: Return on the question
// chooses "Annuler", and only "Quitter" itself, reached by Tab, quits.
TEST_F(PerformancePageTest, ReturnOnTheQuestionQuitsNothing) {
    show();
    view->rows()[0]->quitButton()->click();
    ASSERT_NE(view->confirmation(), nullptr);
    // Return answers the dialog, which closes, but its default quits nothing. One Tab reaches
    // "Quitter", and Return on it quits Safari by its bundle path.
    ASSERT_TRUE(DialogKeys::press(view->confirmation(), Qt::Key_Return));
    settle();
    EXPECT_EQ(view->confirmation(), nullptr) << "answered";
    EXPECT_TRUE(system->quitIds.empty());

    view->rows()[0]->quitButton()->click();
    ASSERT_NE(view->confirmation(), nullptr);
    ConfirmDialog* dialog = view->confirmation();
    ASSERT_TRUE(DialogKeys::press(dialog, Qt::Key_Tab));
    ASSERT_TRUE(DialogKeys::press(dialog, Qt::Key_Return));
    settle();
    EXPECT_EQ(system->quitIds, std::vector<std::string>{"/Applications/Safari.app"});
}

TEST_F(PerformancePageTest, TheQuestionNamesAHostileApplicationOnOneLine) {
    // The line break becomes a space and the non-printing bytes are dropped, keeping the title on
    // one line. Cancelling closes the dialog before teardown.
    system->set({16 * GiB, 0, 0, 0, 0}, {appNamed("Safari\n\xE2\x80\xAEgnp.exe", 3 * GiB)});
    show();
    view->rows()[0]->quitButton()->click();
    ASSERT_NE(view->confirmation(), nullptr);
    EXPECT_EQ(view->confirmation()->findChild<QLabel*>("confirmTitle")->text(), "Quitter « Safari gnp.exe » ?");
    view->confirmation()->cancelButton()->click();
}

// Cancelling clears the pending application and brings no early pass: 1200 ms later the count is
// unchanged.
TEST_F(PerformancePageTest, DismissingTheQuestionQuitsNothing) {
    show();
    view->rows()[0]->quitButton()->click();
    ASSERT_NE(view->confirmation(), nullptr);
    view->confirmation()->cancelButton()->click();
    settle();
    EXPECT_FALSE(view->pending().has_value());
    EXPECT_TRUE(system->quitIds.empty());
    const int passes = system->passes();
    scheduler.advance(1200ms);
    settle();
    EXPECT_EQ(system->passes(), passes);
}

// The module change recolours the memory gauge and every bar at once, without a settle.
TEST_F(PerformancePageTest, AModuleChangeRecoloursTheMemoryGaugeAndBars) {
    show();
    Theme::setModule(&background, Module::duplicates);
    const QColor pink = Module(Module::duplicates).accent();
    EXPECT_EQ(view->gauges()[0]->color(), pink);
    for (AppUsageRow* row : view->rows()) EXPECT_EQ(row->memoryBar()->color(), pink);
}

} // namespace

// A full tab walk over the window must reach the first row's quit button and find no stop hidden,
// clipped or unreached.
TEST_F(PerformancePageTest, EveryTabStopOfTheListShowsTheFocus) {
    show();
    background.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&background));
    const TabRound::Round round = TabRound::walk(background);
    EXPECT_NE(std::find(round.stops.begin(), round.stops.end(), TabRound::describe(view->rows()[0]->quitButton())),
              round.stops.end());
    EXPECT_EQ(round.invisible, std::vector<std::string>{});
    EXPECT_EQ(round.clipped, std::vector<std::string>{});
    EXPECT_EQ(round.unreached, std::vector<std::string>{});
}

// More applications than the page shows scroll from the keyboard, whether the list itself has the
// focus (none of them the user's, so no button in it) or one of its "Quitter" buttons has.
TEST_F(PerformancePageTest, TheListScrollsFromTheKeyboard) {
    for (const bool mine : {false, true}) {
        SCOPED_TRACE(mine ? "a button in the list" : "the list itself");
        std::vector<AppUsage> apps;
        for (int i = 0; i < 25; ++i) {
            // Sizes fall from 4.0 GiB by tenths down to 1.6 GiB, so the rows keep index order and
            // overflow the page.
            AppUsage app = appNamed("Appli " + std::to_string(i), std::uint64_t(40 - i) * GiB / 10);
            app.isMine = mine;
            apps.push_back(app);
        }
        system->set({16 * GiB, 6 * GiB, 2 * GiB, 1 * GiB, 3 * GiB}, apps);
        show();
        scheduler.advance(3s);  // the next pass, for a page already shown
        settle();
        background.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&background));
        // Both loop rounds share one fixture, so the list starts again from the top, where the
        // previous round left it scrolled.
        view->list()->verticalScrollBar()->setValue(0);
        QWidget* target = mine ? static_cast<QWidget*>(view->rows()[0]->quitButton()) : view->list();
        // Tab is tried at most 20 times, so an unreachable target fails the assertion below
        // instead of looping.
        for (int press = 0; press < 20 && QApplication::focusWidget() != target; ++press)
            QTest::keyClick(background.windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target);

        const QScrollBar* bar = view->list()->verticalScrollBar();
        ASSERT_GT(bar->maximum(), bar->pageStep()) << "more than two screens";
        const int page = bar->pageStep(), end = bar->maximum();
        struct Case { Qt::Key key; int expected; };
        const Case cases[] = {
            {Qt::Key_PageDown, page}, {Qt::Key_End, end}, {Qt::Key_PageUp, end - page}, {Qt::Key_Home, 0},
        };
        for (const Case& c : cases) {
            QTest::keyClick(background.windowHandle(), c.key);
            EXPECT_EQ(bar->value(), c.expected) << QKeySequence(c.key).toString().toStdString();
        }
        if (!mine) {
            QTest::keyClick(background.windowHandle(), Qt::Key_Down);
            EXPECT_EQ(bar->value(), bar->singleStep()) << "Down, on the list itself";
        }
        EXPECT_EQ(QApplication::focusWidget(), target) << "the keys scroll, the focus stays";
    }
}
