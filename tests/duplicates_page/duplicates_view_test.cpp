/*
 * Drives the duplicates page as a user would, on the Downloads tree that DownloadsFixture
 * prepares: choosing a size threshold, searching, ticking boxes by mouse and keyboard, confirming
 * deletion and choosing a folder. Each test builds a DuplicatesView over a DuplicatesModel made
 * from the fixture's services. It acts on the widgets, then waits with settle() and processEvents
 * before it checks the model, the list rows and the shown area. Modal dialogs are answered from a
 * zero-delay timer queued before the click that opens them, because that click does not return
 * until the dialog closes. A second fixture wraps the search service so that it also reports files
 * it left out.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <filesystem>
#include <sys/stat.h>

#include "core/files/fmt.h"
#include "duplicates/downloads_fixture.h"
#include "support/path_exists.h"
#include "support/tab_round.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/empty_state.h"
#include "ui/components/elided_label.h"
#include "ui/components/page_header.h"
#include "ui/components/reason_lines.h"
#include "ui/components/report_banner.h"
#include "ui/components/scanning_view.h"
#include "ui/components/standard_button.h"
#include "ui/pages/duplicates/duplicate_list.h"
#include "ui/pages/duplicates/duplicate_row_delegate.h"
#include "ui/pages/duplicates/duplicate_rows.h"
#include "ui/pages/duplicates/duplicates_texts.h"
#include "ui/pages/duplicates/duplicates_view.h"
#include "ui/pages/duplicates/size_picker.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/module_environment.h"

namespace {

// Sends a left-button press, then a release, at `at` in the target's coordinates through
// sendEvent, so the target handles the click synchronously without a real pointer.
void click(QWidget* target, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Runs `answer` on the modal dialog the next action opens.
template <typename Dialog>
void whenDialogOpens(std::function<void(Dialog*)> answer) {
    // The timer fires only when an event loop runs, which the modal dialog's own loop does once
    // the triggering click has opened it. Callers must queue this before that click, and the
    // dialog must by then be the active modal widget, or the assertion fails.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

// Each test gets a fresh fixture tree and a shown page whose model is built from the fixture's
// services and passed to the view's constructor.
struct DuplicatesViewTest : ::testing::Test, DownloadsFixture {
    // Paths handed to the page's revealer, in call order, so tests can check what the magnifier or
    // Return asked to show.
    std::vector<std::string> revealed;
    DuplicatesView view{new DuplicatesModel(services())};

    DuplicatesViewTest() {
        // The revealer is replaced before the page is shown, so every reveal request ends up in
        // `revealed`.
        view.setRevealer([this](const std::string& path) { revealed.push_back(path); });
        view.resize(883, 730);
        view.show();
        // Runs the show and resize events so the list has its geometry before any row rect is
        // computed.
        QApplication::processEvents();
    }

    DuplicatesModel& model() { return view.model(); }
    DuplicateRows& rows() { return view.list()->rows(); }

    void searchWithSmallThreshold() {
        view.sizePicker()->setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand; index 0
        // is the 100 KB choice, small enough to let both groups in.
        emit view.sizePicker()->activated(0);
        view.searchButton()->click();
        // Waits for the search, then runs the queued events that deliver its result to the page,
        // so the rows exist before any test reads them.
        settle();
        QApplication::processEvents();
    }

    // Clicks a part of the row showing `url`, through the list as the user would.
    void clickRowPart(const std::string& url, QRect DuplicateRowDelegate::FileRowLayout::*part) {
        // rowOf gives a negative row when no row shows that path; the assertion message then names
        // the missing path.
        const int row = rows().rowOf(url);
        ASSERT_GE(row, 0) << url;
        // Scrolling first keeps the target row inside the viewport; otherwise its rect could lie
        // outside the list and the click would miss.
        view.list()->scrollTo(rows().index(row));
        const QRect rect = view.list()->visualRect(rows().index(row));
        // Asks the row delegate for the layout it paints with, then clicks the centre of the
        // chosen member rect (checkbox or reveal), so the click follows the painted geometry.
        click(view.list()->viewport(), (view.list()->rowDelegate().layout(rect, row).*part).center());
    }
    void clickBox(const std::string& url) { clickRowPart(url, &DuplicateRowDelegate::FileRowLayout::checkbox); }
};

TEST_F(DuplicatesViewTest, BeforeAnySearchInvitesToSearchTheDownloadsFolder) {
    EXPECT_EQ(Theme::moduleOf(&view), Module::duplicates);
    EXPECT_EQ(view.header()->title(), "Doublons");
    EXPECT_EQ(view.header()->subtitle(), QString::fromUtf8("Fichiers identiques au bit près (empreinte SHA-256)."));
    EXPECT_EQ(view.folderButton()->text(), "Downloads");
    // The default choice is the middle one of three, which the threshold test maps to 1000 KB.
    EXPECT_EQ(view.sizePicker()->currentText(), "> 1 Mo");
    EXPECT_EQ(view.sizePicker()->count(), 3);
    EXPECT_EQ(view.sizePicker()->width(), 100);
    EXPECT_TRUE(view.searchButton()->isEnabled());
    EXPECT_EQ(view.searchButton()->text(), "Rechercher");
    EXPECT_FALSE(view.reportBanner()->isVisible());
    ASSERT_EQ(view.shownArea(), view.emptyState());
    EXPECT_EQ(view.emptyState()->icon(), "square.on.square");
    EXPECT_EQ(view.emptyState()->title(), "Chercher des doublons");
    EXPECT_EQ(view.emptyState()->message(), QString::fromUtf8("Commencez par Téléchargements, c'est là qu'il y en a le plus."));
}

TEST_F(DuplicatesViewTest, SizeChoicesSetTheThresholdWithoutSearching) {
    // Each picker index paired with the threshold in kilobytes that the model must hold after that
    // choice.
    const std::pair<int, qint64> choices[] = {{0, 100}, {1, 1000}, {2, 10000}};
    for (auto [index, kilobytes] : choices) {
        view.sizePicker()->setCurrentIndex(index);
        emit view.sizePicker()->activated(index);
        EXPECT_EQ(model().minSizeKB(), kilobytes) << index;
    }
    // Choosing a threshold never starts a scan on its own, so the empty state stays.
    EXPECT_FALSE(model().scanning());
    EXPECT_EQ(view.shownArea(), view.emptyState());
}

TEST_F(DuplicatesViewTest, SearchingShowsTheProgressThenTheGroupsWithTheirTotals) {
    view.sizePicker()->setCurrentIndex(0);
    emit view.sizePicker()->activated(0);
    view.searchButton()->click();
    // These are checked before settle: the scanning view is shown and the search button disabled
    // as soon as the click returns.
    EXPECT_EQ(view.shownArea(), view.scanningView());
    EXPECT_FALSE(view.searchButton()->isEnabled());
    settle();
    QApplication::processEvents();

    EXPECT_TRUE(view.searchButton()->isEnabled());
    ASSERT_EQ(view.shownArea(), view.resultsArea());
    EXPECT_EQ(view.scanningView()->message(), QString::fromUtf8("Inventaire des fichiers…"));
    // The film group has three files and the photo group two, and all but one per group are
    // recoverable; with allocated sizes that gives 2 × film + photo for both the summary and the
    // delete label.
    const std::int64_t film = allocatedSize(this->film), photo = allocatedSize(this->photo);
    EXPECT_EQ(view.summaryLabel()->text(), DuplicatesTexts::summary(2, 2 * film + photo));
    EXPECT_EQ(view.deleteButton()->text(), DuplicatesTexts::deleteLabel(2 * film + photo));
    EXPECT_TRUE(view.deleteButton()->isEnabled());

    // A caption, then the files oldest first; only the first of each group is the original.
    ASSERT_EQ(rows().rowCount(), 7);
    EXPECT_EQ(rows().caption(0), DuplicatesTexts::sectionCaption(model().groups()[0]));
    EXPECT_EQ(rows().name(1), "film.mp4");
    EXPECT_EQ(rows().folder(1), "~/Downloads");
    EXPECT_EQ(rows().folder(2), "~/Downloads/Copies");
    EXPECT_TRUE(rows().isOriginal(1));
    EXPECT_FALSE(rows().isOriginal(2));
    // The original starts unticked and each other copy ticked; this default selection is what the
    // delete label's size comes from.
    EXPECT_FALSE(rows().isChecked(1));
    EXPECT_TRUE(rows().isChecked(2));
    // The expected date goes through the same Fmt::date applied to the model's first file, so the
    // test does not depend on the fixture's timestamps.
    EXPECT_EQ(rows().date(1), QString::fromStdString(Fmt::date(model().groups()[0].files[0].modified)));
}

TEST_F(DuplicatesViewTest, TheMarkIsOnTheCopyKeptTheOldestTheUserOwns) {
    // The oldest film is another user's, in a folder shared with the user.
    constexpr uid_t user = 1000;
    ::lchown(home.root().c_str(), user, -1);
    // Every entry under the root goes to uid 1000 as well; after that, only `film`, the oldest, is
    // given to uid 2000.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.root()))
        ::lchown(entry.path().c_str(), user, -1);
    ::lchown(film.c_str(), 2000, -1);
    DuplicatesModel::Services asUser = services();
    // The page is built for uid 1000, which owns every file except `film`.
    asUser.roots.uid = user;
    DuplicatesView page{new DuplicatesModel(asUser)};
    // The threshold is set on the model directly, without the picker: 100 KB lets both groups in.
    page.model().setMinSizeKB(100);
    page.model().scan();
    settle();
    QApplication::processEvents();

    DuplicateRows& shown = page.list()->rows();
    // Although `film` is the oldest, another uid owns it, so the mark moves to filmCopy, the
    // oldest file uid 1000 owns, and `film` becomes a ticked copy.
    EXPECT_FALSE(shown.isOriginal(shown.rowOf(film)));
    EXPECT_TRUE(shown.isChecked(shown.rowOf(film)));
    EXPECT_TRUE(shown.isOriginal(shown.rowOf(filmCopy)));
    EXPECT_FALSE(shown.isChecked(shown.rowOf(filmCopy)));
    EXPECT_FALSE(shown.isOriginal(shown.rowOf(filmOld)));
    EXPECT_FALSE(shown.isOriginal(0)) << "a caption row";
}

TEST_F(DuplicatesViewTest, TheKeptCopyCannotBeTickedWhileItsCopyIsTicked) {
    searchWithSmallThreshold();
    // photo is the kept copy and photoCopy starts ticked, so this click is refused.
    clickBox(photo);
    EXPECT_FALSE(model().isSelected(photo));
    EXPECT_FALSE(rows().isChecked(rows().rowOf(photo)));

    // Unticking photoCopy leaves the group with nothing ticked; after that, photo can be ticked
    // and photoCopy is refused in turn, so one file of the group always stays unticked.
    clickBox(photoCopy);
    EXPECT_FALSE(model().isSelected(photoCopy));
    clickBox(photo);
    EXPECT_TRUE(model().isSelected(photo));
    clickBox(photoCopy);
    EXPECT_FALSE(model().isSelected(photoCopy));
    // The delete label matches the model's selected size after the accepted and refused clicks.
    EXPECT_EQ(view.deleteButton()->text(), DuplicatesTexts::deleteLabel(model().selectedSize()));
}

TEST_F(DuplicatesViewTest, TheMagnifierShowsThatOneFile) {
    searchWithSmallThreshold();
    // Clicks only the reveal part of filmOld's row: the request carries exactly that path and the
    // checkbox keeps its state.
    clickRowPart(filmOld, &DuplicateRowDelegate::FileRowLayout::reveal);
    EXPECT_EQ(revealed, std::vector<std::string>{filmOld});
    EXPECT_TRUE(model().isSelected(filmOld));  // the row's box is untouched
}

TEST_F(DuplicatesViewTest, KeepOriginalsAndDeselectAllButtons) {
    searchWithSmallThreshold();
    view.deselectAllButton()->click();
    // With the selection empty, the delete button is disabled.
    EXPECT_TRUE(model().selection().empty());
    EXPECT_FALSE(view.deleteButton()->isEnabled());
    EXPECT_EQ(view.keepOriginalsButton()->text(), "Garder les originaux");
    EXPECT_EQ(view.deselectAllButton()->text(), QString::fromUtf8("Tout désélectionner"));

    view.keepOriginalsButton()->click();
    // Keep originals ticks every file except each group's marked original: two film copies and one
    // photo copy.
    EXPECT_EQ(model().selection(), (DuplicatesModel::Selection{filmCopy, filmOld, photoCopy}));
    EXPECT_TRUE(view.deleteButton()->isEnabled());
}

TEST_F(DuplicatesViewTest, DeletingAsksFirstAndCancellingMovesNothing) {
    searchWithSmallThreshold();
    // These are filled from inside the dialog before it is cancelled, because the dialog is gone
    // once the click returns.
    QString title, message, action;
    whenDialogOpens<ConfirmDialog>([&](ConfirmDialog* dialog) {
        title = dialog->findChild<QLabel*>("confirmTitle")->text();
        message = dialog->findChild<QLabel*>("confirmMessage")->text();
        action = dialog->actionButton()->text();
        dialog->cancelButton()->click();
    });
    // The click does not return until the queued answer cancels the dialog.
    view.deleteButton()->click();

    // Three copies is the default selection: filmCopy, filmOld and photoCopy.
    EXPECT_EQ(title, QString::fromUtf8("Mettre 3 copie(s) à la Corbeille ?"));
    EXPECT_EQ(message, QString::fromUtf8("Au moins un exemplaire de chaque fichier est toujours conservé."));
    EXPECT_EQ(action, QString::fromUtf8("Mettre à la Corbeille"));
    // Cancelling leaves the files in place, the trash empty, the selection unchanged and the
    // report banner hidden.
    EXPECT_TRUE(exists(filmCopy));
    EXPECT_TRUE(trashed().empty());
    EXPECT_EQ(model().selection().size(), 3u);
    EXPECT_FALSE(view.reportBanner()->isVisible());
}

TEST_F(DuplicatesViewTest, ConfirmedDeletionReportsAndLeavesTheKeptCopies) {
    searchWithSmallThreshold();
    // Unticking filmOld leaves one film copy and one photo copy to be trashed.
    clickBox(filmOld);
    whenDialogOpens<ConfirmDialog>([](ConfirmDialog* dialog) { dialog->actionButton()->click(); });
    view.deleteButton()->click();
    // Runs the events that carry the deletion's report back to the page.
    QApplication::processEvents();

    EXPECT_EQ(trashed(), (std::vector<std::string>{"film (1).mp4", "photo.jpg"}));
    ASSERT_TRUE(view.reportBanner()->isVisible());
    EXPECT_EQ(view.reportBanner()->text(), QString::fromStdString(model().report()->summary()));
    ASSERT_EQ(view.shownArea(), view.resultsArea());
    // Three rows remain: the film caption, film and filmOld. The photo group, down to one file, is
    // no longer shown.
    EXPECT_EQ(rows().rowCount(), 3);
    EXPECT_TRUE(rows().isOriginal(rows().rowOf(film)));
    EXPECT_EQ(view.summaryLabel()->text(), DuplicatesTexts::summary(1, allocatedSize(film)));
    // Nothing is selected any more: filmOld was unticked by hand and film is the kept original.
    EXPECT_FALSE(view.deleteButton()->isEnabled());
}

TEST_F(DuplicatesViewTest, MovingEveryCopyEndsOnNoDuplicateWithTheReportAbove) {
    searchWithSmallThreshold();
    // Calls the model directly, skipping the confirmation dialog, and trashes the whole default
    // selection.
    model().trashSelected();
    QApplication::processEvents();

    // With every copy gone no group is left, so the empty state shows its no-duplicate texts while
    // the report banner stays above it.
    ASSERT_EQ(view.shownArea(), view.emptyState());
    EXPECT_EQ(view.emptyState()->title(), "Aucun doublon");
    EXPECT_EQ(view.emptyState()->message(), QString::fromUtf8("Ce dossier ne contient pas de fichiers en double."));
    EXPECT_TRUE(view.reportBanner()->isVisible());

    view.searchButton()->click();
    // A new search hides the previous report at once; settle then lets that scan finish before the
    // test ends.
    EXPECT_FALSE(view.reportBanner()->isVisible());
    settle();
}

TEST_F(DuplicatesViewTest, TheFolderButtonOpensTheChooserOnTheFolder) {
    const std::string pictures = home.dir("Pictures");
    QString startedIn;
    // The first answer records where the chooser opened and then rejects, so the root must stay on
    // Downloads.
    whenDialogOpens<QFileDialog>([&](QFileDialog* dialog) {
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
    });
    view.folderButton()->click();
    EXPECT_EQ(startedIn, QString::fromStdString(home.root() + "/Downloads"));
    EXPECT_EQ(model().root(), home.root() + "/Downloads");

    whenDialogOpens<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(pictures));
        // accept is invoked by name through the meta-object system after the directory is set, so
        // the chooser returns Pictures.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    view.folderButton()->click();
    EXPECT_EQ(model().root(), pictures);
    EXPECT_EQ(view.folderButton()->text(), "Pictures");
    // Choosing a folder renames the button and changes the root but starts no search.
    EXPECT_FALSE(model().scanning());
}

} // namespace

// A folder typed with a trailing "/" in the chooser is that folder: the button names it.
TEST_F(DuplicatesViewTest, AFolderTypedWithATrailingSlashIsNamedOnTheButton) {
    const std::string pictures = home.dir("Pictures");
    whenDialogOpens<QFileDialog>([&](QFileDialog* dialog) {
        // The typed-path field is found by its object name in the widget-based dialog; the
        // assertion stops the test if no such field exists.
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(typed, nullptr);
        typed->setText(QString::fromStdString(pictures + "/"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    view.folderButton()->click();
    // The button shows the last real folder name, and the root is stored without the trailing
    // slash.
    EXPECT_EQ(view.folderButton()->text(), "Pictures");
    EXPECT_EQ(model().root(), pictures);
}

TEST_F(DuplicatesViewTest, EveryTabStopOfTheGroupsShowsTheFocus) {
    view.activateWindow();
    // Tab focus and the focus ring need an active window, so the test stops if the window is never
    // activated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    searchWithSmallThreshold();
    // TabRound::walk tabs through the whole page. The delete button must be one of its stops, and
    // no stop may be invisible, clipped or unreached.
    const TabRound::Round round = TabRound::walk(view);
    EXPECT_NE(std::find(round.stops.begin(), round.stops.end(), TabRound::describe(view.deleteButton())),
              round.stops.end());
    EXPECT_EQ(round.invisible, std::vector<std::string>{});
    EXPECT_EQ(round.clipped, std::vector<std::string>{});
    EXPECT_EQ(round.unreached, std::vector<std::string>{}) << "the list of boxes included";
}

// From the keyboard the list is one stop: Down and Up go from file to file past the captions,
// Space ticks the current file's box (as a click does, refusals included), Return shows the file,
// and Page Down, End and Home move through a list taller than the page.
TEST_F(DuplicatesViewTest, EveryBoxIsTickedAndTheListScrolledFromTheKeyboard) {
    // A 330-pixel-high page makes the list taller than its viewport, so the scrolling keys have
    // room to act.
    view.resize(883, 330);
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    searchWithSmallThreshold();
    const auto press = [this](Qt::Key key) { QTest::keyClick(view.windowHandle(), key); };
    // Tabs at most twenty times until the list has focus, since the list is a single tab stop.
    for (int i = 0; i < 20 && QApplication::focusWidget() != view.list(); ++i) press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), view.list());
    EXPECT_NE(FocusRing::shownFor(view.list()), nullptr);
    const auto current = [this]() -> std::string {
        // file returns null for a caption row; that case shows as "(no file)", so a caption that
        // becomes current fails the comparison readably.
        const FileEntry* file = rows().file(view.list()->currentIndex().row());
        return file ? file->url : std::string("(no file)");
    };

    std::vector<std::string> files, visited;
    // The expected visit order is every file of every group, in the model's order, with no
    // caption.
    for (const DuplicateGroup& group : model().groups())
        for (const FileEntry& file : group.files) files.push_back(file.url);
    visited.push_back(current());
    // Starts at 1 because the first file is already current when the list takes focus.
    for (std::size_t i = 1; i < files.size(); ++i) {
        press(Qt::Key_Down);
        visited.push_back(current());
    }
    EXPECT_EQ(visited, files) << "every file, in order, and no caption";
    press(Qt::Key_Down);
    EXPECT_EQ(current(), files.back()) << "the last file stays";

    QScrollBar* bar = view.list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "a list taller than the page";
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last file in view";
    press(Qt::Key_Home);
    EXPECT_EQ(current(), files.front());
    EXPECT_EQ(bar->value(), 0);
    press(Qt::Key_End);
    EXPECT_EQ(current(), files.back());
    EXPECT_EQ(bar->value(), bar->maximum());
    // Page Down goes to the foot of what shows, then on by a page; Page Up comes back to the top.
    press(Qt::Key_Home);
    // The first Page Down goes to the last file visible on the page, and the second scrolls on by
    // a page.
    press(Qt::Key_PageDown);
    EXPECT_NE(current(), files.front());
    press(Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    for (int i = 0; i < 4; ++i) press(Qt::Key_PageUp);
    EXPECT_EQ(current(), files.front());
    EXPECT_EQ(bar->value(), 0) << "the first caption shows again";

    // Space: the box of the file with the keyboard's ring, as a click on it.
    press(Qt::Key_Home);
    // Home then Down reaches filmCopy, the first group's second file, which is ticked by default.
    press(Qt::Key_Down);
    ASSERT_EQ(current(), filmCopy);
    ASSERT_TRUE(model().isSelected(filmCopy));
    press(Qt::Key_Space);
    EXPECT_FALSE(model().isSelected(filmCopy));
    press(Qt::Key_Space);
    EXPECT_TRUE(model().isSelected(filmCopy));
    // Up returns to film, the kept original; Space is refused there because filmCopy is ticked
    // again.
    press(Qt::Key_Up);
    press(Qt::Key_Space);
    EXPECT_FALSE(model().isSelected(film)) << "the kept copy is refused while its copies are ticked";
    // Return reveals the current file, film, through the test's revealer.
    press(Qt::Key_Return);
    EXPECT_EQ(revealed, std::vector<std::string>{film});
}

// A page whose search also tells of files it could not compare: as many as `count` holds.
struct LeftOutFilesTest : ::testing::Test, DownloadsFixture {
    // How many invented locked files the wrapped search reports before it scans; tests change it
    // between searches.
    std::size_t count = 0;
    // `count` is declared before the view, so it is initialized first; the search lambda captures
    // `this` and reads `count` on each search, not at construction.
    DuplicatesView view{new DuplicatesModel(servicesTellingOfLeftOut())};

    LeftOutFilesTest() {
        view.resize(883, 730);
        view.show();
        // Selects the 100 KB threshold once, for every test of this fixture.
        view.sizePicker()->setCurrentIndex(0);
        emit view.sizePicker()->activated(0);
    }
    DuplicatesModel::Services servicesTellingOfLeftOut() {
        DuplicatesModel::Services s = services();
        // Reports `count` invented paths as unreadable, then runs the real DuplicateFinder::scan
        // with the same arguments, so real groups and left-out lines come back from the same
        // search.
        s.search = [this](const std::string& root, std::int64_t minSize, const std::function<void(const std::string&)>& progress,
                          const SystemRoots& roots, const finders::StopCheck& stop, const DuplicateFinder::LeftOutReport& leftOut) {
            for (std::size_t i = 0; i < count; ++i)
                leftOut({home.path("Downloads/locked " + std::to_string(i) + ".mp4"), DuplicateFinder::unreadableText});
            return DuplicateFinder::scan(root, minSize, progress, roots, stop, leftOut);
        };
        return s;
    }
    // The lines as the page shows them.
    std::vector<std::string> shownLines() const {
        std::vector<std::string> out;
        // A hidden block counts as no lines, so one check covers both hidden and empty.
        if (!view.leftOutLines()->isVisible()) return out;
        for (const ElidedLabel* line : view.leftOutLines()->lines()) out.push_back(line->text().toStdString());
        return out;
    }
    void search() {
        view.searchButton()->click();
        settle();
        QApplication::processEvents();
    }
};

TEST_F(LeftOutFilesTest, TheFilesASearchCouldNotCompareAreNamedWithWhyAboveItsResults) {
    EXPECT_TRUE(shownLines().empty());
    count = 2;
    search();
    EXPECT_EQ(view.shownArea(), view.resultsArea());
    // Each line is the home-abbreviated path, then " : " and the reason text.
    const std::string why = std::string(" : ") + DuplicateFinder::unreadableText;
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"~/Downloads/locked 0.mp4" + why, "~/Downloads/locked 1.mp4" + why}));

    // Hidden with the results while the next search runs, then those of that search.
    count = 5;
    view.searchButton()->click();
    // Checked right after the click: the old lines are hidden as soon as the next search starts.
    EXPECT_TRUE(shownLines().empty());
    settle();
    QApplication::processEvents();
    // Five left-out files show as three named lines and one line counting the other two.
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"~/Downloads/locked 0.mp4" + why, "~/Downloads/locked 1.mp4" + why,
                                                      "~/Downloads/locked 2.mp4" + why,
                                                      "… et 2 autres fichiers non comparés"}));
    count = 0;
    search();
    // A search that leaves nothing out hides the block again.
    EXPECT_TRUE(shownLines().empty());
}
