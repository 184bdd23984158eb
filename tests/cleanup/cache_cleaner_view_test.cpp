// The junk-cleaner page: what it shows in each state and what its controls do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include "core/files/fmt.h"
#include "core/files/fs.h"
#include "junk_home.h"
#include "support/dialog_keys.h"
#include "support/tab_round.h"
#include "models/cleanup/cache_model.h"
#include "ui/components/activity_spinner.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/elided_label.h"
#include "ui/components/empty_state.h"
#include "ui/components/full_disk_access_banner.h"
#include "ui/components/page_header.h"
#include "ui/components/report_banner.h"
#include "ui/components/scanning_view.h"
#include "ui/components/slim_scroll_bar.h"
#include "ui/components/tabular_text.h"
#include "ui/pages/cleanup/cache_cleaner_view.h"
#include "ui/pages/cleanup/category_group.h"
#include "ui/pages/cleanup/category_list.h"
#include "ui/pages/cleanup/disclosure_button.h"
#include "ui/pages/cleanup/item_row.h"
#include "ui/pages/cleanup/permanent_mark.h"
#include "ui/pages/cleanup/reveal_button.h"
#include "ui/components/toggle_switch.h"
#include "ui/theme/button_label.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/palette.h"

namespace {

// The parts of a confirmation dialog a test reads back; destructive is true when the action
// button's glow style uses the system red.
struct Dialog {
    QString title, message, action;
    bool destructive = false;
};

// Reads the confirmation that the next press of "Nettoyer" opens, then accepts or cancels it.
void answerNextDialog(bool accept, Dialog* seen) {
    // The zero-delay timer fires inside the event loop of the modal dialog that the following
    // click opens, so the dialog exists when this runs and the click returns only after it has
    // been answered.
    QTimer::singleShot(0, [accept, seen] {
        // A fatal assertion in a lambda only returns from the lambda; the test goes on and fails
        // later on the empty fields of seen.
        auto* dialog = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen->title = dialog->findChild<QLabel*>("confirmTitle")->text();
        seen->message = dialog->findChild<QLabel*>("confirmMessage")->text();
        seen->action = dialog->actionButton()->text();
        auto* style = qobject_cast<GlowButtonStyle*>(dialog->actionButton()->style());
        // A button whose style is not a GlowButtonStyle counts as not destructive.
        seen->destructive = style && style->color() == SystemColor::red();
        (accept ? dialog->actionButton() : dialog->cancelButton())->click();
    });
}

// Each test starts with a home holding the usual junk and a page already shown. revealed collects
// the paths the page hands to its reveal action, so nothing is opened in the Finder.
struct CleanerPageTest : ::testing::Test {
    JunkHome home;
    std::unique_ptr<CacheCleanerView> view;
    std::vector<std::string> revealed;

    void SetUp() override {
        home.layOutUsualJunk();
        open();
    }

    // A new page, as the main window builds it when the module is chosen.
    void open() {
        // Assigning a new page destroys the previous one, so a test can change home.roots and call
        // open again to get a page on the new home.
        view = std::make_unique<CacheCleanerView>(home.roots);
        view->setRevealAction([this](const std::string& path) { revealed.push_back(path); });
        view->resize(883, 730);
        view->show();
    }

    // Clicks Analyser, then settles with cleanRounds, as every test here does before reading a
    // finished scan or clean.
    void analysed() {
        view->analyseButton()->click();
        settle(cleanRounds);
    }

    CategoryGroup* group(const std::string& id) const { return view->categoryList()->group(id); }

    // Clicks only enabled switches whose state differs from the wanted set. Each click flips
    // exactly one wrong switch, and groups with nothing in them keep whatever state they had.
    void chooseOnly(const std::set<std::string>& ids) {
        for (CategoryGroup* g : view->categoryList()->groups())
            if (g->selectionSwitch()->isEnabled() && g->selectionSwitch()->isChecked() != (ids.count(g->id()) > 0))
                g->selectionSwitch()->click();
    }

    Dialog pressClean(bool accept) {
        Dialog seen;
        // The answering timer is armed before the click, because the click blocks until the dialog
        // closes.
        answerNextDialog(accept, &seen);
        view->cleanButton()->click();
        return seen;
    }
};

TEST_F(CleanerPageTest, ANewPageWaitsForAnalyser) {
    auto* header = view->findChild<PageHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), "Caches & fichiers temporaires");
    EXPECT_EQ(header->subtitle(), "Libérez de la place sans toucher à vos documents.");
    EXPECT_EQ(view->analyseButton()->text(), "Analyser");
    EXPECT_EQ(ButtonLabel::symbol(view->analyseButton()), "magnifyingglass");
    EXPECT_TRUE(view->analyseButton()->isEnabled());

    // Before any scan the page shows its empty state, not the results.
    EXPECT_EQ(view->currentContent(), view->emptyState());
    EXPECT_EQ(view->emptyState()->icon(), "sparkles");
    EXPECT_EQ(view->emptyState()->title(), "Prêt à analyser");
    EXPECT_EQ(view->emptyState()->message(),
              "Cliquez sur « Analyser » pour mesurer les caches, journaux et fichiers temporaires.");
    EXPECT_FALSE(view->showsReport());
    // Even after pending work has settled the model holds no categories: opening the page starts
    // no scan.
    settle(cleanRounds);
    EXPECT_FALSE(view->model()->scanning());
    EXPECT_TRUE(view->model()->categories().empty()) << "no scan starts by itself";
}

TEST_F(CleanerPageTest, AnalyserShowsTheScanThenTheSixGroups) {
    view->analyseButton()->click();
    // The scanning view shows right after the click, before settling, and Analyser stays disabled
    // until the scan ends.
    EXPECT_EQ(view->currentContent(), view->scanningView());
    EXPECT_EQ(view->scanningView()->message(), "Analyse des caches en cours…");
    EXPECT_FALSE(view->analyseButton()->isEnabled());
    settle(cleanRounds);

    EXPECT_EQ(view->currentContent(), view->resultsView());
    EXPECT_TRUE(view->analyseButton()->isEnabled());
    std::vector<QString> titles;
    for (CategoryGroup* g : view->categoryList()->groups()) titles.push_back(g->title());
    EXPECT_EQ(titles, (std::vector<QString>{"Caches des applications", "Journaux", "Données Xcode",
                                            "Caches des outils de développement", "États de fenêtres enregistrés",
                                            "Corbeille"}));
    for (CategoryGroup* g : view->categoryList()->groups()) {
        EXPECT_FALSE(g->isExpanded()) << g->id();
        // Only the Trash group carries a PermanentMark; the confirmation tests below show that
        // emptying it cannot be undone.
        EXPECT_EQ(g->findChild<PermanentMark*>() != nullptr, g->id() == "trash") << g->id();
    }
    const std::int64_t total = view->model()->selectedTotal();
    ASSERT_GT(total, 0);
    // The footer text is the model's selected total formatted with Fmt::bytes, so it must match
    // whatever the scan measured.
    EXPECT_EQ(view->selectionText(), "Sélection : " + QString::fromStdString(Fmt::bytes(total)));
    EXPECT_TRUE(view->cleanButton()->isEnabled());
    EXPECT_FALSE(view->cleaningSpinner()->isVisible());
}

TEST_F(CleanerPageTest, SwitchesWriteTheChoiceIntoTheModel) {
    analysed();
    group("savedState")->selectionSwitch()->click();
    EXPECT_TRUE(findCategory(view->model()->categories(), "savedState")->selected);
    EXPECT_EQ(view->selectionText(),
              "Sélection : " + QString::fromStdString(Fmt::bytes(view->model()->selectedTotal())));

    // With nothing chosen the total is zero, its text reads "Zéro Ko" and the clean button is
    // disabled.
    chooseOnly({});
    EXPECT_EQ(view->model()->selectedTotal(), 0);
    EXPECT_EQ(view->selectionText(), "Sélection : Zéro Ko");
    EXPECT_FALSE(view->cleanButton()->isEnabled());
}

TEST_F(CleanerPageTest, SwitchesTakeTheModuleTintAlsoWhenDisabled) {
    QWidget detail;
    Theme::setModule(&detail, Module::cleanup);
    // The page takes its tint from an ancestor marked with Theme::setModule, so it is placed under
    // one before the scan. Both the active and the disabled highlight must be the module accent.
    view->setParent(&detail);
    analysed();
    for (CategoryGroup* g : view->categoryList()->groups()) {
        const QPalette colours = g->selectionSwitch()->palette();
        for (auto state : {QPalette::Active, QPalette::Disabled})
            EXPECT_EQ(colours.color(state, QPalette::Highlight), Module(Module::cleanup).accent()) << g->id();
    }
    // The page is detached before detail, a stack object, is destroyed; otherwise detail would
    // delete the page that the unique_ptr still owns.
    view->setParent(nullptr);
}

TEST_F(CleanerPageTest, ACategoryWithoutItemsCannotBeChosenAndSaysSo) {
    analysed();
    CategoryGroup* xcode = group("xcode");
    // The usual junk holds nothing for Xcode, so its switch is disabled.
    EXPECT_FALSE(xcode->selectionSwitch()->isEnabled());
    EXPECT_TRUE(xcode->selectionSwitch()->isChecked()) << "selected by default all the same";
    EXPECT_EQ(xcode->totalText(), "Zéro Ko");
    xcode->disclosure()->click();
    EXPECT_TRUE(xcode->showsNothingToClean());
    EXPECT_TRUE(xcode->rows().empty());
    EXPECT_FALSE(group("userCaches")->showsNothingToClean());
}

TEST_F(CleanerPageTest, AnOpenedGroupShowsAtMostSixtyRows) {
    struct Case {
        int items;
        std::size_t rows;
        QString more;
    };
    // Files sized 4096 times their index plus one make the last file the largest, so it must head
    // the list. Past sixty rows the rest is summed in a line: 75 items show 60 rows and "+ 15
    // autres éléments", while exactly 60 show no line.
    const Case cases[] = {{61, 60, "+ 1 autres éléments"}, {60, 60, ""}, {75, 60, "+ 15 autres éléments"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        JunkHome many;
        for (int i = 0; i < c.items; ++i)
            many.file("Library/Caches/cache-" + std::to_string(i), 4096 * (i + 1));
        CacheCleanerView page(many.roots);
        page.analyseButton()->click();
        settle(cleanRounds);
        CategoryGroup* caches = page.categoryList()->group("userCaches");
        caches->setExpanded(true);
        const auto rows = caches->rows();
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(caches->moreItemsText(), c.more);
        // The first row's size text must equal the model's first item, which the name check shows
        // is the largest.
        EXPECT_EQ(rows.front()->name(), QString::fromStdString("cache-" + std::to_string(c.items - 1))) << "largest first";
        EXPECT_EQ(rows.front()->sizeText(),
                  QString::fromStdString(Fmt::bytes(findCategory(page.model()->categories(), "userCaches")->items[0].size)));
    }
}

TEST_F(CleanerPageTest, TheTotalsStayPutWhenTheListGrowsAScrollBar) {
    JunkHome many;
    // Forty caches of growing size make the opened group taller than the page, so the floating
    // scroll bar appears.
    for (int i = 0; i < 40; ++i) many.file("Library/Caches/cache-" + std::to_string(i), 4096 * (i + 1));
    CacheCleanerView page(many.roots);
    page.resize(883, 730);
    page.show();
    page.analyseButton()->click();
    settle(cleanRounds);
    // The right edge of each group's total, mapped into page coordinates; these must not move when
    // the bar appears.
    const auto rightEdges = [&page] {
        std::vector<int> edges;
        for (CategoryGroup* g : page.categoryList()->groups())
            edges.push_back(g->totalLabel()->mapTo(&page, QPoint(g->totalLabel()->width(), 0)).x());
        return edges;
    };
    // The bar is found by SlimScrollBar::floatingName and stays hidden while every group is
    // closed.
    auto* bar = page.categoryList()->findChild<QScrollBar*>(SlimScrollBar::floatingName);
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isVisible());
    const std::vector<int> before = rightEdges();

    page.categoryList()->group("userCaches")->setExpanded(true);
    QApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(rightEdges(), before);
    // The bar floats in the list's margin, clear of the totals.
    EXPECT_GE(bar->mapTo(&page, QPoint(0, 0)).x(), before.front());
}

TEST_F(CleanerPageTest, TheMagnifyingGlassRevealsItsItem) {
    analysed();
    CategoryGroup* logs = group("logs");
    logs->disclosure()->click();
    ASSERT_EQ(logs->rows().size(), 1u);
    EXPECT_EQ(logs->rows()[0]->revealButton()->toolTip(), "Afficher dans le Finder");
    logs->rows()[0]->revealButton()->click();
    // The reveal action receives the item's full path, here the only log folder of the usual junk.
    EXPECT_EQ(revealed, std::vector<std::string>{home.roots.inHome("Library/Logs/Example")});
}

TEST_F(CleanerPageTest, TheConfirmationSaysWhetherTheTrashIsEmptiedForGood) {
    struct Case {
        const char* name;
        std::optional<std::size_t> trashEntry;  // the bytes of the Trash's one entry; none: an empty Trash
        Dialog expected;
    };
    const Case cases[] = {
        {"trash with entries", 5000,
         {"", "Le vidage de la Corbeille est irréversible. Le reste est déplacé dans la Corbeille. Fermez les applis "
              "concernées avant de continuer.",
          "Nettoyer (vide aussi la Corbeille)", true}},
        // Nothing to free, but entries to delete for good: "Nettoyer" is still offered.
        {"trash whose entry holds nothing", 0,
         {"", "Le vidage de la Corbeille est irréversible. Le reste est déplacé dans la Corbeille. Fermez les applis "
              "concernées avant de continuer.",
          "Nettoyer (vide aussi la Corbeille)", true}},
        {"empty trash beside the caches", std::nullopt,
         {"", "Les éléments sélectionnés seront déplacés dans la Corbeille. Fermez les applis concernées avant de "
              "continuer.",
          "Nettoyer", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JunkHome fresh;
        fresh.layOutUsualJunk();
        if (c.trashEntry) fresh.inTrash("old.pdf", *c.trashEntry);
        // Each case builds a fresh home, points the fixture's roots at it and opens a new page, so
        // the scan sees only that case's Trash.
        home.roots = fresh.roots;
        open();
        analysed();
        // With a Trash entry only the Trash is chosen; otherwise only the user caches, with an
        // empty Trash beside them.
        chooseOnly(c.trashEntry ? std::set<std::string>{"trash"} : std::set<std::string>{"userCaches"});
        view->model()->setSelected("trash", true);  // chosen, whether or not it holds anything
        const Dialog seen = pressClean(false);
        // The title always holds the selected total, whatever the case.
        EXPECT_EQ(seen.title, "Nettoyer " + QString::fromStdString(Fmt::bytes(view->model()->selectedTotal())) + " ?");
        EXPECT_EQ(seen.message, c.expected.message);
        EXPECT_EQ(seen.action, c.expected.action);
        EXPECT_EQ(seen.destructive, c.expected.destructive);
        // Cancelling starts no clean and leaves the Trash untouched, so it still lists its one
        // entry when it had one.
        EXPECT_FALSE(view->model()->cleaning()) << "cancelled";
        EXPECT_EQ(findCategory(view->model()->categories(), "trash")->items.size(), c.trashEntry ? 1u : 0u);
    }
}

// Return on the question cleans when all goes to the Trash; when the Trash would be emptied for
// good it chooses "Annuler", and only a choice of the button itself cleans.
TEST_F(CleanerPageTest, ReturnOnTheQuestionCleansOnlyWhatCanBeTakenBack) {
    for (const bool emptiesTrash : {true, false}) {
        SCOPED_TRACE(emptiesTrash ? "the Trash emptied for good" : "all to the Trash");
        JunkHome fresh;
        fresh.layOutUsualJunk();
        const std::string trashed = emptiesTrash ? fresh.inTrash("old.pdf", 5000) : std::string();
        home.roots = fresh.roots;
        open();
        analysed();
        chooseOnly(emptiesTrash ? std::set<std::string>{"trash"} : std::set<std::string>{"userCaches"});
        // Return goes to the dialog from a zero-delay timer, as in answerNextDialog. When the
        // Trash would be emptied the default is "Annuler", so no clean starts and the trashed file
        // stays.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(DialogKeys::press(dialog, Qt::Key_Return));
        });
        view->cleanButton()->click();
        // Read right after the dialog closes: a clean is under way only when Return accepted.
        EXPECT_EQ(view->model()->cleaning(), !emptiesTrash);
        settle(cleanRounds);
        if (emptiesTrash) {
            EXPECT_TRUE(exists(trashed)) << "the Trash keeps its entry";
        }
    }
}

// A clean chosen with the pointer leaves no ring behind on the page rebuilt under it: the focus Qt
// hands on meanwhile is no keyboard's.
TEST_F(CleanerPageTest, ACleanClickedLeavesNoFocusRing) {
    view->activateWindow();
    // The page's window must be active, so that the focus changes below happen as they would for a
    // user.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    analysed();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // A real mouse click, rather than click(), closes the dialog the way a pointer user does.
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(view->cleanButton(), Qt::LeftButton);
    // The desktop gives the window back as the question closes, while the page's buttons wait for
    // the clean: Qt then gives the focus to the first control that can take it.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    // Some control holds the focus at this point; the check below is about whether it shows a
    // ring, not whether focus exists.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    settle(cleanRounds);
    ASSERT_TRUE(view->showsReport());
    QApplication::processEvents();
    std::vector<std::string> ringed;
    // Every widget that shows a ring or counts as focused from the keyboard is named with
    // TabRound::describe, so a failure lists each one and where the focus went.
    for (const QWidget* widget : view->findChildren<QWidget*>())
        if (FocusRing::shownFor(widget) || FocusRing::hasKeyboardFocus(widget)) ringed.push_back(TabRound::describe(widget));
    EXPECT_EQ(ringed, std::vector<std::string>{}) << "focus on " << (QApplication::focusWidget() ? TabRound::describe(QApplication::focusWidget()) : "nothing");
}

TEST_F(CleanerPageTest, CleaningKeepsTheListThenShowsTheReportThroughTheRescan) {
    analysed();
    pressClean(true);
    // Right after accepting, the clean runs in the background: the list stays, a spinner shows and
    // both buttons are disabled until it ends.
    ASSERT_TRUE(view->model()->cleaning());
    EXPECT_EQ(view->currentContent(), view->resultsView());
    EXPECT_TRUE(view->cleaningSpinner()->isVisible());
    EXPECT_FALSE(view->analyseButton()->isEnabled());
    EXPECT_FALSE(view->cleanButton()->isEnabled());
    settle(cleanRounds);

    ASSERT_TRUE(view->model()->report());
    EXPECT_TRUE(view->showsReport());
    EXPECT_EQ(view->reportBanner()->text(), QString::fromStdString(view->model()->report()->summary()));
    EXPECT_EQ(view->reportBanner()->symbol(), "checkmark.circle.fill");
    EXPECT_EQ(view->currentContent(), view->resultsView());
    EXPECT_FALSE(view->cleaningSpinner()->isVisible());
    // After the clean the page rescans, so the user caches it moved now total zero.
    EXPECT_EQ(group("userCaches")->totalText(), "Zéro Ko") << "the rescan after the clean";
    EXPECT_FALSE(exists(home.roots.inHome("Library/Caches/com.example.music")));

    // A new analysis hides the report of the previous clean.
    analysed();
    EXPECT_FALSE(view->showsReport());
}

TEST_F(CleanerPageTest, ThePressedHeaderOpensItsGroupButTheSwitchOnlyChooses) {
    analysed();
    CategoryGroup* logs = group("logs");
    // Sends a raw mouse press at (2, 2) inside the target, as a pointer press on the header would
    // arrive.
    auto press = [](QWidget* target) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    // One press on the header's detail label opens the group and a second closes it.
    press(logs->findChild<QLabel*>("detail"));
    EXPECT_TRUE(logs->isExpanded());
    press(logs->findChild<QLabel*>("detail"));
    EXPECT_FALSE(logs->isExpanded());

    // A click on the switch only changes the selection and leaves the group closed.
    logs->selectionSwitch()->click();
    EXPECT_FALSE(logs->isExpanded());
    EXPECT_FALSE(findCategory(view->model()->categories(), "logs")->selected);
}

TEST_F(CleanerPageTest, OpenedGroupsStayOpenAcrossARescan) {
    analysed();
    group("logs")->disclosure()->click();
    // The second analysis rebuilds the groups: logs comes back open with its one row, while
    // userCaches, never opened, stays closed.
    analysed();
    EXPECT_TRUE(group("logs")->isExpanded());
    EXPECT_EQ(group("logs")->rows().size(), 1u);
    EXPECT_FALSE(group("userCaches")->isExpanded());
}

TEST_F(CleanerPageTest, ChoosingTheModuleAgainStartsOver) {
    analysed();
    // open builds a new page, as choosing the module does, and that page starts from the empty
    // state instead of the previous results.
    open();
    EXPECT_EQ(view->currentContent(), view->emptyState());
}

TEST_F(CleanerPageTest, TheAccessNoticeFollowsTheProbe) {
    for (bool granted : {true, false}) {
        // The probe is replaced so the banner can be checked for both answers; it shows only when
        // access is not granted.
        FS::setFullDiskAccessProbe([granted] { return granted; });
        open();
        EXPECT_EQ(view->accessBanner()->isVisible(), !granted);
    }
    // Clearing the probe after the loop keeps the last fake answer from reaching later tests.
    FS::setFullDiskAccessProbe({});
}

} // namespace

TEST_F(CleanerPageTest, EveryTabStopOfTheAnalysedListShowsTheFocus) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    analysed();
    group("logs")->setExpanded(true);
    QApplication::processEvents();
    // TabRound::walk tabs through the page; the opened group's chevron, switch and reveal button
    // must all be stops, and no stop may be invisible, clipped or unreached.
    const TabRound::Round round = TabRound::walk(*view);
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             group("logs")->disclosure(), group("logs")->selectionSwitch(), group("logs")->rows()[0]->revealButton()})
        EXPECT_NE(std::find(round.stops.begin(), round.stops.end(), TabRound::describe(control)), round.stops.end())
            << TabRound::describe(control);
    EXPECT_EQ(round.invisible, std::vector<std::string>{});
    EXPECT_EQ(round.clipped, std::vector<std::string>{});
    EXPECT_EQ(round.unreached, std::vector<std::string>{});
    // In reading order: the open group's rows come between its switch and the next group's chevron.
    const auto at = [&round](const QWidget* control) { return TabRound::placeOf(round, control); };
    const auto& groups = view->categoryList()->groups();
    const auto logs = std::find(groups.begin(), groups.end(), group("logs"));
    // logs must not be the last group, or there would be no next chevron to check.
    ASSERT_TRUE(logs != groups.end() && logs + 1 != groups.end());
    // Starting from the logs switch, each row's reveal button must be exactly one stop after the
    // previous control.
    std::ptrdiff_t previous = at(group("logs")->selectionSwitch());
    for (const ItemRow* row : group("logs")->rows()) {
        EXPECT_EQ(at(row->revealButton()), previous + 1) << TabRound::describe(row->revealButton());
        previous = at(row->revealButton());
    }
    EXPECT_EQ(at((*(logs + 1))->disclosure()), previous + 1) << "the next group's chevron";
}

// Tab reads the analysed page as it is laid out, from the top: "Analyser", then each group's chevron
// and switch in the list's order, then "Nettoyer" at the foot.
TEST_F(CleanerPageTest, TabReadsTheAnalysedPageFromTheTop) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    analysed();
    // Focus is put on Analyser with a tab reason, then one real Tab key goes through the window;
    // the focus must land on the first group's chevron.
    view->analyseButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->windowHandle(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(TabRound::describe(QApplication::focusWidget()),
              TabRound::describe(view->categoryList()->groups().front()->disclosure()));
    const TabRound::Round round = TabRound::walk(*view);
    // outOfReadingOrder lists every stop whose place differs from the layout's top-to-bottom
    // order; none is allowed.
    EXPECT_EQ(TabRound::outOfReadingOrder(round, *view), std::vector<std::string>{});
}

// The caches reached through a folder anyone may write are left out, and their group says so
// under its explanation; the other groups say nothing of the kind.
TEST_F(CleanerPageTest, AGroupNamesThePlacesItLeftOutAndWhy) {
    // The caches folder is replaced by a symlink into vol, which everyone may write, so the scan
    // must leave the browser cache out.
    home.tree.fileOfSize("vol/caches/com.example.browser/data", 4000);
    std::filesystem::remove_all(home.tree.path("home/Library/Caches"));
    home.tree.symlink("home/Library/Caches", home.tree.path("vol/caches"));
    ASSERT_EQ(::chmod(home.tree.path("vol").c_str(), 0777), 0);
    open();
    analysed();

    const std::vector<ElidedLabel*> lines = group("userCaches")->skippedLines();
    ASSERT_EQ(lines.size(), 1u);
    // The line names vol, the folder others may write, rather than the symlink or the cache inside
    // it.
    EXPECT_EQ(lines[0]->text().toStdString(), home.tree.path("vol") + " : un autre utilisateur peut modifier ce dossier");
    EXPECT_TRUE(lines[0]->isVisible());
    // With its only place left out, userCaches has no items, so its switch is disabled.
    EXPECT_FALSE(group("userCaches")->selectionSwitch()->isEnabled());
    EXPECT_TRUE(group("logs")->skippedLines().empty());
}
