/*
 * Exercises the menu-bar panel against the fixture's fake machine and temporary home. Each test
 * builds a panel through makePanel, changes the fake machine's disk, memory, processor ticks or
 * application list, or writes files into the fake home, then drives the monitor before reading
 * what the header, gauges, Trash tile, quick-clean card, top-apps card and footer show.
 * refreshFast is followed by settle before the application list is read. Trash and junk figures
 * appear only after refreshSlow followed by settle, since they are measured by background jobs.
 * The two-step confirmations are checked for every way the panel can hide, and the keyboard tests
 * run the panel inside a MenuBarPopup so that Tab order and focus rings apply.
 */
#include <filesystem>
#include <unistd.h>

#include "panel_fixture.h"
#include "support/stuck_trash_entry.h"
#include "support/tab_round.h"
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLayout>
#include <functional>

#include "ui/components/activity_spinner.h"
#include "ui/components/elided_label.h"
#include "ui/gauges/gauge_tile.h"
#include "ui/menubar/health_header.h"
#include "ui/menubar/menu_bar_figures.h"
#include "ui/menubar/menu_bar_popup.h"
#include "ui/menubar/quick_clean_card.h"
#include "ui/components/symbol_button.h"
#include "ui/menubar/top_app_row.h"
#include "ui/menubar/top_apps_card.h"
#include "ui/menubar/trash_tile.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/palette.h"
#include "ui/theme/ring.h"

namespace {

namespace fs = std::filesystem;

// Builds one entry for the fake machine's application list. With bundled true, the id and the
// optional field are both the path under /Applications ending in .app. Otherwise the id is the
// bare name and the optional field is empty. For example, app("Mail", 2) has the id
// "/Applications/Mail.app", which is the string that pendingQuit and quitAsked report later.
AppUsage app(const std::string& name, std::uint64_t rss, std::vector<std::int32_t> pids = {90001},
             bool mine = true, bool bundled = true) {
    const std::string path = "/Applications/" + name + ".app";
    return AppUsage{bundled ? path : name, name, bundled ? std::optional(path) : std::nullopt, rss, 1.0, std::move(pids), mine};
}

} // namespace

// --- header and gauges ---

TEST_F(PanelTest, TheHeaderShowsTheScoreItsVerdictAndItsColour) {
    // A fresh fake machine, not yet refreshed, gives the top score and verdict.
    auto panel = makePanel();
    EXPECT_EQ(panel->header()->scoreText(), "100");
    EXPECT_EQ(panel->header()->healthText(), "Santé : Excellent");
    EXPECT_EQ(panel->header()->ring()->color(), Palette::rgb(0x1ED6A8));

    // The pair is total then free bytes: 200 Go free of 1 000 Go means 80 % used, and the score,
    // verdict, ring colour and ring value (0.8) all move with it.
    machine->disk = {1'000'000'000'000, 200'000'000'000};  // 80 % used
    // The header already shows the new figures on the next line, without settle, so a fast refresh
    // reaches it within the call.
    monitor->refreshFast();
    EXPECT_EQ(panel->header()->scoreText(), "80");
    EXPECT_EQ(panel->header()->healthText(), "Santé : Bon");
    EXPECT_EQ(panel->header()->ring()->color(), Palette::amber());
    EXPECT_DOUBLE_EQ(panel->header()->ring()->value(), 0.8);
}

TEST_F(PanelTest, TheGaugesFollowTheMonitor) {
    // 45,27 Go free of 500 Go is 90.9 % used. The sub-line shows 90 %, not 91, and the colour is
    // the one used above 0.9.
    machine->disk = {500'000'000'000, 45'270'000'000};
    // The expected gauge is 8 Go used of 16 Go, hence 50 % and a value of 0.5.
    machine->memory = MemoryStats{16'000'000'000, 6'000'000'000, 1'500'000'000, 500'000'000, 4'000'000'000};
    // Load comes from the difference between two samples: deltas of 20, 10, 70 and 0 ticks give 30
    // busy ticks out of 100 in total.
    machine->ticks = {CpuTicks{100, 100, 800, 0}, CpuTicks{120, 110, 870, 0}};
    auto panel = makePanel();
    monitor->refreshFast();
    monitor->refreshFast();  // the second processor sample is the first with a load

    EXPECT_EQ(panel->diskGauge()->title(), "Disque");
    EXPECT_EQ(panel->diskGauge()->main(), "45,27 Go");
    EXPECT_EQ(panel->diskGauge()->sub(), "libres · 90 %");
    EXPECT_EQ(panel->diskGauge()->color(), Palette::rgb(0xFF5C6C));  // above 0.9
    EXPECT_DOUBLE_EQ(panel->diskGauge()->value(), monitor->diskUsedRatio());

    EXPECT_EQ(panel->memoryGauge()->title(), "Mémoire");
    EXPECT_EQ(panel->memoryGauge()->main(), "50 %");
    EXPECT_EQ(panel->memoryGauge()->sub(), "8 Go");
    EXPECT_DOUBLE_EQ(panel->memoryGauge()->value(), 0.5);
    EXPECT_EQ(panel->memoryGauge()->color(), Palette::rgb(0x35D3FF));

    EXPECT_EQ(panel->processorGauge()->title(), "Processeur");
    EXPECT_EQ(panel->processorGauge()->main(), "30 %");  // 30 busy ticks of 100
    EXPECT_EQ(panel->processorGauge()->sub(), "utilisé");
    EXPECT_DOUBLE_EQ(panel->processorGauge()->value(), 0.3);
    EXPECT_EQ(panel->processorGauge()->color(), Palette::rgb(0xFFC53D));

    // 250 Go free of 500 Go is 50 % used, which brings the disk gauge back to the first colour the
    // header showed.
    machine->disk = {500'000'000'000, 250'000'000'000};
    // An unknown total shows as 0 % with a gauge value of 0.
    machine->memory = MemoryStats{};  // total unknown
    monitor->refreshFast();
    EXPECT_EQ(panel->diskGauge()->sub(), "libres · 50 %");
    EXPECT_EQ(panel->diskGauge()->color(), Palette::rgb(0x1ED6A8));
    EXPECT_EQ(panel->memoryGauge()->main(), "0 %");
    EXPECT_DOUBLE_EQ(panel->memoryGauge()->value(), 0);
}

// Building the panel reads nothing. Each call to show triggers exactly one disk read, so hiding
// and showing again reads a second time.
TEST_F(PanelTest, EachShowingAsksForAFastRefresh) {
    auto panel = makePanel();
    EXPECT_EQ(machine->diskReadCount(), 0);
    panel->show();
    EXPECT_EQ(machine->diskReadCount(), 1);
    panel->hide();
    panel->show();
    EXPECT_EQ(machine->diskReadCount(), 2);
    EXPECT_FALSE(monitor->isStarted()) << "the panel refreshes; starting is the label's";
}

// --- Trash tile ---

TEST_F(PanelTest, WithoutAccessToTheTrashTheTileAsksForIt) {
    // Before any slow refresh has measured the Trash, the tile offers only the access request.
    // Neither step of the emptying is visible.
    auto panel = makePanel();
    TrashTile* tile = panel->trashTile();
    EXPECT_EQ(tile->text(), "Accès complet au disque requis");
    EXPECT_TRUE(shownIn(tile->allowButton(), panel.get()));
    EXPECT_EQ(tile->allowButton()->text(), "Autoriser…");
    EXPECT_FALSE(shownIn(tile->armButton(), panel.get()));
    EXPECT_FALSE(shownIn(tile->emptyButton(), panel.get()));
}

// An empty Trash, once measured, shows "Vide" with its first step visible but disabled.
TEST_F(PanelTest, AnEmptyTrashCannotBeEmptiedAndAFullOneCan) {
    auto panel = makePanel();
    TrashTile* tile = panel->trashTile();
    monitor->refreshSlow();
    settle();
    EXPECT_EQ(tile->text(), "Vide");
    EXPECT_TRUE(shownIn(tile->armButton(), panel.get()));
    EXPECT_FALSE(tile->armButton()->isEnabled());

    trashEntry("rapport.pdf", 40'000);
    monitor->refreshSlow();
    settle();
    // The text is the monitor's measured size put through the panel's own byte formatting, not the
    // raw 40 000 written.
    EXPECT_EQ(tile->text(), MenuBarFigures::bytes(*monitor->trashSize()));
    EXPECT_TRUE(tile->armButton()->isEnabled());
    EXPECT_EQ(tile->armButton()->text(), "Vider…");
}

TEST_F(PanelTest, EmptyingTheTrashTakesTwoSteps) {
    const std::string entry = trashEntry("rapport.pdf", 40'000);
    auto panel = makePanel();
    TrashTile* tile = panel->trashTile();
    monitor->refreshSlow();
    settle();

    // Arming swaps the single "Vider…" button for the "Vider"/"Annuler" pair.
    tile->armButton()->click();
    EXPECT_TRUE(tile->confirming());
    EXPECT_FALSE(shownIn(tile->armButton(), panel.get()));
    EXPECT_TRUE(shownIn(tile->emptyButton(), panel.get()));
    EXPECT_TRUE(shownIn(tile->cancelButton(), panel.get()));
    EXPECT_EQ(tile->emptyButton()->text(), "Vider");
    EXPECT_EQ(tile->cancelButton()->text(), "Annuler");

    // Cancelling returns the tile to its first step.
    tile->cancelButton()->click();
    EXPECT_FALSE(tile->confirming());
    EXPECT_TRUE(shownIn(tile->armButton(), panel.get()));
    // settle runs any job that was queued, so the check that the file still exists is meaningful.
    settle();
    EXPECT_TRUE(fs::exists(entry)) << "cancelling removes nothing";

    tile->armButton()->click();
    // Confirming ends the confirmation at once. The removal itself runs in the background, hence
    // the settle before checking the file.
    tile->emptyButton()->click();
    EXPECT_FALSE(tile->confirming());
    settle();
    EXPECT_FALSE(fs::exists(entry));
    // The size reads 0 without another refreshSlow, so the emptying itself updates the monitor's
    // Trash measure.
    EXPECT_EQ(monitor->trashSize(), 0);
    EXPECT_EQ(tile->text(), "Vide");
    EXPECT_FALSE(tile->armButton()->isEnabled());
}

// A zero-byte file and an empty folder add up to 0 bytes yet are real entries.
TEST_F(PanelTest, ATrashHoldingOnlyEntriesOfNothingIsNotEmptyAndCanBeEmptied) {
    const std::string file = trashEntry("vide.txt", 0);
    const std::string folder = tree.dir("home/.local/share/Trash/files/dossier vide");
    auto panel = makePanel();
    TrashTile* tile = panel->trashTile();
    monitor->refreshSlow();
    settle();
    ASSERT_EQ(monitor->trashSize(), 0);
    // The tile tells "Zéro Ko" (entries worth nothing) apart from "Vide" (no entries), and keeps
    // emptying enabled, so it goes by the entry count rather than the size.
    EXPECT_EQ(tile->text(), "Zéro Ko");
    EXPECT_TRUE(tile->armButton()->isEnabled());

    tile->armButton()->click();
    tile->emptyButton()->click();
    settle();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(tile->text(), "Vide");
    EXPECT_FALSE(tile->armButton()->isEnabled());
}

TEST_F(PanelTest, ATrashHoldingOnlyWhatTheJunkPageNeverOffersIsEmptyThereAsHere) {
    // An entry the junk page never offers is not counted: the Trash is read, yet its entry count
    // is 0 and the tile shows it as empty.
    trashEntry(".DS_Store", 4'000);
    auto panel = makePanel();
    TrashTile* tile = panel->trashTile();
    monitor->refreshSlow();
    settle();
    ASSERT_TRUE(monitor->trash());
    EXPECT_EQ(monitor->trashEntries(), 0);
    EXPECT_EQ(tile->text(), "Vide");
    EXPECT_FALSE(tile->armButton()->isEnabled());
}

TEST_F(PanelTest, AnEmptyingThatLeavesEntriesSaysSoInOrangeWithTheReasons) {
    trashEntry("rapport.pdf", 40'000);
    // Creates an entry named "verrou" that deletion fails on. Where the environment cannot make
    // one, the test is skipped.
    auto stuck = std::make_unique<StuckTrashEntry>(tree, "verrou");
    if (!stuck->stuck()) GTEST_SKIP() << "an entry root cannot delete needs a mounted volume";
    auto panel = makePanel();
    panel->show();
    TrashTile* tile = panel->trashTile();
    // The failure line stays hidden until an emptying reports errors.
    ElidedLabel* failure = tile->failureLine();
    monitor->refreshSlow();
    settle();
    EXPECT_FALSE(shownIn(failure, panel.get())) << "no emptying yet";

    tile->armButton()->click();
    tile->emptyButton()->click();
    settle();
    ASSERT_TRUE(monitor->lastTrashReport());
    const CleanReport& report = *monitor->lastTrashReport();
    // One stuck entry yields one error, which the line reports as a count.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_TRUE(shownIn(failure, panel.get()));
    EXPECT_EQ(failure->text(), "1 élément(s) n'ont pas pu être supprimés.");
    EXPECT_EQ(failure->color(), SystemColor::orange());
    // The reasons can be read in the tooltip, after the report's summary, as for the quick clean.
    EXPECT_EQ(failure->details(), QString::fromStdString(report.details()));
    // Each reason names its entry followed by " : ".
    EXPECT_TRUE(failure->details().contains("verrou : "));
    EXPECT_FALSE(failure->toolTip().isEmpty());
    EXPECT_NE(tile->text(), "Vide") << "an entry is left";

    // Once the entry can go, the next emptying clears the line.
    stuck.reset();
    tile->armButton()->click();
    tile->emptyButton()->click();
    settle();
    EXPECT_TRUE(monitor->lastTrashReport()->errors.empty());
    EXPECT_FALSE(shownIn(failure, panel.get()));
    EXPECT_FALSE(fs::exists(tree.path("home/.local/share/Trash/files/verrou")));
    EXPECT_EQ(tile->text(), "Vide");
}

TEST_F(PanelTest, APendingConfirmationWaitsOutALostAccess) {
    trashEntry("rapport.pdf", 40'000);
    auto panel = makePanel();
    TrashTile* tile = panel->trashTile();
    monitor->refreshSlow();
    settle();
    tile->armButton()->click();

    // Moving the files folder aside keeps its entries. A plain file then takes its place, so
    // listing the Trash fails on the next slow refresh.
    fs::rename(tree.path("home/.local/share/Trash/files"), tree.path("home/.local/share/Trash/kept"));
    unreadableTrash();
    monitor->refreshSlow();
    settle();
    // With access lost, the tile offers the access request and hides the emptying button. The
    // armed confirmation nevertheless stays pending.
    EXPECT_TRUE(shownIn(tile->allowButton(), panel.get()));
    EXPECT_FALSE(shownIn(tile->emptyButton(), panel.get()));
    EXPECT_TRUE(tile->confirming());

    // Putting the folder back brings the pending "Vider" back without a new arming.
    fs::remove(tree.path("home/.local/share/Trash/files"));
    fs::rename(tree.path("home/.local/share/Trash/kept"), tree.path("home/.local/share/Trash/files"));
    monitor->refreshSlow();
    settle();
    EXPECT_FALSE(shownIn(tile->allowButton(), panel.get()));
    EXPECT_TRUE(shownIn(tile->emptyButton(), panel.get()));
}

// --- quick clean ---

TEST_F(PanelTest, NettoyerWaitsForJunkToBeMeasuredAndFound) {
    auto panel = makePanel();
    QuickCleanCard* card = panel->quickCleanCard();
    // Before the first slow refresh the card says it is measuring and keeps its button disabled.
    EXPECT_EQ(card->status(), "Mesure en cours…");
    EXPECT_FALSE(card->cleanButton()->isEnabled());

    monitor->refreshSlow();
    settle();
    // A measured junk size of 0 still leaves the button disabled: cleaning needs something found.
    EXPECT_EQ(monitor->junkSize(), 0);
    EXPECT_FALSE(card->cleanButton()->isEnabled());

    // A file under Library/Caches in the fake home counts as junk on the next measure.
    tree.fileOfSize("home/Library/Caches/com.example.browser/data.bin", 40'000);
    monitor->refreshSlow();
    settle();
    EXPECT_TRUE(card->cleanButton()->isEnabled());
    EXPECT_EQ(card->status(), MenuBarFigures::bytes(*monitor->junkSize()) + " de caches et journaux");
}

TEST_F(PanelTest, AQuickCleanShowsItsProgressThenWhatItFreed) {
    const std::string cache = tree.fileOfSize("home/Library/Caches/com.example.browser/data.bin", 40'000);
    auto panel = makePanel();
    QuickCleanCard* card = panel->quickCleanCard();
    monitor->refreshSlow();
    settle();

    // The click starts the clean synchronously: the card switches to the spinner before any
    // background job has run.
    card->cleanButton()->click();
    EXPECT_TRUE(monitor->quickCleaning());
    EXPECT_EQ(card->status(), "Nettoyage en cours…");
    EXPECT_TRUE(shownIn(card->spinner(), panel.get()));
    EXPECT_FALSE(shownIn(card->cleanButton(), panel.get()));

    // settle finishes the clean. The report's freed bytes then give the "✓ … libérés" line, and
    // the button comes back.
    settle();
    ASSERT_TRUE(monitor->lastQuickReport());
    EXPECT_FALSE(fs::exists(cache));
    EXPECT_EQ(card->status(), "✓ " + MenuBarFigures::bytes(monitor->lastQuickReport()->freed) + " libérés");
    EXPECT_FALSE(shownIn(card->spinner(), panel.get()));
    EXPECT_TRUE(shownIn(card->cleanButton(), panel.get()));

    // The result stays while later measures find new junk.
    tree.fileOfSize("home/Library/Logs/new.log", 9'000);
    // A later measure finds new junk but leaves the last result line in place.
    monitor->refreshSlow();
    settle();
    EXPECT_GT(*monitor->junkSize(), 0);
    EXPECT_TRUE(card->status().startsWith("✓ "));
}

TEST_F(PanelTest, AQuickCleanThatFailsForEveryItemSaysSoInOrangeWithTheReasons) {
    tree.fileOfSize("home/Library/Caches/com.example.browser/data.bin", 40'000);
    tree.fileOfSize("home/Library/Logs/app.log", 3'000);
    unreadableTrash();  // nothing can be moved into it
    auto panel = makePanel();
    panel->show();
    QuickCleanCard* card = panel->quickCleanCard();
    monitor->refreshSlow();
    settle();
    // Before any clean, the status line uses the dim text colour.
    EXPECT_EQ(card->statusLine()->color(), Palette::textDim());

    card->cleanButton()->click();
    settle();
    ASSERT_TRUE(monitor->lastQuickReport());
    const CleanReport& report = *monitor->lastQuickReport();
    // Each of the two junk files fails on its own, giving two errors and a count of 2.
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_EQ(card->status(), "2 élément(s) n'ont pas pu être supprimés.");
    EXPECT_FALSE(card->status().contains("✓"));
    EXPECT_EQ(card->statusLine()->color(), SystemColor::orange());
    // Each reason can be read in the tooltip, after the report's summary.
    const QString details = card->statusLine()->details();
    // The tooltip details start with the report's summary and then list every error.
    EXPECT_TRUE(details.startsWith(QString::fromStdString(report.summary()))) << details.toStdString();
    for (const std::string& error : report.errors) EXPECT_TRUE(details.contains(QString::fromStdString(error))) << error;
    EXPECT_FALSE(card->statusLine()->toolTip().isEmpty());

    // Once the Trash works again, a clean that takes everything earns its tick back.
    fs::remove(tree.path("home/.local/share/Trash/files"));
    // The card is clicked again with no slow refresh in between, and this clean succeeds.
    card->cleanButton()->click();
    settle();
    EXPECT_TRUE(card->status().startsWith("✓ ")) << card->status().toStdString();
    // A full success restores the dim colour and empties the details.
    EXPECT_EQ(card->statusLine()->color(), Palette::textDim());
    EXPECT_TRUE(card->statusLine()->details().isEmpty());
}

TEST_F(PanelTest, TheQuickCleanLineFitsOrIsShortenedWithItsWholeTextAsTooltip) {
    tree.fileOfSize("home/Library/Caches/com.example.browser/data.bin", 40'000);
    auto panel = makePanel();
    panel->show();
    monitor->refreshSlow();
    settle();
    QuickCleanCard* card = panel->quickCleanCard();
    ElidedLabel* line = card->statusLine();
    // The widest lines the card can be given: sizes from 100 Mo up, and a failure count.
    const char* texts[] = {"158,7 Mo de caches et journaux", "999,9 Mo de caches et journaux",
                           "158,75 Go de caches et journaux", "1 234 élément(s) n'ont pas pu être supprimés."};
    for (const char* text : texts) {
        line->setText(QString::fromUtf8(text));
        // Both layouts are activated so that geometries reflect the new text before they are
        // measured.
        panel->layout()->activate();
        card->layout()->activate();
        // The fixed panel width must hold whatever the text.
        EXPECT_EQ(panel->width(), MenuBarPanel::panelWidth) << text;
        // The line must end at least 12 pixels left of the clean button.
        EXPECT_LE(line->geometry().right(), card->cleanButton()->geometry().left() - 12) << text << ": clear of the button";
        const QString shown = line->shownText();
        // Either the whole text fits the line's width, or it is shortened with a trailing ellipsis
        // (U+2026) and the full text becomes its tooltip.
        if (shown == line->text()) {
            EXPECT_LE(QFontMetricsF(line->font()).horizontalAdvance(shown), line->width()) << text;
        } else {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << text << " shown as " << shown.toStdString();
            EXPECT_EQ(line->toolTip(), line->text()) << text;
        }
    }
}

// --- heaviest applications ---

TEST_F(PanelTest, AtMostThreeApplicationsAreListed) {
    auto panel = makePanel();
    TopAppsCard* card = panel->topAppsCard();
    // With no applications, the card shows only its heading.
    EXPECT_TRUE(card->shownRows().isEmpty()) << "the heading alone";

    machine->apps = {app("Safari", 2'450'000'000), app("Mail", 300'000'000)};
    monitor->refreshFast();
    settle();
    ASSERT_EQ(card->shownRows().size(), 2);
    EXPECT_EQ(card->shownRows()[0]->name(), "Safari");
    // 2 450 000 000 bytes are formatted as "2,45 Go".
    EXPECT_EQ(card->shownRows()[0]->sizeText(), "2,45 Go");
    EXPECT_EQ(card->shownRows()[1]->name(), "Mail");

    // Out of five applications, only the first three get rows.
    machine->apps = {app("A", 5), app("B", 4), app("C", 3), app("D", 2), app("E", 1)};
    monitor->refreshFast();
    settle();
    ASSERT_EQ(card->shownRows().size(), 3);
    EXPECT_EQ(card->shownRows()[2]->name(), "C");
}

TEST_F(PanelTest, ApplicationNamesShowOnOneLineInReadingOrder) {
    auto panel = makePanel();
    // The newline becomes a space and the other control bytes are dropped, so the row holds one
    // line, as the expected name shows.
    machine->apps = {app("Mail\n\xE2\x80\xAEtxt.exe\x07", 5)};
    monitor->refreshFast();
    settle();
    ASSERT_EQ(panel->topAppsCard()->shownRows().size(), 1);
    EXPECT_EQ(panel->topAppsCard()->shownRows()[0]->name(), "Mail txt.exe");
}

TEST_F(PanelTest, OnlyApplicationsTheUserMayQuitGetAQuitControl) {
    const std::int32_t own = ::getpid();
    // "WithUs" includes this test's own pid, and "Theirs" is marked as not the user's. Only "Mine"
    // is offered a quit control.
    machine->apps = {app("Mine", 4), app("WithUs", 3, {90002, own}), app("Theirs", 2, {90003}, false)};
    auto panel = makePanel();
    monitor->refreshFast();
    settle();
    const auto rows = panel->topAppsCard()->shownRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(shownIn(rows[0]->crossButton(), panel.get()));
    EXPECT_EQ(rows[0]->crossButton()->toolTip(), "Quitter cette appli");
    EXPECT_FALSE(shownIn(rows[1]->crossButton(), panel.get()));
    EXPECT_FALSE(shownIn(rows[2]->crossButton(), panel.get()));

    // An application with no path under /Applications gets no cross either.
    machine->apps = {app("helper", 4, {90004}, true, false)};
    monitor->refreshFast();
    settle();
    EXPECT_FALSE(shownIn(panel->topAppsCard()->shownRows()[0]->crossButton(), panel.get())) << "no bundle";
    // With nothing armed, no row shows its confirming button.
    for (TopAppRow* row : panel->topAppsCard()->shownRows()) EXPECT_FALSE(shownIn(row->quitButton(), panel.get()));
}

TEST_F(PanelTest, QuittingAnApplicationIsArmedThenConfirmedThenRefreshed) {
    machine->apps = {app("Safari", 3), app("Mail", 2), app("Notes", 1)};
    auto panel = makePanel();
    TopAppsCard* card = panel->topAppsCard();
    monitor->refreshFast();
    settle();
    auto rows = card->shownRows();

    // The cross arms a quit keyed by the application's id and swaps the cross for "Quitter".
    rows[0]->crossButton()->click();
    EXPECT_EQ(card->pendingQuit(), "/Applications/Safari.app");
    EXPECT_TRUE(shownIn(rows[0]->quitButton(), panel.get()));
    EXPECT_FALSE(shownIn(rows[0]->crossButton(), panel.get()));
    EXPECT_EQ(rows[0]->quitButton()->text(), "Quitter");

    // One pending quit at a time: another cross takes it over.
    rows[1]->crossButton()->click();
    EXPECT_EQ(card->pendingQuit(), "/Applications/Mail.app");
    EXPECT_FALSE(shownIn(rows[0]->quitButton(), panel.get()));
    EXPECT_TRUE(shownIn(rows[0]->crossButton(), panel.get()));
    EXPECT_TRUE(shownIn(rows[1]->quitButton(), panel.get()));
    EXPECT_TRUE(quitAsked.empty()) << "arming quits nothing";

    // appLimits grows by one entry per reading of the application list, so its size counts those
    // readings.
    const std::size_t samplings = machine->appLimits.size();
    // Confirming calls the quitApp action with the id, then clears the pending quit.
    rows[1]->quitButton()->click();
    EXPECT_EQ(quitAsked, std::vector<std::string>{"/Applications/Mail.app"});
    EXPECT_EQ(card->pendingQuit(), std::nullopt);
    EXPECT_FALSE(shownIn(rows[1]->quitButton(), panel.get()));

    // The list is read again 1.2 s later, once the application has had time to end.
    clock.advance(std::chrono::milliseconds(1199));
    // After 1 199 ms nothing has been read again. The remaining 1 ms reaches 1.2 s exactly and
    // triggers one reading.
    settle();
    EXPECT_EQ(machine->appLimits.size(), samplings);
    clock.advance(std::chrono::milliseconds(1));
    settle();
    EXPECT_EQ(machine->appLimits.size(), samplings + 1);
}

TEST_F(PanelTest, APendingQuitFollowsItsApplicationAndVanishesWithIt) {
    machine->apps = {app("Safari", 3), app("Mail", 2)};
    auto panel = makePanel();
    TopAppsCard* card = panel->topAppsCard();
    monitor->refreshFast();
    settle();
    // This arms Mail, the second row.
    card->shownRows()[1]->crossButton()->click();

    machine->apps = {app("Mail", 5), app("Safari", 3)};  // Mail climbs to the top
    monitor->refreshFast();
    settle();
    // The pending quit is tied to the application's id, not to a row, so it moves with Mail to the
    // first row.
    EXPECT_TRUE(shownIn(card->shownRows()[0]->quitButton(), panel.get()));
    EXPECT_FALSE(shownIn(card->shownRows()[1]->quitButton(), panel.get()));

    // Pushed out of the top three, Mail takes its pending quit with it.
    machine->apps = {app("A", 9), app("B", 8), app("C", 7), app("Mail", 5)};
    monitor->refreshFast();
    settle();
    for (TopAppRow* row : card->shownRows()) EXPECT_FALSE(shownIn(row->quitButton(), panel.get()));
    card->shownRows()[0]->crossButton()->click();
    // Arming and confirming A quits A only. Nothing is left of Mail's earlier arming.
    card->shownRows()[0]->quitButton()->click();
    EXPECT_EQ(quitAsked, std::vector<std::string>{"/Applications/A.app"});
}

// Every way the panel goes out of sight: alone, or in the popup the tray icon opens.
TEST_F(PanelTest, ConfirmationsArmedInThePanelAreDroppedWhenItHides) {
    // Each way of hiding comes with a label for the trace, whether it needs the popup, and the
    // action that hides.
    struct Way {
        const char* what;
        bool inPopup;
        std::function<void(QWidget& shown, MenuBarPanel& panel)> hide;
    };
    const Way ways[] = {
        {"the panel hides", false, [](QWidget& shown, MenuBarPanel&) { shown.hide(); }},
        {"Escape in the popup", true, [](QWidget& shown, MenuBarPanel&) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&shown, &escape);
         }},
        {"the popup loses the focus", true, [](QWidget& shown, MenuBarPanel&) {
             QEvent away(QEvent::WindowDeactivate);
             QCoreApplication::sendEvent(&shown, &away);
         }},
        {"a click on the tray icon", true,
         [](QWidget& shown, MenuBarPanel&) { static_cast<MenuBarPopup&>(shown).toggleFor(QRect()); }},
        {"a footer action leads elsewhere", true, [](QWidget&, MenuBarPanel& panel) { panel.openButton()->click(); }},
    };
    const std::string entry = trashEntry("rapport.pdf", 40'000);
    machine->apps = {app("Safari", 3), app("Mail", 2)};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // The first action is a no-op, so the footer way can click "Ouvrir" safely. makePanel
        // fills the quit actions it supplies defaults for.
        std::unique_ptr<MenuBarPanel> alone = makePanel({[] {}, {}, {}, {}});
        MenuBarPanel* panel = alone.get();
        std::unique_ptr<QWidget> shown;
        // The popup takes the released panel. The raw panel pointer stays valid for as long as
        // shown lives.
        if (way.inPopup) shown = std::make_unique<MenuBarPopup>(alone.release());
        else shown = std::move(alone);
        const auto show = [&] {
            if (way.inPopup) static_cast<MenuBarPopup&>(*shown).showFor(QRect());
            else shown->show();
        };
        // Each way starts from a freshly shown widget, then arms both confirmations after the
        // Trash has been measured.
        show();
        monitor->refreshSlow();
        settle();
        TrashTile* tile = panel->trashTile();
        TopAppsCard* apps = panel->topAppsCard();
        tile->armButton()->click();
        apps->shownRows()[0]->crossButton()->click();
        ASSERT_TRUE(tile->confirming());
        ASSERT_TRUE(apps->pendingQuit());

        way.hide(*shown, *panel);
        // Asserts that the way really hid the widget, so the checks that follow test the hiding
        // itself.
        ASSERT_FALSE(shown->isVisible());
        EXPECT_FALSE(tile->confirming());
        EXPECT_EQ(apps->pendingQuit(), std::nullopt);

        // Shown again, the panel must offer only first steps.
        show();
        settle();
        EXPECT_TRUE(shownIn(tile->armButton(), panel)) << "the first step again";
        EXPECT_FALSE(shownIn(tile->emptyButton(), panel));
        for (TopAppRow* row : apps->shownRows()) EXPECT_FALSE(shownIn(row->quitButton(), panel));
    }
    // No way emptied the Trash, quit an application or quit the program.
    EXPECT_TRUE(fs::exists(entry));
    EXPECT_TRUE(quitAsked.empty());
    EXPECT_EQ(programQuits, 0);
}

// --- footer ---

TEST_F(PanelTest, TheFooterOpensTheMainWindowTheSettingsOrQuits) {
    int opened = 0, settings = 0;
    // The four actions here are open, settings, then two left empty for makePanel to fill.
    auto panel = makePanel({[&] { ++opened; }, [&] { ++settings; }, {}, {}});
    int dismissed = 0;
    // Counts dismissRequested, which the open and settings buttons both emit.
    QObject::connect(panel.get(), &MenuBarPanel::dismissRequested, [&] { ++dismissed; });

    EXPECT_EQ(panel->openButton()->text(), "Ouvrir Tessora");
    panel->openButton()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dismissed, 1);

    // A settings action given to the panel makes the settings button exist.
    ASSERT_NE(panel->settingsButton(), nullptr);
    EXPECT_EQ(panel->settingsButton()->toolTip(), "Réglages");
    panel->settingsButton()->click();
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(dismissed, 2);

    EXPECT_EQ(panel->quitButton()->toolTip(), "Quitter Tessora");
    panel->quitButton()->click();
    EXPECT_EQ(programQuits, 1);
}

TEST_F(PanelTest, WithoutASettingsWindowTheFooterHasTwoButtons) {
    auto panel = makePanel();
    // Without a settings action there is no settings button, yet the panel keeps its fixed width.
    EXPECT_EQ(panel->settingsButton(), nullptr);
    EXPECT_NE(panel->openButton(), nullptr);
    EXPECT_NE(panel->quitButton(), nullptr);
    EXPECT_EQ(panel->width(), MenuBarPanel::panelWidth);
}

// --- keyboard ---

// Opened by a click on the tray icon, the panel shows no ring where Qt then puts the focus (on the
// desktop, as it activates the popup); Tab reaches every control, each with a ring that no row of
// the panel cuts off, the confirmations' buttons included.
TEST_F(PanelTest, OpenedByAClickItShowsNoRingAndTabShowsWholeRings) {
    trashEntry("rapport.pdf", 40'000);
    machine->apps = {app("Safari", 3), app("Mail", 2)};
    // The popup takes ownership of the released panel and is then searched for it.
    MenuBarPopup popup(makePanel({[] {}, [] {}, {}, {}}).release());
    MenuBarPanel* panel = popup.findChild<MenuBarPanel*>();
    QWidget icon;  // stands for the tray icon the user clicks
    icon.resize(40, 40);
    icon.show();
    // Clicking a plain window first gives the popup's later activation the same focus path as a
    // click on the tray icon.
    QTest::mouseClick(&icon, Qt::LeftButton, {}, QPoint(20, 20));
    popup.showFor(QRect());
    monitor->refreshSlow();
    settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    // Focus given for an active-window reason, not a keyboard one, must not draw a ring.
    panel->quitButton()->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    std::vector<std::string> ringed;
    // Collects every widget that either draws a ring or holds keyboard focus. None should.
    for (const QWidget* widget : popup.findChildren<QWidget*>())
        if (FocusRing::shownFor(widget) || FocusRing::hasKeyboardFocus(widget)) ringed.push_back(TabRound::describe(widget));
    EXPECT_EQ(ringed, std::vector<std::string>{});

    // The Tab walk runs at rest and again with both confirmations armed, so their extra buttons
    // are checked too.
    for (const bool armed : {false, true}) {
        SCOPED_TRACE(armed ? "confirmations armed" : "at rest");
        if (armed) {
            panel->trashTile()->armButton()->click();
            panel->topAppsCard()->shownRows()[0]->crossButton()->click();
        }
        const TabRound::Round round = TabRound::walk(popup);
        // The quit button must be inside the Tab order. The walk must also report no control that
        // is invisible, clipped or never reached.
        EXPECT_LT(TabRound::placeOf(round, panel->quitButton()), std::ptrdiff_t(round.order.size()));
        EXPECT_EQ(round.invisible, std::vector<std::string>{});
        EXPECT_EQ(round.clipped, std::vector<std::string>{});
        EXPECT_EQ(round.unreached, std::vector<std::string>{});
    }
}

// From the keyboard, "Vider…" hands the focus to "Annuler", the safe choice, as the dialogs do: a
// second Space steps back and the Trash stays as it was. Emptying for good takes a move of its own
// to "Vider"; either answer puts the focus back on the tile's first step, and an emptied Trash,
// which disables that step, leaves it in the panel.
TEST_F(PanelTest, TheKeyboardEmptiesTheTrashOnlyByChoosingVider) {
    const std::string entry = trashEntry("rapport.pdf", 40'000);
    MenuBarPopup popup(makePanel({[] {}, [] {}, {}, {}}).release());
    MenuBarPanel* panel = popup.findChild<MenuBarPanel*>();
    popup.showFor(QRect());
    monitor->refreshSlow();
    settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    TrashTile* tile = panel->trashTile();
    // Each key goes to the popup's window, and events are processed so that focus and widget
    // changes land before the next check.
    const auto press = [&popup](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(popup.windowHandle(), key, modifiers);
        QApplication::processEvents();
    };
    const auto focused = [] { return qobject_cast<QPushButton*>(QApplication::focusWidget()); };
    const auto focusedText = [&focused] { return focused() ? focused()->text().toStdString() : "(no button)"; };

    // Tab-reason focus counts as keyboard focus, so the ring shows.
    tile->armButton()->setFocus(Qt::TabFocusReason);
    // Space on "Vider…" arms the confirmation and moves the focus to "Annuler".
    press(Qt::Key_Space);
    ASSERT_TRUE(tile->confirming());
    EXPECT_EQ(focusedText(), "Annuler");
    EXPECT_NE(FocusRing::shownFor(focused()), nullptr) << "the ring moves with the focus";
    // Space on "Annuler" cancels and puts the focus back on "Vider…".
    press(Qt::Key_Space);
    EXPECT_FALSE(tile->confirming());
    EXPECT_EQ(focusedText(), "Vider…");
    EXPECT_NE(FocusRing::shownFor(focused()), nullptr);
    settle();
    EXPECT_TRUE(fs::exists(entry)) << "Space, Space empties nothing";

    // Space arms again, with the focus on "Annuler". Shift+Tab then reaches "Vider", which
    // therefore comes just before "Annuler" in Tab order.
    press(Qt::Key_Space);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focusedText(), "Vider");
    // Space on "Vider" empties: the confirmation ends and, once settled, the file is gone.
    press(Qt::Key_Space);
    EXPECT_FALSE(tile->confirming());
    settle();
    EXPECT_FALSE(fs::exists(entry)) << "chosen, the emptying is done";
    EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget())) << "the focus stays in the panel";
}
