/*
 * Tests how the tray controller ties the menu-bar extra to the preferences: its icon, its tooltip
 * text, the panel that drops down on a click, and the context menu. Each test builds a
 * TrayController over a fake monitor whose second figure, 45 270 000 000, is expected to read
 * "45,3 Go". The second constructor argument says whether a tray exists. The third holds
 * callbacks, the first of which opens the main window. A VirtualScheduler passed last lets a test
 * step past the delay before a module is selected.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>

#include "models/common/background.h"
#include "models/preferences/preferences.h"
#include "shell_support.h"
#include "support/temp_tree.h"
#include "support/virtual_scheduler.h"
#include "ui/menubar/menu_bar_panel.h"
#include "ui/menubar/menu_bar_popup.h"
#include "ui/shell/tray_controller.h"

namespace {

// Each test starts and ends with cleared settings so a preference changed in one test never
// carries into the next.
class TrayControllerTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override {
        // Background work must finish first, so that what it queued for the GUI thread exists
        // before deliverQueued runs it; otherwise a late delivery could reach a controller that is
        // already gone.
        Background::waitForIdle();
        deliverQueued();
        clearSettings();
    }
    TempTree tree;
    // The figures are chosen so the label is a known string, "45,3 Go": one decimal and a comma,
    // from the second figure.
    std::unique_ptr<SystemMonitor> monitor = fakeMonitor(500'000'000'000, 45'270'000'000, tree.root());
};

} // namespace

TEST_F(TrayControllerTest, TheIconFollowsTheSettingAtOnce) {
    // The tray exists and the setting starts cleared, so the extra is expected to show at
    // construction.
    TrayController tray(*monitor, true, {});
    ASSERT_NE(tray.icon(), nullptr);
    EXPECT_TRUE(tray.icon()->isVisible());
    EXPECT_TRUE(monitor->isStarted());  // the extra starts the monitor when it first shows

    Preferences::shared().setShowMenuBarExtra(false);
    // The icon is destroyed, not hidden, when the setting goes off, so icon() returns null.
    EXPECT_EQ(tray.icon(), nullptr);
    Preferences::shared().setShowMenuBarExtra(true);
    EXPECT_NE(tray.icon(), nullptr);
}

TEST_F(TrayControllerTest, WithoutATrayThereIsNoExtra) {
    // With no tray, the preference is ignored and the monitor never starts, since the extra never
    // shows.
    TrayController tray(*monitor, false, {});
    EXPECT_EQ(tray.icon(), nullptr);
    Preferences::shared().setShowMenuBarExtra(true);
    EXPECT_EQ(tray.icon(), nullptr);
    EXPECT_FALSE(monitor->isStarted());
}

TEST_F(TrayControllerTest, TheFreeSpaceIsTheTooltipWhileItIsShown) {
    TrayController tray(*monitor, true, {});
    ASSERT_NE(tray.icon(), nullptr);
    EXPECT_EQ(tray.label(), "45,3 Go");
    EXPECT_EQ(tray.icon()->toolTip(), "45,3 Go");

    Preferences::shared().setMenuBarShowsFree(false);
    // With the free-space option off, the label is empty and the tooltip falls back to the program
    // name.
    EXPECT_EQ(tray.label(), "");
    EXPECT_EQ(tray.icon()->toolTip(), "Tessora");
    Preferences::shared().setMenuBarShowsFree(true);
    EXPECT_EQ(tray.icon()->toolTip(), "45,3 Go");
}

TEST_F(TrayControllerTest, AnUnknownCapacityShowsTheSymbolAlone) {
    // A monitor with zero figures gives no label, as when the free-space option is off.
    auto unknown = fakeMonitor(0, 0, tree.root());
    TrayController tray(*unknown, true, {});
    EXPECT_EQ(tray.label(), "");
    EXPECT_EQ(tray.icon()->toolTip(), "Tessora");
}

TEST_F(TrayControllerTest, ClickingTheIconDropsThePanelDownAndClickingAgainClosesIt) {
    TrayController tray(*monitor, true, {});
    EXPECT_EQ(tray.popup(), nullptr);
    emit tray.icon()->activated(QSystemTrayIcon::Trigger);
    ASSERT_NE(tray.popup(), nullptr);
    EXPECT_TRUE(tray.popup()->isVisible());
    emit tray.icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(tray.popup()->isVisible());

    Preferences::shared().setShowMenuBarExtra(false);
    EXPECT_EQ(tray.popup(), nullptr);  // the panel goes with the extra
}

TEST_F(TrayControllerTest, ThePanelOpensTheMainWindowOnTheSmartScan) {
    VirtualScheduler clock;
    SelectRecorder posts;
    int opened = 0;
    // Only the open-window callback is counted; the clock lets the select post be held back until
    // advanced.
    TrayController tray(*monitor, true, {[&] { ++opened; }, {}, {}}, nullptr, clock);
    emit tray.icon()->activated(QSystemTrayIcon::Trigger);
    ASSERT_NE(tray.popup(), nullptr);

    tray.popup()->panel()->openButton()->click();
    EXPECT_EQ(opened, 1);  // no main window yet: a new one
    EXPECT_FALSE(tray.popup()->isVisible());
    // The select post reaches SelectRecorder only after AppWindow::selectDelay on the virtual
    // clock and once the queued events are delivered.
    clock.advance(AppWindow::selectDelay);
    deliverQueued();
    ASSERT_EQ(posts.objects.size(), 1u);
    EXPECT_EQ(posts.objects[0].toString(), "smartScan");
}

TEST_F(TrayControllerTest, TheContextMenuOpensTheMainWindowWithoutChoosingAModule) {
    VirtualScheduler clock;
    SelectRecorder posts;
    int opened = 0;
    TrayController tray(*monitor, true, {[&] { ++opened; }, {}, {}}, nullptr, clock);
    ASSERT_NE(tray.icon()->contextMenu(), nullptr);
    // The first context-menu action opens the window; a full second on the clock still brings no
    // select post.
    tray.icon()->contextMenu()->actions().first()->trigger();
    EXPECT_EQ(opened, 1);
    clock.advance(std::chrono::seconds(1));
    deliverQueued();
    EXPECT_TRUE(posts.objects.empty());
}
