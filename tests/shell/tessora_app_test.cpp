/*
 * Tests TessoraApp: launch, opening and reopening the main window through AppWindow, a single
 * settings window and where it is placed, the screenshot mode's panel factory, and keyboard
 * commands while the welcome sheet is up. The fixture marks onboarding as done. TearDown then
 * closes every top-level window, runs deferred deletions, waits for background work and delivers
 * queued calls, all before clearing settings. Work started by one test therefore cannot reach the
 * next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <QScreen>
#include <QTest>

#include "models/common/background.h"
#include "models/preferences/preferences.h"
#include "shell_support.h"
#include "support/temp_tree.h"
#include "ui/menubar/menu_bar_panel.h"
#include "ui/shell/app_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/onboarding_view.h"
#include "ui/shell/settings_view.h"
#include "ui/shell/tessora_app.h"

namespace {

class TessoraAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearSettings();
        Preferences::shared().setDidOnboard(true);
    }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        flushDeletions();
        Background::waitForIdle();
        deliverQueued();
        clearSettings();
    }
    TempTree tree;
    // Fixed figures of 500 GB total and 200 GB free over the temporary tree. Declared after tree
    // so tree.root() already exists.
    std::unique_ptr<SystemMonitor> monitor = fakeMonitor(500'000'000'000, 200'000'000'000, tree.root());
};

} // namespace

TEST_F(TessoraAppTest, LaunchOpensTheMainWindowAndQueuesTheMonitorStart) {
    // TESSORA_SNAPSHOT is handed nullptr here, whereas the screenshot test hands it a folder.
    ScopedEnv snapshot("TESSORA_SNAPSHOT", nullptr);
    TessoraApp app(*monitor);
    app.launch();
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());  // the delegate's rule decides
    QWidget* window = AppWindow::mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), MainWindow::defaultWindowSize);
    // The monitor start is queued, so isStarted turns true only once queued calls have run.
    deliverQueued();
    EXPECT_TRUE(monitor->isStarted());
}

TEST_F(TessoraAppTest, AClosedMainWindowIsGoneAndOpensAnewWithTheSmartScan) {
    TessoraApp app(*monitor);
    app.openMainWindow();
    auto* first = qobject_cast<MainWindow*>(AppWindow::mainWindow());
    ASSERT_NE(first, nullptr);
    first->select(Module::startup, false);
    // The QPointer becomes null once the window is deleted. Together with flushDeletions, this
    // proves that closing destroys the window rather than hiding it.
    QPointer<QWidget> closed(first);
    first->close();
    flushDeletions();
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(AppWindow::mainWindow(), nullptr);

    // With no main window open, openMain calls the given opener. The new window starts on the
    // smart scan, not on the startup page chosen before closing.
    AppWindow::openMain(std::nullopt, [&] { app.openMainWindow(); });
    auto* second = qobject_cast<MainWindow*>(AppWindow::mainWindow());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->selection(), Module::smartScan);
    int opened = 0;
    AppWindow::openMain(std::nullopt, [&] { ++opened; });
    EXPECT_EQ(opened, 0);  // the open window is reused
}

TEST_F(TessoraAppTest, SettingsOpenOnceAndAreNotAMainWindow) {
    TessoraApp app(*monitor);
    app.openSettings();
    // A second openSettings still leaves exactly one visible SettingsView, and it is never
    // returned as the main window.
    app.openSettings();
    int settings = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<SettingsView*>(window) && window->isVisible()) ++settings;
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(AppWindow::mainWindow(), nullptr);
}

TEST_F(TessoraAppTest, TheScreenshotModeCapturesTheExtrasOwnPanelWithItsThreeFooterButtons) {
    ScopedEnv snapshot("TESSORA_SNAPSHOT", tree.path("shots").c_str());
    TessoraApp app(*monitor);
    QString folder;
    TessoraApp::PanelFactory makePanel;
    // Keeps the folder and the factory passed to the screenshot mode, so the panel can be built
    // and checked after launch.
    app.setScreenshotMode([&](const QString& into, TessoraApp::PanelFactory factory) {
        folder = into;
        makePanel = std::move(factory);
    });
    app.launch();
    deliverQueued();  // the queued monitor start runs while the application is here
    EXPECT_EQ(folder, QString::fromStdString(tree.path("shots")));
    ASSERT_TRUE(makePanel);

    std::unique_ptr<QWidget> captured(makePanel());
    auto* panel = qobject_cast<MenuBarPanel*>(captured.get());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->openButton(), nullptr);
    ASSERT_NE(panel->settingsButton(), nullptr) << "the live panel has a settings button: so has its screenshot";
    ASSERT_NE(panel->quitButton(), nullptr);

    // The captured panel's settings button opens exactly one settings window.
    panel->settingsButton()->click();
    int settings = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<SettingsView*>(window) && window->isVisible()) ++settings;
    EXPECT_EQ(settings, 1);
}

namespace {

// Returns the first visible SettingsView among the top-level windows, or null.
SettingsView* shownSettings() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* settings = qobject_cast<SettingsView*>(window); settings && settings->isVisible()) return settings;
    return nullptr;
}

} // namespace

TEST_F(TessoraAppTest, SettingsOpenOverTheMainWindowOrInTheMiddleOfTheScreen) {
    {
        TessoraApp app(*monitor);
        app.openSettings();
        SettingsView* settings = shownSettings();
        ASSERT_NE(settings, nullptr);
        const QPoint middle = settings->screen()->availableGeometry().center();
        // With no main window, settings are centred on the screen's available area, within 1 px in
        // Manhattan distance.
        EXPECT_LE((settings->geometry().center() - middle).manhattanLength(), 1);
        settings->close();
        flushDeletions();
    }
    TessoraApp app(*monitor);
    app.openMainWindow();
    QWidget* main = AppWindow::mainWindow();
    ASSERT_NE(main, nullptr);
    // Moves the main window, so the check below follows the window's own centre.
    main->move(40, 30);
    app.openSettings();
    SettingsView* settings = shownSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_LE((settings->geometry().center() - main->geometry().center()).manhattanLength(), 1);
}

TEST_F(TessoraAppTest, TheWindowsOwnCommandsStillWorkOverTheSheet) {
    clearSettings();  // a first launch: the welcome sheet covers the window
    TessoraApp app(*monitor);
    int quits = 0;
    app.setQuit([&quits] { ++quits; });
    app.openMainWindow();
    auto* window = qobject_cast<MainWindow*>(AppWindow::mainWindow());
    ASSERT_NE(window, nullptr);
    // Waits until the window is active, so the key clicks below reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_NE(window->onboarding(), nullptr);

    QTest::keyClick(window->windowHandle(), Qt::Key_Comma, Qt::ControlModifier);
    deliverQueued();
    SettingsView* settings = shownSettings();
    ASSERT_NE(settings, nullptr) << "Ctrl+, opens the settings";
    settings->close();
    flushDeletions();

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Ctrl+Q calls the quit hook set above, and the welcome sheet stays in place.
    QTest::keyClick(window->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    deliverQueued();
    EXPECT_EQ(quits, 1) << "Ctrl+Q quits";
    EXPECT_NE(window->onboarding(), nullptr) << "neither command answers the sheet";
}
