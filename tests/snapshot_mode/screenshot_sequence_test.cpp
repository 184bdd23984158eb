/*
 * Drives ScreenshotSequence on a VirtualScheduler, so its timed steps run as the tests move the
 * clock instead of in real time. A FakeProgram supplies the main window and records the module
 * selections and scan requests that reach it through Notifier::shared(). startSequence wires that
 * window, a panel factory and a quit flag into the sequence's hooks and starts the sequence. The
 * tests follow the timeline from the window resize through one capture per module, the scan
 * capture, a poll for the .results-ready marker, the panel capture and the menu-bar capture. They
 * also check that the run reaches its end when captures fail, that a link at a picture's name is
 * replaced and never written through, and that another user's folder receives nothing.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>
#include <functional>

#include <gtest/gtest.h>

#include "models/common/notifier.h"
#include "support/fake_owners.h"
#include "support/temp_tree.h"
#include "support/virtual_scheduler.h"
#include "ui/snapshot/screenshot_sequence.h"

using namespace std::chrono_literals;

namespace {

// A stand-in program: a main window that records the routing notifications it receives.
struct FakeProgram {
    // Giving the window as the context object ties both connections to its lifetime, so they are
    // dropped when the FakeProgram goes away.
    FakeProgram() {
        window.setObjectName("main");
        // The starting size differs from the 1120 by 730 that the first test expects after 2.5 s,
        // so that check really sees a resize.
        window.resize(400, 300);
        QObject::connect(&Notifier::shared(), &Notifier::selectModule, &window,
                         [this](const QVariant& v) { events.push_back("select:" + v.toString()); });
        QObject::connect(&Notifier::shared(), &Notifier::runSmartScan, &window,
                         [this] { events.push_back("scan"); });
    }
    QLabel window {"page"};
    // Notifications in arrival order, as "select:" followed by the module name, or "scan".
    QStringList events;
    // Set by the quit hook; the tests read it to see that the sequence ended.
    bool quit = false;
};

// Runs the clock forward in steps, letting queued notifications arrive between them.
void advance(VirtualScheduler& clock, std::chrono::milliseconds by) {
    // Drains queued events after each 100 ms step so that notifications and timers arrive in
    // order; a span that is not a multiple of 100 ms is rounded up, e.g. 250 ms runs three steps,
    // 300 ms in all.
    for (auto done = 0ms; done < by; done += 100ms) {
        clock.advance(100ms);
        QCoreApplication::processEvents();
    }
}

// Only .png files, sorted by name, so the numeric prefixes give the capture order and the marker
// is left out.
QStringList pngs(const QString& folder) { return QDir(folder).entryList({"*.png"}, QDir::Files, QDir::Name); }

// A sequence into `folder` over the fake program's window, started at once.
std::unique_ptr<ScreenshotSequence> startSequence(const QString& folder, FakeProgram& program, VirtualScheduler& clock,
                                                  std::function<QWidget*()> makePanel = [] { return new QLabel("panel"); }) {
    // The hooks capture program by reference, so program must outlive the sequence; wherever
    // startSequence is used, the sequence is declared after program and is destroyed first.
    auto sequence = std::make_unique<ScreenshotSequence>(folder, ScreenshotSequence::Hooks{
        [&] { return static_cast<QWidget*>(&program.window); },
        std::move(makePanel),
        [&] { program.quit = true; },
    }, clock);
    sequence->start();
    return sequence;
}

} // namespace

TEST(ScreenshotSequence, WalksEveryModuleThenTheScanThenThePanelAndQuits) {
    TempTree tree;
    // A nested path that does not exist yet, to check that start() creates the intermediate
    // folders.
    const QString folder = QString::fromStdString(tree.path("shots/nested"));
    FakeProgram program;
    VirtualScheduler clock;
    auto sequence = startSequence(folder, program, clock);
    EXPECT_TRUE(QDir(folder).exists()) << "the folder is created, intermediate folders included";

    // Once 2.5 s have passed, the window has been resized to the capture size.
    advance(clock, 2500ms);
    EXPECT_EQ(program.window.size(), QSize(1120, 730));

    // Four short modules (1.5 s) and three long ones (4.0 s), one capture after each wait.
    advance(clock, 1400ms);
    EXPECT_TRUE(pngs(folder).isEmpty()) << "the first page is captured only after its wait";
    advance(clock, 18000ms - 1400ms);
    EXPECT_EQ(pngs(folder), QStringList({"01-smartScan.png", "02-cleanup.png", "03-largeFiles.png", "04-duplicates.png",
                                         "05-uninstaller.png", "06-startup.png", "07-performance.png"}));

    // 2.3 s after the last module capture the scan page is captured; events then hold seven
    // selections, one per module, followed by a return to smartScan and the scan request.
    advance(clock, 2300ms);
    EXPECT_TRUE(pngs(folder).contains("20-analyse-en-cours.png"));
    EXPECT_EQ(program.events.mid(7), QStringList({"select:smartScan", "scan"}));
    EXPECT_EQ(program.events.first(), "select:smartScan");
    EXPECT_EQ(program.events.at(6), "select:performance");

    // The marker appears 3 s into the poll: the results follow 0.8 s after the test that sees it.
    advance(clock, 2500ms);
    EXPECT_FALSE(pngs(folder).contains("21-analyse-resultats.png"));
    // Opening for writing creates the empty marker in the capture folder.
    QFile(QDir(folder).filePath(".results-ready")).open(QIODevice::WriteOnly);
    advance(clock, 500ms + 800ms);
    EXPECT_TRUE(pngs(folder).contains("21-analyse-resultats.png"));
    ASSERT_NE(sequence->panelWindow(), nullptr);
    // The panel is captured as a frameless window.
    EXPECT_TRUE(sequence->panelWindow()->windowFlags() & Qt::FramelessWindowHint);

    EXPECT_FALSE(program.quit);
    // 2 s after the results the menu-bar picture is written and the quit hook runs; a null QImage
    // would mean that the file is not a readable picture.
    advance(clock, 2000ms);
    EXPECT_TRUE(pngs(folder).contains("30-barre-des-menus.png"));
    EXPECT_TRUE(program.quit);
    EXPECT_FALSE(QImage(QDir(folder).filePath("30-barre-des-menus.png")).isNull());
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(".results-ready"))) << "the marker is never removed";
}

TEST(ScreenshotSequence, WithoutAMarkerThePollGivesUpAfterFortyTests) {
    TempTree tree;
    const QString folder = QString::fromStdString(tree.path("shots"));
    FakeProgram program;
    VirtualScheduler clock;
    auto sequence = startSequence(folder, program, clock);
    // 22.8 s from start to the scan capture: 2.5 s before the resize, 18 s of modules and 2.3 s
    // for the scan page.
    const auto toScanCapture = 2500ms + 18000ms + 2300ms;
    // Counted from the scan capture, the results picture appears between 40.7 s and 40.9 s, after
    // forty tests of the poll and the 0.8 s that follows the last of them.
    advance(clock, toScanCapture + 40000ms + 700ms);
    EXPECT_FALSE(pngs(folder).contains("21-analyse-resultats.png"));
    advance(clock, 200ms);
    EXPECT_TRUE(pngs(folder).contains("21-analyse-resultats.png"));
}

TEST(ScreenshotSequence, CapturesAreSkippedSilentlyWithoutAWindowOrAWritableFolder) {
    TempTree tree;
    // A plain file takes the folder's name, so the folder cannot be created and no picture can be
    // written.
    tree.file("blocked", "a file where the folder should be");
    const QString folder = QString::fromStdString(tree.path("blocked"));
    bool quit = false;
    VirtualScheduler clock;
    ScreenshotSequence sequence(folder, {
        [] { return static_cast<QWidget*>(nullptr); },
        [] { return new QLabel("panel"); },
        [&] { quit = true; },
    }, clock);
    sequence.start();
    // 2.5 + 18 + 2.3 + 40 + 0.8 + 2 = 65.6 s, the whole run with no marker, ending after the
    // menu-bar step.
    advance(clock, 2500ms + 18000ms + 2300ms + 40000ms + 800ms + 2000ms);
    EXPECT_TRUE(quit) << "the sequence runs to its end whatever fails";
}

TEST(ScreenshotSequence, ThePanelIsCapturedWithNoButtonFocusedAsWhenItOpensFromTheTray) {
    TempTree tree;
    const QString folder = QString::fromStdString(tree.path("shots"));
    FakeProgram program;
    VirtualScheduler clock;
    // A panel with two buttons, either of which could take focus when the panel is shown.
    auto sequence = startSequence(folder, program, clock, [] {
        auto* panel = new QWidget;
        auto* layout = new QVBoxLayout(panel);
        layout->addWidget(new QPushButton("Nettoyer"));
        layout->addWidget(new QPushButton("Quitter"));
        return panel;
    });
    // 24.5 s is 1.7 s past the scan capture; with the marker written now, the 1.3 s advance goes
    // past the results capture, and the panel exists.
    advance(clock, 24500ms);
    QFile(QDir(folder).filePath(".results-ready")).open(QIODevice::WriteOnly);
    advance(clock, 1300ms);
    ASSERT_NE(sequence->panelWindow(), nullptr);
    advance(clock, 1000ms);
    // No button may hold focus in the shown panel.
    EXPECT_EQ(qobject_cast<QPushButton*>(sequence->panelWindow()->focusWidget()), nullptr);
}

namespace {

// The user's thesis, and a link to it planted under the name of the first picture.
struct PlantedLink {
    // Members initialise in order, tree and then the thesis inside it; the constructor then
    // creates shots, plants the link at the first picture's name and gives the folder to
    // folderOwner.
    TempTree tree;
    std::string thesis = tree.file("thesis.tex", "\\chapter{Introduction}");
    QString folder;
    explicit PlantedLink(uid_t folderOwner) {
        folder = QString::fromStdString(tree.dir("shots"));
        tree.symlink("shots/01-smartScan.png", thesis);
        EXPECT_TRUE(FakeOwners::give(tree.path("shots"), folderOwner));
    }
    // True only if the thesis can still be read and holds exactly its original text.
    bool thesisIntact() const {
        QFile file(QString::fromStdString(thesis));
        return file.open(QIODevice::ReadOnly) && file.readAll() == "\\chapter{Introduction}";
    }
    // Runs the whole no-marker timeline of 65.6 s and checks that it ended; program, clock and
    // sequence are locals destroyed in reverse order, so the sequence goes first.
    void runWholeSequence() {
        FakeProgram program;
        VirtualScheduler clock;
        auto sequence = startSequence(folder, program, clock);
        advance(clock, 2500ms + 18000ms + 2300ms + 40000ms + 800ms + 2000ms);
        EXPECT_TRUE(program.quit);
    }
};

} // namespace

TEST(ScreenshotSequence, APictureReplacesALinkInItsPlaceAndNeverWritesThroughIt) {
    PlantedLink planted(::getuid());
    planted.runWholeSequence();

    EXPECT_TRUE(planted.thesisIntact());
    const QFileInfo picture(QDir(planted.folder).filePath("01-smartScan.png"));
    // The link is gone and a real picture stands at its name.
    EXPECT_FALSE(picture.isSymLink());
    EXPECT_FALSE(QImage(picture.filePath()).isNull());
    // Ten pictures: seven modules, the scan, the results and the menu bar; the second count
    // includes hidden and system files, so any leftover temporary file would raise it above ten.
    EXPECT_EQ(pngs(planted.folder).size(), 10) << "and nothing is left beside the pictures";
    EXPECT_EQ(QDir(planted.folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 10);
}

TEST(ScreenshotSequence, NothingIsWrittenIntoAFolderOfAnotherUser) {
    // Handing the folder to another user needs root, so the test skips without it.
    if (!FakeOwners::canGiveAway()) GTEST_SKIP() << "giving a folder to another user needs root";
    PlantedLink planted(FakeOwners::other);
    planted.runWholeSequence();

    EXPECT_TRUE(planted.thesisIntact());
    // The link is untouched and is the only entry in the folder, hidden entries included.
    EXPECT_TRUE(QFileInfo(QDir(planted.folder).filePath("01-smartScan.png")).isSymLink());
    EXPECT_EQ(QDir(planted.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                  .join(", ").toStdString(),
              "01-smartScan.png");
}
