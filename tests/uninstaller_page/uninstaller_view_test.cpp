/*
 * Drives the uninstaller page through its widgets as a user would, against the sample application
 * tree the fixture inherits, and checks both the page's model and what its panes show. Helpers
 * type keys into fields, pick list rows through the selection model, and read back row names,
 * leftover paths and totals. Listing, leftover searches and measuring are over only after settle,
 * so most tests show or pick, settle, then check, and checks made before settling see the waiting
 * state. Revealing in the file manager is replaced by a recorder, so tests see which paths would
 * be shown.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "apps/sample_apps.h"
#include "core/apps/app_inventory.h"
#include "core/apps/uninstall.h"
#include "core/files/fmt.h"
#include "core/files/fs.h"
#include "models/common/background.h"
#include "support/dialog_keys.h"
#include "support/path_exists.h"
#include "support/settle.h"
#include "support/tab_round.h"
#include "ui/components/elided_label.h"
#include "ui/components/empty_state.h"
#include "ui/components/page_header.h"
#include "ui/components/report_banner.h"
#include "ui/components/scanning_view.h"
#include "ui/components/tabular_text.h"
#include "ui/components/toggle_switch.h"
#include "ui/pages/uninstaller/app_detail_pane.h"
#include "ui/pages/uninstaller/app_heading.h"
#include "ui/pages/uninstaller/app_list_model.h"
#include "ui/pages/uninstaller/app_list_pane.h"
#include "ui/pages/uninstaller/leftover_list.h"
#include "ui/pages/uninstaller/leftover_row.h"
#include "ui/pages/uninstaller/symbol_button.h"
#include "ui/pages/uninstaller/uninstaller_view.h"
#include "ui/theme/button_label.h"

using namespace UninstallerPage;

namespace {

// Types `text` into `field` as the user would, key by key.
void type(QWidget* field, const QString& text) {
    for (QChar character : text) {
        // The event carries only text and no key code, so the field inserts the character as typed
        // input and reports the edit as a user edit.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
    }
}

void clearField(QLineEdit* field) {
    field->selectAll();
    // With the whole text selected, one Backspace empties the field in a single edit, so the
    // search changes once, straight to empty.
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(field, &erase);
}

// Inherits the sample tree and its paths (mac, photo, chess, calc and the leftover paths) from
// SampleApps; each test builds its own page on it.
struct UninstallerViewTest : ::testing::Test, SampleApps {
    std::vector<std::string> reveals;

    UninstallerView::Services services() {
        UninstallerView::Services s;
        // Points the model at the sample tree's roots, so listings and leftover searches stay
        // inside it.
        s.model.roots = mac.roots;
        // Records each path instead of opening the file manager; tests compare this list to see
        // what would have been revealed.
        s.reveal = [this](const std::string& path) { reveals.push_back(path); };
        return s;
    }

    // The page as the main window shows it, with its list read and sized.
    std::unique_ptr<UninstallerView> shownPage() {
        auto page = std::make_unique<UninstallerView>(services());
        // Sizes the page before showing it, so its panes lay out as they would in the window.
        page->resize(883, 730);
        page->show();
        // Showing starts the listing; after settle the rows are filled, as the showing test
        // checks.
        settle();
        return page;
    }

    static QStringList rowNames(UninstallerView& page) {
        QStringList names;
        AppListModel* rows = page.listPane()->rows();
        for (int row = 0; row < rows->rowCount(); ++row) names << rows->index(row).data().toString();
        return names;
    }

    // Picks the row of `url` in the list as the user would.
    static void pick(UninstallerView& page, const std::string& url) {
        // Looks the path up in the list as currently filtered, so a row hidden by the search
        // cannot be picked.
        const std::optional<int> row = page.listPane()->rows()->rowOf(url);
        // An ASSERT inside this helper returns only from the helper; the calling test goes on,
        // with the failure recorded.
        ASSERT_TRUE(row) << url;
        QListView* list = page.listPane()->list();
        // Setting the current index with ClearAndSelect changes the selection the way a click
        // does, and the page reacts to that change.
        list->selectionModel()->setCurrentIndex(list->model()->index(*row, 0), QItemSelectionModel::ClearAndSelect);
    }

    static std::vector<std::string> shownPaths(UninstallerView& page) {
        std::vector<std::string> paths;
        for (LeftoverRow* row : page.detailPane()->leftoverList()->rows())
            paths.push_back(row->pathLabel()->text().toStdString());
        return paths;
    }

    static LeftoverRow* rowOf(UninstallerView& page, const std::string& url) {
        for (LeftoverRow* row : page.detailPane()->leftoverList()->rows())
            if (row->url() == url) return row;
        // ADD_FAILURE is used because fatal ASSERTs need a void function; callers get nullptr and
        // the test is already marked failed.
        ADD_FAILURE() << "no row for " << url;
        return nullptr;
    }

    // Builds the text the total label is expected to show for a byte count.
    static QString total(std::int64_t bytes) { return QStringLiteral("Total : ") + QString::fromStdString(Fmt::bytes(bytes)); }
};

TEST_F(UninstallerViewTest, HeaderOffersARefresh) {
    UninstallerView page(services());
    EXPECT_EQ(page.header()->title(), "Désinstalleur");
    EXPECT_EQ(page.header()->subtitle(), "Supprimez une appli et tous ses fichiers résiduels.");
    EXPECT_EQ(page.refreshButton()->text(), "Actualiser");
    EXPECT_EQ(ButtonLabel::symbol(page.refreshButton()), "arrow.clockwise");
}

// Before show nothing loads. The first show lists the applications, a second show with rows
// already present does not, and only Actualiser lists them again.
TEST_F(UninstallerViewTest, ShowingThePageListsTheApplicationsOnlyWhenItHasNone) {
    UninstallerView page(services());
    EXPECT_FALSE(page.model().loading());
    page.show();
    EXPECT_TRUE(page.model().loading());
    EXPECT_TRUE(page.listPane()->showsScanning());
    EXPECT_EQ(page.listPane()->scanningView()->message(), "Liste des applis…");
    settle();
    EXPECT_FALSE(page.listPane()->showsScanning());
    EXPECT_EQ(rowNames(page), (QStringList{"Calculator", "Chess", "Photo Booth"}));

    page.hide();
    page.show();
    // Hiding and showing again with applications already listed starts no new listing.
    EXPECT_FALSE(page.model().loading());

    page.refreshButton()->click();
    EXPECT_TRUE(page.model().loading());
    settle();
    EXPECT_EQ(rowNames(page), (QStringList{"Calculator", "Chess", "Photo Booth"}));
}

TEST_F(UninstallerViewTest, RefreshKeepsTheSelectionTheLeftoversAndTheReport) {
    // A Trash whose "files" is no folder: nothing moves, so the application stays selected with a report.
    mac.tree.file(mac.roots.trashFiles().substr(mac.tree.root().size() + 1));
    UninstallerView page(services());
    page.show();
    settle();
    pick(page, photo);
    settle();
    page.detailPane()->uninstallButton()->click();
    page.confirmation()->actionButton()->click();
    ASSERT_TRUE(exists(photo));
    ASSERT_TRUE(page.model().report());
    // Copies the leftovers now so the check after refreshing compares against the list before it.
    const std::vector<Leftover> leftovers = page.model().leftovers();

    page.refreshButton()->click();
    settle();
    ASSERT_TRUE(page.model().selected());
    EXPECT_EQ(page.model().selected()->url, photo);
    EXPECT_EQ(page.model().leftovers(), leftovers);
    EXPECT_FALSE(page.reportBanner()->isHidden());
    const QModelIndexList selected = page.listPane()->list()->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), "Photo Booth");
}

TEST_F(UninstallerViewTest, SearchFieldFiltersTheListWhateverTheCase) {
    auto page = shownPage();
    QLineEdit* field = page->listPane()->searchField();
    EXPECT_EQ(field->placeholderText(), "Rechercher une appli");

    // The search keeps the text as typed in capitals, yet "Photo Booth" still matches, so matching
    // ignores case.
    type(field, "PHOTO");
    EXPECT_EQ(page->model().search(), "PHOTO");
    EXPECT_EQ(rowNames(*page), QStringList{"Photo Booth"});

    clearField(field);
    EXPECT_EQ(page->model().search(), "");
    EXPECT_EQ(rowNames(*page), (QStringList{"Calculator", "Chess", "Photo Booth"}));
}

TEST_F(UninstallerViewTest, PickingARowSelectsTheApplicationOfTheWholeList) {
    auto page = shownPage();
    type(page->listPane()->searchField(), "ch");
    pick(*page, chess);
    ASSERT_TRUE(page->model().selected());
    // The filtered list shows Chess at row 0, but the selection is the model's whole-list entry at
    // index 1, after Calculator.
    EXPECT_EQ(*page->model().selected(), page->model().apps().at(1));

    // A search that matches nothing empties the list but keeps the detail.
    type(page->listPane()->searchField(), "zzz");
    EXPECT_EQ(page->listPane()->rows()->rowCount(), 0);
    ASSERT_TRUE(page->model().selected());
    EXPECT_EQ(page->model().selected()->url, chess);
    EXPECT_FALSE(page->detailPane()->showsPlaceholder());

    // Clearing the search shows the selection again, without picking the application anew.
    settle();
    clearField(page->listPane()->searchField());
    // Clearing the search reselects the Chess row; no new leftover search starts, so Chess is not
    // picked again.
    EXPECT_FALSE(page->model().loadingLeftovers());
    const QModelIndexList selected = page->listPane()->list()->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), "Chess");
    EXPECT_EQ(page->model().selected()->url, chess);

    // An emptied selection selects no application.
    page->listPane()->list()->selectionModel()->clearSelection();
    EXPECT_FALSE(page->model().selected());
    EXPECT_TRUE(page->detailPane()->showsPlaceholder());
}

TEST_F(UninstallerViewTest, NothingSelectedShowsThePlaceholder) {
    auto page = shownPage();
    AppDetailPane* detail = page->detailPane();
    EXPECT_TRUE(detail->showsPlaceholder());
    EXPECT_EQ(detail->placeholder()->icon(), "trash.square");
    EXPECT_EQ(detail->placeholder()->title(), "Choisissez une appli");
    EXPECT_EQ(detail->placeholder()->message(), "Les applis Apple sont masquées : elles font partie du système.");
}

TEST_F(UninstallerViewTest, DetailShowsTheApplicationThenItsLeftovers) {
    auto page = shownPage();
    AppDetailPane* detail = page->detailPane();
    pick(*page, photo);

    // While the leftovers are searched, the heading shows and the button waits.
    EXPECT_FALSE(detail->showsPlaceholder());
    EXPECT_TRUE(detail->showsScanning());
    EXPECT_EQ(detail->scanningView()->message(), "Recherche des fichiers résiduels…");
    EXPECT_EQ(detail->heading()->name(), "Photo Booth");
    EXPECT_EQ(detail->heading()->identifier(), "com.example.photobooth");
    EXPECT_FALSE(detail->uninstallButton()->isEnabled());
    EXPECT_EQ(detail->uninstallButton()->text(), "Désinstaller");

    settle();
    EXPECT_FALSE(detail->showsScanning());
    EXPECT_TRUE(detail->uninstallButton()->isEnabled());
    LeftoverList* list = detail->leftoverList();
    EXPECT_EQ(list->bundlePath()->text().toStdString(), photo);
    // The count in the title matches the two leftovers found for Photo Booth.
    EXPECT_EQ(list->sectionTitle()->text(), "Fichiers résiduels (2)");
    EXPECT_TRUE(list->noLeftoversText()->isHidden());
    // Paths under the home folder start with "~"; the largest comes first.
    EXPECT_EQ(shownPaths(*page), (std::vector<std::string>{"~/Library/Caches/com.example.photobooth",
                                                           "~/Library/Preferences/com.example.photobooth.plist"}));
    // Every leftover found starts switched on, so by default each one is included in the
    // uninstall.
    for (LeftoverRow* row : list->rows()) EXPECT_TRUE(row->selectionSwitch()->isChecked());
    EXPECT_EQ(rowOf(*page, photoCache)->sizeLabel()->text(),
              QString::fromStdString(Fmt::bytes(page->model().leftovers().at(0).size)));
    // The total starts as the model's totalToRemove, with every leftover selected.
    EXPECT_EQ(detail->totalLabel()->text(), total(page->model().totalToRemove()));
    EXPECT_EQ(list->bundleSize()->text(), QString::fromStdString(Fmt::bytes(page->model().selected()->size)));
}

TEST_F(UninstallerViewTest, AnApplicationWithoutIdentifierOrLeftovers) {
    auto page = shownPage();
    pick(*page, calc);
    settle();
    AppDetailPane* detail = page->detailPane();
    EXPECT_EQ(detail->heading()->identifier(), "Identifiant inconnu");
    // With no leftovers the count reads 0, the empty message shows and no rows are built.
    EXPECT_EQ(detail->leftoverList()->sectionTitle()->text(), "Fichiers résiduels (0)");
    EXPECT_FALSE(detail->leftoverList()->noLeftoversText()->isHidden());
    EXPECT_EQ(detail->leftoverList()->noLeftoversText()->text(), "Aucun fichier résiduel trouvé.");
    EXPECT_TRUE(detail->leftoverList()->rows().empty());
}

TEST_F(UninstallerViewTest, UntilTheBundleIsMeasuredItsSizeAndTheTotalShowTheListsPlaceholder) {
    UninstallerView page(services());
    // Selects through the model without showing the page, so no listing has run and the bundle is
    // still unmeasured.
    page.model().select(AppInventory::appAt(photo));
    settle();
    LeftoverList* list = page.detailPane()->leftoverList();
    QLabel* totalLabel = page.detailPane()->totalLabel();
    ASSERT_EQ(page.model().selected()->size, 0) << "not measured yet";
    ASSERT_EQ(page.model().leftovers().size(), 2u);
    // As the row of the list does: an unknown size is never shown as zero.
    EXPECT_EQ(list->bundleSize()->text(), AppListModel::sizeText(*page.model().selected()));
    EXPECT_EQ(list->bundleSize()->text(), "…");
    // One unknown part makes the whole total unknown, shown as the same ellipsis the list uses.
    EXPECT_EQ(totalLabel->text(), "Total : …");
    // Switching the cache off leaves the bundle unmeasured, so the total stays unknown.
    page.model().setLeftoverSelected(photoCache, false);
    EXPECT_EQ(totalLabel->text(), "Total : …") << "still unknown with fewer leftovers";

    // Once the sizes arrive, both are figures.
    page.model().load();
    settle();
    const std::int64_t bundle = page.model().selected()->size;
    ASSERT_GT(bundle, 0);
    EXPECT_EQ(list->bundleSize()->text(), QString::fromStdString(Fmt::bytes(bundle)));
    // The cache stays switched off, so the total is the bundle plus only the second leftover.
    EXPECT_EQ(totalLabel->text(), total(bundle + page.model().leftovers().at(1).size));
}

TEST_F(UninstallerViewTest, ABundleThatMeasuresZeroShowsItsSizeAndTheTotalOfItsLeftovers) {
    // Unreadable, or a mount point: measured all the same, so the figures stop waiting.
    UninstallerView::Services s = services();
    // Reports 0 bytes for the Photo Booth bundle alone and measures every other path normally.
    s.model.sizer = [this](const std::string& path) { return path == photo ? std::int64_t(0) : FS::size(path); };
    UninstallerView page(s);
    page.resize(883, 730);
    page.show();
    settle();
    pick(page, photo);
    settle();
    ASSERT_EQ(page.model().leftovers().size(), 2u);
    const std::int64_t leftovers = page.model().leftovers().at(0).size + page.model().leftovers().at(1).size;
    ASSERT_GT(leftovers, 0);

    const QString zero = QString::fromStdString(Fmt::bytes(0));
    // A size of 0 that was measured shows as a figure in the list row, not as the ellipsis.
    EXPECT_EQ(page.listPane()->rows()->index(*page.listPane()->rows()->rowOf(photo)).data(AppListModel::SizeTextRole).toString(),
              zero);
    EXPECT_EQ(page.detailPane()->leftoverList()->bundleSize()->text(), zero);
    // The bundle adds 0 bytes, so the total is the sum of the two leftovers.
    EXPECT_EQ(page.detailPane()->totalLabel()->text(), total(leftovers));
}

TEST_F(UninstallerViewTest, ASwitchTakesItsLeftoverOutOfTheTotal) {
    auto page = shownPage();
    pick(*page, photo);
    settle();
    LeftoverRow* cache = rowOf(*page, photoCache);
    const std::int64_t before = page->model().totalToRemove();

    cache->selectionSwitch()->click();
    EXPECT_FALSE(page->model().leftovers().at(0).selected);
    // Switching the cache off lowers the total by the cache's size, since every leftover started
    // switched on.
    EXPECT_EQ(page->model().totalToRemove(), before - page->model().leftovers().at(0).size);
    EXPECT_EQ(page->detailPane()->totalLabel()->text(), total(page->model().totalToRemove()));
    // The row stays the same widget, now switched off.
    EXPECT_EQ(rowOf(*page, photoCache), cache);
    EXPECT_FALSE(cache->selectionSwitch()->isChecked());

    cache->selectionSwitch()->click();
    // Switching it back on restores the total exactly.
    EXPECT_EQ(page->model().totalToRemove(), before);
}

TEST_F(UninstallerViewTest, TheRevealButtonShowsTheFullPath) {
    auto page = shownPage();
    pick(*page, photo);
    settle();
    EXPECT_EQ(rowOf(*page, photoPrefs)->revealButton()->toolTip(), "Afficher dans le Finder");
    rowOf(*page, photoPrefs)->revealButton()->click();
    // Reveal goes only through the service, with the full path rather than the "~" form shown in
    // the row; the file stays in place.
    EXPECT_EQ(reveals, std::vector<std::string>{photoPrefs});
    EXPECT_TRUE(exists(photoPrefs));
}

TEST_F(UninstallerViewTest, UninstallingAsksFirstAndCancellingChangesNothing) {
    auto page = shownPage();
    pick(*page, photo);
    settle();
    // No dialog exists until Désinstaller is clicked, and cancelling removes it again.
    EXPECT_EQ(page->confirmation(), nullptr);

    page->detailPane()->uninstallButton()->click();
    ConfirmDialog* dialog = page->confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Désinstaller Photo Booth ?");
    EXPECT_EQ(dialog->findChild<QLabel*>("confirmMessage")->text(),
              "L'appli sera quittée, puis elle et ses fichiers résiduels sélectionnés iront dans la Corbeille.");
    EXPECT_EQ(dialog->actionButton()->text(), "Désinstaller");

    dialog->cancelButton()->click();
    EXPECT_EQ(page->confirmation(), nullptr);
    EXPECT_TRUE(exists(photo));
    EXPECT_TRUE(exists(photoCache));
    // Cancelling produces no report, so nothing was attempted.
    EXPECT_FALSE(page->model().report());
}

TEST_F(UninstallerViewTest, ConfirmingMovesEverythingAndReports) {
    auto page = shownPage();
    pick(*page, photo);
    settle();
    EXPECT_TRUE(page->reportBanner()->isHidden());

    page->detailPane()->uninstallButton()->click();
    page->confirmation()->actionButton()->click();

    EXPECT_EQ(page->confirmation(), nullptr);
    EXPECT_FALSE(exists(photo));
    EXPECT_FALSE(exists(photoCache));
    EXPECT_FALSE(exists(photoPrefs));
    // The uninstalled application leaves the list, and with nothing selected the detail falls back
    // to the placeholder.
    EXPECT_EQ(rowNames(*page), (QStringList{"Calculator", "Chess"}));
    EXPECT_TRUE(page->detailPane()->showsPlaceholder());
    ASSERT_TRUE(page->model().report());
    EXPECT_FALSE(page->reportBanner()->isHidden());
    EXPECT_EQ(page->reportBanner()->text(), QString::fromStdString(page->model().report()->summary()));
    // When everything moves, nothing is revealed in the file manager.
    EXPECT_TRUE(reveals.empty());

    // The next pick clears the report.
    pick(*page, chess);
    EXPECT_TRUE(page->reportBanner()->isHidden());
}

// The application and its leftovers go to the Trash, where the user can take them back: Return on
// the question uninstalls, though its button is red.
TEST_F(UninstallerViewTest, ReturnOnTheQuestionUninstallsToTheTrash) {
    auto page = shownPage();
    pick(*page, photo);
    settle();
    page->detailPane()->uninstallButton()->click();
    ASSERT_NE(page->confirmation(), nullptr);
    // Return triggers the dialog's action; press reports whether the key was delivered, so the
    // test stops if the dialog did not receive it.
    ASSERT_TRUE(DialogKeys::press(page->confirmation(), Qt::Key_Return));
    settle();
    EXPECT_EQ(page->confirmation(), nullptr);
    EXPECT_FALSE(exists(photo));
    EXPECT_TRUE(page->model().report());
}

TEST_F(UninstallerViewTest, LeftoversSwitchedOffStayWhereTheyAre) {
    auto page = shownPage();
    pick(*page, photo);
    settle();
    // Clicks every switch once; all started on, so all end off.
    for (LeftoverRow* row : page->detailPane()->leftoverList()->rows()) row->selectionSwitch()->click();
    // With every leftover off, only the bundle's size counts toward the total.
    EXPECT_EQ(page->model().totalToRemove(), page->model().selected()->size);

    page->detailPane()->uninstallButton()->click();
    page->confirmation()->actionButton()->click();
    EXPECT_FALSE(exists(photo));
    EXPECT_TRUE(exists(photoCache));
    EXPECT_TRUE(exists(photoPrefs));
    // The report counts one moved item, only the bundle.
    EXPECT_EQ(page->model().report()->count, 1);
}

TEST_F(UninstallerViewTest, ABundleThatCannotBeMovedIsShownInTheFileManager) {
    auto page = shownPage();
    pick(*page, photo);
    settle();
    // Deletes the bundle after its leftovers were found, so the move fails during the uninstall.
    std::filesystem::remove_all(photo);

    page->detailPane()->uninstallButton()->click();
    page->confirmation()->actionButton()->click();

    // The bundle that failed to move is revealed, and the application stays selected with its
    // heading.
    EXPECT_EQ(reveals, std::vector<std::string>{photo});
    EXPECT_FALSE(page->detailPane()->showsPlaceholder());
    EXPECT_EQ(page->detailPane()->heading()->name(), "Photo Booth");
    EXPECT_FALSE(page->reportBanner()->isHidden());
    EXPECT_EQ(page->reportBanner()->symbol(), "exclamationmark.triangle.fill");
    EXPECT_EQ(page->reportBanner()->text(), QString::fromStdString(page->model().report()->summary()));
    // Why, when pointed at.
    EXPECT_TRUE(page->reportBanner()->details().contains(QString::fromStdString(Uninstall::bundleFailureLine("Photo Booth"))));
    // The leftovers went to the Trash: they leave the detail, and the total is the bundle's alone.
    EXPECT_EQ(page->detailPane()->leftoverList()->sectionTitle()->text(), "Fichiers résiduels (0)");
    EXPECT_TRUE(page->detailPane()->leftoverList()->rows().empty());
    // The leftovers were moved, so only the bundle's size is left in the total.
    EXPECT_EQ(page->detailPane()->totalLabel()->text(), total(page->model().selected()->size));
}

TEST_F(UninstallerViewTest, PickingAnotherApplicationDuringASearchShowsOnlyItsLeftovers) {
    auto page = shownPage();
    pick(*page, photo);
    // Picking Chess before settle leaves Photo Booth's search unfinished; Désinstaller stays
    // disabled while the Chess search runs.
    pick(*page, chess);
    EXPECT_FALSE(page->detailPane()->uninstallButton()->isEnabled());
    settle();
    EXPECT_EQ(page->detailPane()->heading()->name(), "Chess");
    // Chess has no leftovers, so none from the earlier Photo Booth search may show.
    EXPECT_TRUE(page->detailPane()->leftoverList()->rows().empty());
    EXPECT_TRUE(page->detailPane()->uninstallButton()->isEnabled());
}

} // namespace

TEST_F(UninstallerViewTest, EveryTabStopWithAnApplicationPickedShowsTheFocus) {
    auto page = shownPage();
    page->activateWindow();
    // Waits until the window is active, since focus and the tab walk depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    pick(*page, photo);
    settle();
    const TabRound::Round round = TabRound::walk(*page);
    // The application list must be one of the tab stops.
    EXPECT_NE(std::find(round.stops.begin(), round.stops.end(), TabRound::describe(page->listPane()->list())),
              round.stops.end());
    // Every tab stop must be visible and not clipped, and every control must be reached by
    // tabbing.
    EXPECT_EQ(round.invisible, std::vector<std::string>{});
    EXPECT_EQ(round.clipped, std::vector<std::string>{});
    EXPECT_EQ(round.unreached, std::vector<std::string>{});
    // In reading order: each leftover's switch and button, then "Désinstaller" under the list.
    const auto at = [&round](const QWidget* control) { return TabRound::placeOf(round, control); };
    const auto& leftovers = page->detailPane()->leftoverList()->rows();
    ASSERT_FALSE(leftovers.empty());
    const auto uninstall = at(page->detailPane()->uninstallButton());
    ASSERT_LT(uninstall, std::ptrdiff_t(round.stops.size()));
    for (const UninstallerPage::LeftoverRow* row : leftovers) {
        EXPECT_LT(at(row->selectionSwitch()), uninstall) << TabRound::describe(row->selectionSwitch());
        // Each reveal button comes right after its own switch, with no stop in between.
        EXPECT_EQ(at(row->revealButton()), at(row->selectionSwitch()) + 1);
    }
}

// A Library folder reached through a folder anyone may write is left out of the search; the
// pane says which and why over the list.
TEST_F(UninstallerViewTest, TheLibraryFoldersLeftOutAreNamedOverTheList) {
    mac.tree.dir("vol");
    // Moves the Caches folder into vol, and the next line links the Library path to it.
    std::filesystem::rename(mac.library("Caches"), mac.tree.path("vol/Caches"));
    mac.tree.symlink("home/Library/Caches", mac.tree.path("vol/Caches"));
    // Mode 0777 lets any user write to vol, the folder the Caches link now leads through.
    ASSERT_EQ(::chmod(mac.tree.path("vol").c_str(), 0777), 0);
    auto page = shownPage();
    AppDetailPane* detail = page->detailPane();
    // No line shows before a search has run.
    EXPECT_TRUE(detail->skippedLines().empty());

    pick(*page, photo);
    settle();

    // The cache lives under the Caches folder that was left out, so only the preferences file is
    // found.
    EXPECT_EQ(shownPaths(*page), std::vector<std::string>{"~/Library/Preferences/com.example.photobooth.plist"});
    ASSERT_EQ(detail->skippedLines().size(), 1u);
    EXPECT_EQ(detail->skippedLines()[0]->text().toStdString(),
              mac.tree.path("vol") + " : un autre utilisateur peut modifier ce dossier");
    EXPECT_TRUE(detail->skippedLines()[0]->isVisible());

    pick(*page, chess);
    settle();
    // Picking Chess runs a new search, which leaves the same folder out again, so the line stays.
    EXPECT_FALSE(detail->skippedLines().empty()) << "every search leaves the folder out";
}
