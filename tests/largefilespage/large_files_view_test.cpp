#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "models/common/background.h"
#include "support/path_exists.h"
#include "support/settle.h"
#include "support/tab_round.h"
#include "support/temp_tree.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/empty_state.h"
#include "ui/components/page_header.h"
#include "ui/components/report_banner.h"
#include "ui/components/scanning_view.h"
#include "ui/pages/largefiles/file_table.h"
#include "ui/pages/largefiles/file_table_model.h"
#include "ui/pages/largefiles/large_files_view.h"
#include "ui/pages/largefiles/threshold_picker.h"
#include "ui/theme/button_label.h"

namespace {

// Runs `answer` on the confirmation once it is up, and keeps what it showed.
struct DialogSeen {
    QString title, message, action;
};
// Must be called before the click that opens the dialog: the zero-delay timer only fires once the
// dialog's modal loop is running, and that loop is the only thing processing events while the
// click blocks. An ASSERT inside the lambda only leaves the lambda, not the test.
void answerConfirmation(bool yes, DialogSeen* seen = nullptr) {
    // Captures by value, so the queued call does not depend on the caller's locals; `seen` must
    // still outlive the click.
    QTimer::singleShot(0, [yes, seen] {
        auto* dialog = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (seen) {
            // The labels are found by object name, so renaming them in the dialog makes these
            // lookups return null.
            seen->title = dialog->findChild<QLabel*>("confirmTitle")->text();
            seen->message = dialog->findChild<QLabel*>("confirmMessage")->text();
            seen->action = dialog->actionButton()->text();
        }
        (yes ? dialog->actionButton() : dialog->cancelButton())->click();
    });
}

// The three files are 3, 2 and 1 times this size, so a 1 MB threshold lists all of them and the
// default 500 MB threshold lists none. Example: big.mov has 3,030,000 bytes and small.zip has
// 1,010,000.
constexpr std::size_t overOneMB = 1'010'000;

// Shared setup for the page tests. `home` is declared before the file paths that are built from
// it, so it is constructed first. `view` is declared last, so it is destroyed before the temporary
// tree.
struct LargeFilesViewTest : ::testing::Test {
    TempTree home;
    // One entry per reveal call, so a test can tell one call with two paths from two calls with
    // one path each.
    std::vector<std::vector<std::string>> revealed;
    std::vector<std::string> pickerStarts;
    // Empty means the chooser was cancelled. A test sets it before clicking the folder button to
    // simulate picking a folder.
    std::optional<std::string> pickerAnswer;
    std::unique_ptr<LargeFilesView> view;

    std::string big = home.fileOfSize("Movies/big.mov", 3 * overOneMB);
    std::string medium = home.fileOfSize("Documents/Work/medium.pdf", 2 * overOneMB);
    std::string small = home.fileOfSize("Downloads/small.zip", overOneMB);

    void SetUp() override {
        LargeFilesView::Services services;
        // Scoping the roots to the temporary home keeps scans, the "~" folder text and the trash
        // inside the test tree.
        services.roots = SystemRoots::forHome(home.root());
        services.reveal = [this](const std::vector<std::string>& paths) { revealed.push_back(paths); };
        // Records the folder the chooser would open at, then returns whatever the test set in
        // pickerAnswer.
        services.pickFolder = [this](const std::string& start, QWidget*) {
            pickerStarts.push_back(start);
            return pickerAnswer;
        };
        view = std::make_unique<LargeFilesView>(services);
        // A fixed size keeps column widths and the tab-round clipping checks the same on every
        // run.
        view->resize(883, 730);
        view->show();
    }

    // Scans the home folder at 1 MB, so the three files above are found.
    void scanAtOneMB() {
        view->model().setMinSizeMB(1);
        // The click only starts the scan; settle() waits until it finishes and its results reach
        // the view.
        view->scanButton()->click();
        settle();
        ASSERT_EQ(view->model().files().size(), 3u);
    }

    // Selects whole rows through the table's selection model, as a user would. The page copies
    // this selection into the model, and it replaces any earlier selection.
    void selectRows(std::initializer_list<int> rows) {
        FileTable* table = view->table();
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->rows()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QString cell(int row, int column) const {
        // Reads the displayed text through the table's own row model, so it checks what the user
        // sees rather than the raw file entries.
        return view->table()->rows()->index(row, column).data().toString();
    }
};

TEST_F(LargeFilesViewTest, BeforeAnyScanAsksForAFolderAndShowsNoTable) {
    EXPECT_EQ(view->header()->title(), "Gros fichiers");
    EXPECT_EQ(view->header()->subtitle(), "Repérez ce qui occupe le plus de place.");
    EXPECT_EQ(view->shownMainArea(), view->emptyState());
    EXPECT_EQ(view->emptyState()->icon(), "doc.zipper");
    EXPECT_EQ(view->emptyState()->title(), "Choisissez un dossier");
    EXPECT_EQ(view->emptyState()->message(), "Par défaut, tout votre dossier personnel est analysé (hors Bibliothèque).");
    EXPECT_FALSE(view->banner()->isVisible());
    // The button shows only the last path component of the scan root, not the full path.
    EXPECT_EQ(view->folderButton()->text(), QString::fromStdString(std::filesystem::path(home.root()).filename().string()));
    EXPECT_EQ(ButtonLabel::symbol(view->folderButton()), "folder");
    EXPECT_EQ(view->thresholdPicker()->currentText(), "> 500 Mo");
    EXPECT_EQ(view->scanButton()->text(), "Analyser");
    EXPECT_TRUE(view->scanButton()->isEnabled());
}

// A folder typed with a trailing "/" in the chooser the page opens is that folder: the button
// names it, and the files found under it are listed in it.
TEST(LargeFilesViewChooser, AFolderTypedWithATrailingSlashIsNamedOnTheButton) {
    TempTree home;
    const std::string movie = home.fileOfSize("Movies/big.mov", 2 * overOneMB);
    LargeFilesView::Services services;
    services.roots = SystemRoots::forHome(home.root());
    LargeFilesView view(services);
    view.resize(883, 730);
    view.show();
    // Queued before the click at the end of this block, so it runs inside the dialog's modal loop
    // once the dialog is active.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(typed, nullptr);
        typed->setText(QString::fromStdString(home.root() + "/Movies/"));
        // Accepted through invokeMethod, as if the user pressed the dialog's accept button, with
        // the typed path ending in "/".
        QMetaObject::invokeMethod(dialog, "accept");
    });
    view.folderButton()->click();
    EXPECT_EQ(view.folderButton()->text(), "Movies");
    view.model().setMinSizeMB(1);
    view.scanButton()->click();
    settle();
    ASSERT_EQ(view.model().files().size(), 1u);
    EXPECT_EQ(view.model().files()[0].url, movie);
}

// Each entry's data is its threshold in MB, and the picker and the model stay in step in both
// directions.
TEST_F(LargeFilesViewTest, ThresholdPickerOffersFourThresholdsAndChangingOneStartsNothing) {
    ThresholdPicker* picker = view->thresholdPicker();
    const std::vector<std::pair<QString, int>> expected = {
        {"> 100 Mo", 100}, {"> 500 Mo", 500}, {"> 1 Go", 1000}, {"> 5 Go", 5000}};
    ASSERT_EQ(picker->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(picker->itemText(i), expected[std::size_t(i)].first);
        EXPECT_EQ(picker->itemData(i).toInt(), expected[std::size_t(i)].second);
    }
    EXPECT_EQ(picker->width(), 110);

    picker->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, which is what the page reacts to, so the test
    // emits it as a user choice would.
    emit picker->activated(2);
    EXPECT_EQ(view->model().minSizeMB(), 1000);
    EXPECT_FALSE(view->model().scanning());

    // Checks the other direction: a change made in the model updates the picker's shown text.
    view->model().setMinSizeMB(100);
    EXPECT_EQ(picker->currentText(), "> 100 Mo");
}

TEST_F(LargeFilesViewTest, FolderButtonOpensTheChooserAtTheFolderAndKeepsItWhenCancelled) {
    // Creates the folder so it can be offered as the picked answer later in the test.
    const std::string docs = home.dir("Documents");
    // pickerAnswer is still empty here, so this first click is a cancel: the chooser opens at the
    // current root and the root stays as it was.
    view->folderButton()->click();
    EXPECT_EQ(pickerStarts, std::vector<std::string>{home.root()});
    EXPECT_EQ(view->model().root(), home.root());

    pickerAnswer = docs;
    view->folderButton()->click();
    EXPECT_EQ(view->model().root(), docs);
    EXPECT_EQ(view->folderButton()->text(), "Documents");
    EXPECT_FALSE(view->model().scanning()) << "choosing a folder starts nothing";
}

// The checks before settle() see the page just after the click, while the scan is still running.
TEST_F(LargeFilesViewTest, ScanShowsTheRunningCountThenTheTableAndBottomBar) {
    view->model().setMinSizeMB(1);
    view->scanButton()->click();
    EXPECT_EQ(view->shownMainArea(), view->scanningView());
    // The count starts at zero at once, before the scan has looked at any file.
    EXPECT_EQ(view->scanningView()->message(), "0 fichiers examinés…");
    EXPECT_FALSE(view->scanButton()->isEnabled());
    settle();

    EXPECT_TRUE(view->scanButton()->isEnabled());
    EXPECT_EQ(view->shownMainArea(), view->resultsArea());
    EXPECT_EQ(view->table()->rows()->rowCount(), 3);
    // With no selection, the summary shows the count of listed files and a zero-size selection.
    EXPECT_EQ(view->summaryLabel()->text(), "3 fichiers · sélection Zéro Ko");
    EXPECT_FALSE(view->revealButton()->isEnabled());
    EXPECT_FALSE(view->trashButton()->isEnabled());
    EXPECT_EQ(view->revealButton()->text(), "Afficher dans le Finder");
    EXPECT_EQ(view->trashButton()->text(), "Mettre à la Corbeille");
}

TEST_F(LargeFilesViewTest, ScanFindingNothingSaysSo) {
    // The default threshold is 500 MB, as the first test shows.
    view->scanButton()->click();  // 500 MB: none of the files is that large
    settle();
    EXPECT_EQ(view->shownMainArea(), view->emptyState());
    EXPECT_EQ(view->emptyState()->title(), "Aucun gros fichier trouvé");
    EXPECT_EQ(view->emptyState()->message(), "Essayez un seuil plus bas ou un autre dossier.");
}

// Rows follow the order of the model's files(): big, medium, small. Sorting is disabled on the
// table, so the table never reorders them itself.
TEST_F(LargeFilesViewTest, TableShowsNameFolderDateAndSizeInListOrder) {
    scanAtOneMB();
    const FileEntry& first = view->model().files()[0];
    EXPECT_EQ(cell(0, FileTableModel::Name), "big.mov");
    // Folders are shown relative to the home folder with "~".
    EXPECT_EQ(cell(0, FileTableModel::Folder), "~/Movies");
    EXPECT_EQ(cell(1, FileTableModel::Folder), "~/Documents/Work");
    // Date and size cells are compared with the same formatters the page uses, so the tests do not
    // depend on the locale or the clock.
    EXPECT_EQ(cell(0, FileTableModel::Modified), QString::fromStdString(Fmt::date(first.modified)));
    EXPECT_EQ(cell(0, FileTableModel::Size), QString::fromStdString(Fmt::bytes(first.size)));
    EXPECT_EQ(cell(2, FileTableModel::Name), "small.zip");

    QAbstractItemModel* rows = view->table()->model();
    const QStringList titles = {"Nom", "Dossier", "Modifié le", "Taille"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(rows->headerData(column, Qt::Horizontal).toString(), titles[column]);
    EXPECT_FALSE(view->table()->isSortingEnabled());
    EXPECT_EQ(view->table()->header()->sectionSize(FileTableModel::Modified), 110);
    EXPECT_EQ(view->table()->header()->sectionSize(FileTableModel::Size), 90);
}

// Selection flows both ways: selecting rows fills the model's set of paths, and clearing that set
// in the model clears the rows in the table.
TEST_F(LargeFilesViewTest, SelectingRowsSelectsTheirFilesAndEnablesTheActions) {
    scanAtOneMB();
    selectRows({1});
    EXPECT_EQ(view->model().selection(), std::set<std::string>{medium});
    EXPECT_EQ(view->summaryLabel()->text(),
              "3 fichiers · sélection " + QString::fromStdString(Fmt::bytes(view->model().files()[1].size)));
    EXPECT_TRUE(view->revealButton()->isEnabled());
    EXPECT_TRUE(view->trashButton()->isEnabled());

    // An empty model selection must also disable the action buttons.
    view->model().setSelection({});
    EXPECT_TRUE(view->table()->selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(view->trashButton()->isEnabled());
}

// Movies holds only big.mov, so the scan lists one file, and the summary still writes "fichiers".
TEST_F(LargeFilesViewTest, SummaryKeepsThePluralForASingleFile) {
    view->model().setRoot(home.path("Movies"));
    view->model().setMinSizeMB(1);
    view->scanButton()->click();
    settle();
    selectRows({0});
    EXPECT_EQ(view->summaryLabel()->text(),
              "1 fichiers · sélection " + QString::fromStdString(Fmt::bytes(view->model().files()[0].size)));
}

// Rows are picked as 2 then 0, but the paths arrive in table order, big then small, in a single
// reveal call.
TEST_F(LargeFilesViewTest, RevealButtonShowsTheSelectedFilesInOneCallInTableOrder) {
    scanAtOneMB();
    selectRows({2, 0});
    view->revealButton()->click();
    EXPECT_EQ(revealed, (std::vector<std::vector<std::string>>{{big, small}}));
}

// Sends the full press, release and double-click sequence that a real double click produces, since
// the table only sees a double click after a press and release. Row 1 holds medium.pdf.
TEST_F(LargeFilesViewTest, DoubleClickRevealsTheRow) {
    scanAtOneMB();
    FileTable* table = view->table();
    const QPoint at = table->visualRect(table->rows()->index(1, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, table->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(table->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, table->viewport()->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(table->viewport(), &release);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, table->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(table->viewport(), &twice);
    EXPECT_EQ(revealed, (std::vector<std::vector<std::string>>{{medium}}));
}

// A context menu acts only on the clicked row when that row lies outside the selection. It acts on
// the whole selection when the row is part of it.
TEST_F(LargeFilesViewTest, ContextMenuActsOnTheRowsItWasOpenedOn) {
    scanAtOneMB();
    FileTable* table = view->table();
    selectRows({0, 1});

    // A right click on a row outside the selection leaves the selection as it is.
    const QPoint at = table->visualRect(table->rows()->index(2, 0)).center();
    // Only a press is sent; the menu is then opened directly with openMenuFor below.
    QMouseEvent press(QEvent::MouseButtonPress, at, table->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton, {});
    QApplication::sendEvent(table->viewport(), &press);
    EXPECT_EQ(view->model().selection(), (std::set<std::string>{big, medium}));

    struct Case { int row; std::vector<std::string> targets; };
    // Row 2 lies outside the {big, medium} selection, so it targets small alone. Row 1 lies inside
    // it, so it targets both selected files.
    for (const Case& c : {Case{2, {small}}, Case{1, {big, medium}}}) {
        revealed.clear();
        QString item;
        // The menu runs its own event loop, so the action is triggered from a queued call. The
        // menu must offer exactly one item.
        QTimer::singleShot(0, [&item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->actions().size(), 1);
            item = menu->actions().first()->text();
            menu->actions().first()->trigger();
            // Closing the menu ends its loop, so openMenuFor returns and the checks below can run.
            menu->close();
        });
        table->openMenuFor(c.row, table->mapToGlobal(at));
        EXPECT_EQ(item, "Afficher dans le Finder");
        EXPECT_EQ(revealed, std::vector<std::vector<std::string>>{c.targets}) << c.row;
    }
}

// Sizes are summed once per underlying file, so hard links to the same file are not counted twice.
// small.zip's second name sits in a hidden folder that the scan does not list. shared.bin and
// shared-again.bin are both listed and share one file.
TEST_F(LargeFilesViewTest, TheSelectionAndTheConfirmationTellWhatTheSelectedFilesTake) {
    // small.zip has a second name the search does not list; shared.bin has two that it lists.
    home.dir(".kept");
    ASSERT_EQ(::link(small.c_str(), home.path(".kept/small.zip").c_str()), 0);
    const std::string shared = home.fileOfSize("Music/shared.bin", 4 * overOneMB);
    const std::string sharedAgain = home.path("Music/shared-again.bin");
    ASSERT_EQ(::link(shared.c_str(), sharedAgain.c_str()), 0);
    view->model().setMinSizeMB(1);
    view->scanButton()->click();
    settle();
    // Five entries: the three base files plus both names of shared.bin; the copy in .kept is not
    // listed.
    ASSERT_EQ(view->model().files().size(), 5u);
    // Returns 0 after recording a failure, so a missing entry fails the test without stopping the
    // table of cases from being built.
    const auto sizeOf = [this](const std::string& url) {
        for (const FileEntry& entry : view->model().files())
            if (entry.url == url) return entry.size;
        ADD_FAILURE() << url << " not listed";
        return std::int64_t(0);
    };

    struct Case {
        const char* what;
        std::vector<std::string> selected;
        std::int64_t bytes;
    };
    const Case cases[] = {
        {"files of their own", {big, medium}, sizeOf(big) + sizeOf(medium)},
        {"a file with another name outside the selection", {small}, sizeOf(small)},
        {"two names of one file, counted once", {shared, sharedAgain}, sizeOf(shared)},
        {"all of them", {big, small, shared, sharedAgain}, sizeOf(big) + sizeOf(small) + sizeOf(shared)},
    };
    for (const Case& c : cases) {
        FileTable* table = view->table();
        table->clearSelection();
        // Selection is done by path, because after this scan the row of a file is not known in
        // advance.
        for (const std::string& url : c.selected)
            for (int row = 0; row < table->rows()->rowCount(); ++row)
                if (view->model().files()[std::size_t(row)].url == url)
                    table->selectionModel()->select(table->rows()->index(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(view->model().selection().size(), c.selected.size()) << c.what;
        const QString amount = QString::fromStdString(Fmt::bytes(c.bytes));
        EXPECT_EQ(view->summaryLabel()->text().toStdString(), ("5 fichiers · sélection " + amount).toStdString())
            << c.what;

        DialogSeen seen;
        // Each case cancels the dialog, so no file moves and the next case starts from the same
        // five files.
        answerConfirmation(false, &seen);
        view->trashButton()->click();
        EXPECT_EQ(seen.message.toStdString(), (amount + " seront déplacés dans la Corbeille. Vous pourrez les "
                                                        "récupérer tant qu'elle n'est pas vidée.").toStdString())
            << c.what;
    }
}

TEST_F(LargeFilesViewTest, CancellingTheConfirmationMovesNothing) {
    scanAtOneMB();
    selectRows({0, 2});
    DialogSeen seen;
    answerConfirmation(false, &seen);
    view->trashButton()->click();

    // Rows 0 and 2 are big and small, the files whose sizes the dialog must add up.
    const qint64 size = view->model().files()[0].size + view->model().files()[2].size;
    EXPECT_EQ(seen.title, "Mettre 2 fichier(s) à la Corbeille ?");
    EXPECT_EQ(seen.message, QString::fromStdString(Fmt::bytes(size)) +
                                " seront déplacés dans la Corbeille. Vous pourrez les récupérer tant qu'elle n'est pas vidée.");
    EXPECT_EQ(seen.action, "Mettre à la Corbeille");
    // Cancelling leaves the files on disk, the selection in place and no report shown.
    EXPECT_TRUE(exists(big));
    EXPECT_TRUE(exists(small));
    EXPECT_EQ(view->model().selection().size(), 2u);
    EXPECT_FALSE(view->banner()->isVisible());
}

// After a confirmed move the moved row disappears, the selection empties and the banner shows the
// model's report. The banner stays until a new scan starts.
TEST_F(LargeFilesViewTest, ConfirmingMovesTheSelectionAndReportsInTheBannerUntilTheNextScan) {
    scanAtOneMB();
    selectRows({1});
    DialogSeen seen;
    answerConfirmation(true, &seen);
    view->trashButton()->click();

    EXPECT_EQ(seen.title, "Mettre 1 fichier(s) à la Corbeille ?");
    EXPECT_FALSE(exists(medium));
    // The scope was built from the temporary home, so the trash is the one under its .local/share
    // folder.
    EXPECT_TRUE(exists(home.path(".local/share/Trash/files/medium.pdf")));
    EXPECT_TRUE(view->banner()->isVisible());
    ASSERT_TRUE(view->model().report().has_value());
    EXPECT_EQ(view->banner()->text(), QString::fromStdString(view->model().report()->summary()));
    EXPECT_EQ(view->table()->rows()->rowCount(), 2);
    EXPECT_TRUE(view->model().selection().empty());
    EXPECT_EQ(view->summaryLabel()->text(), "2 fichiers · sélection Zéro Ko");

    view->scanButton()->click();
    // The banner hides as soon as the new scan starts, before it finishes; settle() then lets the
    // scan finish before the test ends.
    EXPECT_FALSE(view->banner()->isVisible());
    settle();
}

// Once every listed file is moved, the page shows the same empty state as a scan that found
// nothing, and the banner stays visible above it.
TEST_F(LargeFilesViewTest, MovingEveryFileLeavesTheNothingFoundStateUnderTheBanner) {
    scanAtOneMB();
    selectRows({0, 1, 2});
    answerConfirmation(true);
    view->trashButton()->click();
    EXPECT_EQ(view->shownMainArea(), view->emptyState());
    EXPECT_EQ(view->emptyState()->title(), "Aucun gros fichier trouvé");
    EXPECT_TRUE(view->banner()->isVisible());
}

} // namespace

// The window must be active for focus to move, so the test waits for that before walking the tab
// order. The walk runs twice, without and then with a selected row, and each time the table must
// be a stop and no stop may be hidden, clipped or unreachable.
TEST_F(LargeFilesViewTest, EveryTabStopShowsTheFocusWithTheTableShown) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    scanAtOneMB();
    for (const bool withSelection : {false, true}) {
        SCOPED_TRACE(withSelection ? "a row selected" : "nothing selected");
        if (withSelection) selectRows({1});
        const TabRound::Round round = TabRound::walk(*view);
        EXPECT_NE(std::find(round.stops.begin(), round.stops.end(), TabRound::describe(view->table())), round.stops.end());
        EXPECT_EQ(round.invisible, std::vector<std::string>{});
        EXPECT_EQ(round.clipped, std::vector<std::string>{});
        EXPECT_EQ(round.unreached, std::vector<std::string>{});
    }
}
