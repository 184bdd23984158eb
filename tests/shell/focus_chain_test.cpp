// The whole main window works from the keyboard: on each page (before and after its scan, where
// it has one) the Tab round reaches every control a click can use, the module list, the start of
// a scan, every switch, and each stop draws something when it takes the focus, around or over
// itself, as it does over the welcome sheet. The module list moves with its keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <algorithm>
#include <string>
#include <vector>

#include "core/files/fs.h"
#include "models/common/background.h"
#include "models/preferences/preferences.h"
#include "shell_support.h"
#include "support/tab_round.h"
#include "support/temp_tree.h"
#include "ui/theme/focus_ring.h"
#include "ui/components/toggle_switch.h"
#include "ui/components/confirm_dialog.h"
#include "models/duplicates/duplicates_model.h"
#include "ui/pages/duplicates/duplicate_list.h"
#include "ui/pages/duplicates/duplicates_view.h"
#include "ui/pages/largefiles/file_table.h"
#include "ui/pages/largefiles/large_files_view.h"
#include "ui/pages/smartscan/scan_orb.h"
#include "ui/pages/startup/launch_item_row.h"
#include "ui/pages/startup/startup_view.h"
#include "ui/pages/uninstaller/app_detail_pane.h"
#include "ui/pages/uninstaller/app_list_pane.h"
#include "ui/pages/uninstaller/uninstaller_view.h"
#include "ui/shell/main_window.h"
#include "ui/shell/onboarding_view.h"
#include "ui/shell/sidebar.h"
#include "ui/shell/sidebar_row.h"

namespace {

class FocusChainTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override {
        flushDeletions();
        Background::waitForIdle();
        deliverQueued();
        clearSettings();
    }
    TempTree tree;
    std::unique_ptr<SystemMonitor> monitor = fakeMonitor(500'000'000'000, 200'000'000'000, tree.root());
};

// Lets the pages' background work end, so nothing changes on screen but the focus.
void settleWindow() {
    for (int round = 0; round < 8; ++round) {
        Background::waitForIdle();
        deliverQueued();
    }
}

// The button that takes a page from its first screen to a scan's results, where it has one.
QPushButton* scanButton(const QWidget* page) {
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->isVisible() && (button->text() == "Analyser" || button->text() == "Rechercher")) return button;
    return nullptr;
}

bool stoppedOn(const TabRound::Round& round, const QWidget* control) {
    return std::find(round.stops.begin(), round.stops.end(), TabRound::describe(control)) != round.stops.end();
}

// The controls named on every page: the module list's stop, each switch and the start of a scan.
void expectNamedControlsReached(const MainWindow& window, const TabRound::Round& round) {
    EXPECT_TRUE(stoppedOn(round, window.sidebar()->row(window.selection()))) << "the module list";
    for (const ToggleSwitch* toggle : window.page()->findChildren<ToggleSwitch*>()) {
        if (toggle->isVisible() && toggle->isEnabled()) {
            EXPECT_TRUE(stoppedOn(round, toggle)) << toggle->accessibleName().toStdString();
        }
    }
    if (const QWidget* scan = scanButton(window.page())) {
        EXPECT_TRUE(stoppedOn(round, scan)) << "the scan's start";
    }
    if (const QWidget* orb = window.page()->findChild<ScanOrb*>(); orb && orb->isVisible()) {
        EXPECT_TRUE(stoppedOn(round, orb)) << "the scan's start";
    }
}

void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.windowHandle(), Qt::Key(key), modifiers);
    deliverQueued();
}

} // namespace

TEST_F(FocusChainTest, EveryTabStopOnEveryPageShowsTheFocus) {
    Preferences::shared().setDidOnboard(true);
    MainWindow window(*monitor);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::size_t stops = 0;
    for (const Module& module : Module::allCases()) {
        SCOPED_TRACE(module.rawValue().toStdString());
        window.select(module, false);
        flushDeletions();
        settleWindow();
        const TabRound::Round round = TabRound::walk(window);
        EXPECT_EQ(round.invisible, std::vector<std::string>{});
        EXPECT_EQ(round.clipped, std::vector<std::string>{});
        EXPECT_EQ(round.unreached, std::vector<std::string>{});
        expectNamedControlsReached(window, round);
        stops += round.stops.size();
        if (QPushButton* scan = scanButton(window.page())) {
            scan->click();
            settleWindow();
            const TabRound::Round after = TabRound::walk(window);
            EXPECT_EQ(after.invisible, std::vector<std::string>{}) << "after its scan";
            EXPECT_EQ(after.clipped, std::vector<std::string>{}) << "after its scan";
            EXPECT_EQ(after.unreached, std::vector<std::string>{}) << "after its scan";
            expectNamedControlsReached(window, after);
        }
    }
    EXPECT_GT(stops, 0u) << "the round went somewhere";
}

TEST_F(FocusChainTest, EveryModuleIsReachedFromTheKeyboardThroughTheSidebar) {
    Preferences::shared().setDidOnboard(true);
    MainWindow window(*monitor);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const std::vector<SidebarRow*>& rows = window.sidebar()->rows();
    // Tab comes to the module list once, on its selected row.
    for (int press = 0; press < 60 && !qobject_cast<SidebarRow*>(QApplication::focusWidget()); ++press)
        ::press(window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window.sidebar()->row(Module::smartScan));
    // Down goes through every module in the sidebar's order, the focus and the page with it.
    std::vector<Module> reached {window.selection()};
    for (std::size_t i = 1; i < rows.size(); ++i) {
        press(window, Qt::Key_Down);
        flushDeletions();
        reached.push_back(window.selection());
        EXPECT_EQ(QApplication::focusWidget(), window.sidebar()->row(window.selection()));
        EXPECT_NE(FocusRing::shownFor(window.sidebar()->row(window.selection())), nullptr) << "the ring moves too";
    }
    EXPECT_EQ(reached, std::vector<Module>(Module::allCases().begin(), Module::allCases().end()));
    press(window, Qt::Key_Down);
    EXPECT_EQ(window.selection(), Module::performance) << "the last row stays";
    press(window, Qt::Key_Up);
    EXPECT_EQ(window.selection(), Module::startup);
    press(window, Qt::Key_Home);
    EXPECT_EQ(window.selection(), Module::smartScan);
    press(window, Qt::Key_End);
    EXPECT_EQ(window.selection(), Module::performance);
    // One stop only: Tab leaves the list for the page, Shift+Tab comes back to it.
    press(window, Qt::Key_Tab);
    EXPECT_FALSE(qobject_cast<SidebarRow*>(QApplication::focusWidget()));
    press(window, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.sidebar()->row(Module::performance));

    // From anywhere in the window: Ctrl and a module's place, Ctrl+Page Up and Page Down.
    const std::pair<std::pair<int, Qt::KeyboardModifiers>, Module> shortcuts[] = {
        {{Qt::Key_3, Qt::ControlModifier}, Module::largeFiles},
        {{Qt::Key_PageDown, Qt::ControlModifier}, Module::duplicates},
        {{Qt::Key_PageUp, Qt::ControlModifier}, Module::largeFiles},
        {{Qt::Key_1, Qt::ControlModifier}, Module::smartScan},
        {{Qt::Key_7, Qt::ControlModifier}, Module::performance},
    };
    for (const auto& [keys, module] : shortcuts) {
        press(window, keys.first, keys.second);
        flushDeletions();
        EXPECT_EQ(window.selection(), module) << module.rawValue().toStdString();
    }
}

// A scan started from the keyboard keeps the focus on its page, where Qt passed the focus of its
// disabled (or hidden) start on to the sidebar: while it runs the page holds it, and at its end the
// button that scans has it again, ringed. On the smart scan, whose results replace the orb, that
// is the results' "Nouvelle analyse".
TEST_F(FocusChainTest, AScanStartedFromTheKeyboardEndsWithTheFocusOnItsButton) {
    struct Case {
        Module module;
        QString start;  // the text of the control that starts the scan
        QString after;  // the text of the control that has the focus once it is over
    };
    const Case cases[] = {
        {Module::smartScan, "Analyser", "Nouvelle analyse"},
        {Module::cleanup, "Analyser", "Analyser"},
        {Module::largeFiles, "Analyser", "Analyser"},
        {Module::duplicates, "Rechercher", "Rechercher"},
    };
    Preferences::shared().setDidOnboard(true);
    MainWindow window(*monitor);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto shownButton = [&window](const QString& text) -> QAbstractButton* {
        for (QAbstractButton* button : window.page()->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() && button->text() == text) return button;
        return nullptr;
    };
    const auto onPage = [&window](const QWidget* widget) {
        return widget && (widget == window.page() || window.page()->isAncestorOf(widget));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module.rawValue().toStdString());
        window.select(c.module, false);
        flushDeletions();
        settleWindow();
        QAbstractButton* start = shownButton(c.start);
        ASSERT_NE(start, nullptr);
        for (int tab = 0; tab < 60 && QApplication::focusWidget() != start; ++tab) press(window, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), start);

        // Where the focus goes from the press on: each widget that takes it.
        std::vector<std::string> path;
        const QMetaObject::Connection watch = QObject::connect(
            qApp, &QApplication::focusChanged, &window, [&path, &onPage](QWidget*, QWidget* now) {
                path.push_back((onPage(now) ? "" : "off the page: ") + (now ? TabRound::describe(now) : "nothing"));
            });
        press(window, Qt::Key_Space);
        // Waits for the scan's end, whose pauses run on the clock on the smart scan.
        QAbstractButton* after = nullptr;
        for (int wait = 0; wait < 200 && !(after = shownButton(c.after)); ++wait) {
            settleWindow();
            QTest::qWait(50);
        }
        ASSERT_NE(after, nullptr) << "the scan ended";
        settleWindow();
        QObject::disconnect(watch);
        ASSERT_FALSE(path.empty()) << "the scan took its start away";
        for (const std::string& stop : path) EXPECT_EQ(stop.rfind("off the page", 0), std::string::npos) << stop;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(TabRound::describe(focus), TabRound::describe(after));
        EXPECT_NE(FocusRing::shownFor(focus), nullptr) << "ringed, as the keyboard left it";
    }
}

// An action chosen from the keyboard and confirmed there keeps the focus on its page, where Qt
// passed the focus of the button it takes away on to the sidebar. A move to the Trash brings the
// keyboard back to the results it left, or, when it left none, to the button that scans again, as
// at the end of a scan; an uninstall to the list of applications; a service turned off to the
// next service's "Désactiver", else the one before, else "Actualiser".
TEST_F(FocusChainTest, AnActionFromTheKeyboardLeavesTheFocusOnItsPage) {
    namespace fs = std::filesystem;
    constexpr std::size_t overOneMB = 1'010'000;
    // The pages read the user's home: the test program's own.
    const fs::path home = std::getenv("HOME");
    const auto write = [&home](const std::string& relative, const std::string& contents) {
        const fs::path path = home / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    };
    const auto megabyteOf = [](char fill) { return std::string(overOneMB, fill); };
    const auto plist = [](const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
    };
    const auto application = [&plist](const std::string& name, const std::string& identifier) {
        return std::pair<std::string, std::string>(
            "Applications/" + name + ".app/Contents/Info.plist",
            plist("<key>CFBundleIdentifier</key><string>" + identifier + "</string><key>CFBundleName</key><string>" + name +
                  "</string>"));
    };
    const auto service = [&plist](const std::string& label) {
        return std::pair<std::string, std::string>(
            "Library/LaunchAgents/" + label + ".plist",
            plist("<key>Label</key><string>" + label + "</string><key>Program</key><string>/usr/local/bin/tool</string>"));
    };
    struct Case {
        const char* name;
        Module module;
        std::vector<std::pair<std::string, std::string>> files;  // under the home folder: path and contents
        std::function<void(QWidget* page)> choose;  // what the action takes, once the page has its list
        std::function<QWidget*(QWidget* page)> button;  // the action's button
        std::function<QWidget*(QWidget* page)> after;  // where the focus is once it is done
    };
    const auto largeFiles = [](QWidget* page) { return qobject_cast<LargeFilesView*>(page); };
    const auto duplicates = [](QWidget* page) { return qobject_cast<DuplicatesView*>(page); };
    const auto uninstaller = [](QWidget* page) { return qobject_cast<UninstallerView*>(page); };
    const auto startup = [](QWidget* page) { return qobject_cast<StartupView*>(page); };
    const auto disableOf = [&startup](QWidget* page, const std::string& label) -> QWidget* {
        for (LaunchItemRow* row : startup(page)->rows())
            if (row->item().label == label) return row->disableButton();
        return nullptr;
    };
    const Case cases[] = {
        {"large files, some moved", Module::largeFiles, {{"Documents/a.mov", megabyteOf('a')}, {"Documents/b.mov", megabyteOf('b')}},
         [&](QWidget* page) { largeFiles(page)->model().setSelection({largeFiles(page)->model().files().front().url}); },
         [&](QWidget* page) { return largeFiles(page)->trashButton(); },
         [&](QWidget* page) { return largeFiles(page)->table(); }},
        {"large files, all moved", Module::largeFiles, {{"Documents/a.mov", megabyteOf('a')}, {"Documents/b.mov", megabyteOf('b')}},
         [&](QWidget* page) {
             std::set<std::string> all;
             for (const FileEntry& file : largeFiles(page)->model().files()) all.insert(file.url);
             largeFiles(page)->model().setSelection(all);
         },
         [&](QWidget* page) { return largeFiles(page)->trashButton(); },
         [&](QWidget* page) { return largeFiles(page)->scanButton(); }},
        {"duplicates, a copy moved", Module::duplicates,
         {{"Downloads/a.zip", megabyteOf('a')}, {"Downloads/a 2.zip", megabyteOf('a')}, {"Downloads/a 3.zip", megabyteOf('a')}},
         [&](QWidget* page) {
             DuplicatesModel& model = duplicates(page)->model();
             const DuplicateGroup group = model.groups().front();
             model.toggle(group.files.back().url, group);  // one copy stays, beside the original
         },
         [&](QWidget* page) { return duplicates(page)->deleteButton(); },
         [&](QWidget* page) { return duplicates(page)->list(); }},
        {"duplicates, every copy moved", Module::duplicates, {{"Downloads/a.zip", megabyteOf('a')}, {"Downloads/a 2.zip", megabyteOf('a')}},
         [](QWidget*) {},
         [&](QWidget* page) { return duplicates(page)->deleteButton(); },
         [&](QWidget* page) { return duplicates(page)->searchButton(); }},
        {"an application uninstalled", Module::uninstaller,
         {application("Alpha", "com.example.alpha"), application("Beta", "com.example.beta")},
         [&](QWidget* page) { uninstaller(page)->model().select(uninstaller(page)->model().apps().front()); },
         [&](QWidget* page) { return uninstaller(page)->detailPane()->uninstallButton(); },
         [&](QWidget* page) { return uninstaller(page)->listPane()->list(); }},
        {"a service turned off, others after it", Module::startup,
         {service("com.example.a"), service("com.example.b"), service("com.example.c")},
         [](QWidget*) {},
         [&](QWidget* page) { return disableOf(page, "com.example.b"); },
         [&](QWidget* page) { return disableOf(page, "com.example.c"); }},
        {"the last service turned off", Module::startup, {service("com.example.a"), service("com.example.b")},
         [](QWidget*) {},
         [&](QWidget* page) { return disableOf(page, "com.example.b"); },
         [&](QWidget* page) { return disableOf(page, "com.example.a"); }},
        {"the only service turned off", Module::startup, {service("com.example.a")},
         [](QWidget*) {},
         [&](QWidget* page) { return disableOf(page, "com.example.a"); },
         [&](QWidget* page) { return startup(page)->refreshButton(); }},
    };
    Preferences::shared().setDidOnboard(true);
    MainWindow window(*monitor);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto onPage = [&window](const QWidget* widget) {
        return widget && (widget == window.page() || window.page()->isAncestorOf(widget));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> paths;
        for (const auto& [relative, contents] : c.files) paths.push_back(write(relative, contents));
        window.select(Module::smartScan, false);  // a fresh page, without the last case's results
        window.select(c.module, false);
        flushDeletions();
        settleWindow();
        if (LargeFilesView* page = largeFiles(window.page())) page->model().setMinSizeMB(1);
        // The pages without a scan read their list as they come into view.
        if (QPushButton* scan = scanButton(window.page())) {
            scan->click();
            for (int wait = 0; wait < 200 && !scan->isEnabled(); ++wait) {
                settleWindow();
                QTest::qWait(10);
            }
        }
        settleWindow();
        c.choose(window.page());
        settleWindow();
        const QPointer<QWidget> action = c.button(window.page());  // a service's row goes with its service
        ASSERT_NE(action.data(), nullptr);
        ASSERT_TRUE(action->isVisible() && action->isEnabled());
        for (int tab = 0; tab < 60 && QApplication::focusWidget() != action; ++tab) press(window, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), action.data());

        std::vector<std::string> path;
        const QMetaObject::Connection watch = QObject::connect(
            qApp, &QApplication::focusChanged, &window, [&path, &onPage](QWidget*, QWidget* now) {
                // The dialog takes the activation and gives it back: no step of the page's own.
                if (!now || qobject_cast<ConfirmDialog*>(now->window())) return;
                path.push_back((onPage(now) ? "" : "off the page: ") + TabRound::describe(now));
            });
        // The confirmation, once it is up, is answered from the keyboard: Return chooses the action.
        bool asked = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&asked, &answer] {
            auto* dialog = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            answer.stop();
            asked = true;
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        });
        answer.start(10);
        press(window, Qt::Key_Space);
        // A page may open its question without waiting on it.
        for (int wait = 0; wait < 200 && !asked; ++wait) QTest::qWait(10);
        answer.stop();
        window.activateWindow();  // as the desktop does once the dialog is gone; offscreen gives it to no one
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        flushDeletions();
        settleWindow();
        QObject::disconnect(watch);
        ASSERT_TRUE(asked) << "the action was confirmed";
        EXPECT_FALSE(action && action->isVisible() && action->isEnabled()) << "the action took its button away";
        for (const std::string& stop : path) EXPECT_EQ(stop.rfind("off the page", 0), std::string::npos) << stop;
        QWidget* focus = QApplication::focusWidget();
        QWidget* expected = c.after(window.page());
        ASSERT_NE(focus, nullptr);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(focus, expected) << TabRound::describe(focus) << " instead of " << TabRound::describe(expected);
        EXPECT_NE(FocusRing::shownFor(focus), nullptr) << "ringed, as the keyboard left it";
        for (const std::string& file : paths) fs::remove(file);
        for (const char* folder : {"Applications", "Library/LaunchAgents"}) fs::remove_all(home / folder);
    }
}

TEST_F(FocusChainTest, EveryTabStopOverTheWelcomeSheetShowsTheFocus) {
    for (const bool access : {false, true}) {
        SCOPED_TRACE(access ? "with access" : "without access");
        clearSettings();
        FS::setFullDiskAccessProbe([access] { return access; });
        MainWindow window(*monitor);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        OnboardingView* sheet = window.onboarding();
        ASSERT_NE(sheet, nullptr);
        settleWindow();
        // Each step of the sheet, moved through by its primary button.
        for (int step = 0; step < 3 && window.onboarding(); ++step) {
            SCOPED_TRACE(step);
            const TabRound::Round round = TabRound::walk(window);
            EXPECT_EQ(round.invisible, std::vector<std::string>{});
            EXPECT_EQ(round.clipped, std::vector<std::string>{});
            EXPECT_NE(std::find(round.stops.begin(), round.stops.end(), TabRound::describe(sheet->primaryButton())),
                      round.stops.end()) << "the primary button is a stop";
            sheet->primaryButton()->click();
            deliverQueued();
        }
        flushDeletions();
    }
    FS::setFullDiskAccessProbe({});
}
