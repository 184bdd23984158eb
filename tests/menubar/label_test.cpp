#include <QSystemTrayIcon>

#include "models/preferences/preferences.h"
#include "panel_fixture.h"
#include "ui/menubar/menu_bar_label.h"

using LabelTest = PanelTest;

TEST_F(LabelTest, TheFreeSpaceFollowsTheMonitorAndTheSetting) {
    QSystemTrayIcon icon;
    MenuBarLabel label(*monitor, icon);
    EXPECT_TRUE(monitor->isStarted()) << "the label starts the monitor when it first shows";
    EXPECT_EQ(label.text(), "") << "the start read a capacity of 0: the symbol alone";

    machine->disk = {500'000'000'000, 45'270'000'000};
    monitor->refreshFast();
    EXPECT_EQ(label.text(), "45,3 Go");
    EXPECT_EQ(icon.toolTip(), "45,3 Go");

    Preferences::shared().setMenuBarShowsFree(false);
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(icon.toolTip(), "Tessora");
    Preferences::shared().setMenuBarShowsFree(true);
    EXPECT_EQ(icon.toolTip(), "45,3 Go");

    machine->disk = {};  // the volume could not be read
    monitor->refreshFast();
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(icon.toolTip(), "Tessora");
}

TEST_F(LabelTest, ASecondLabelStartsNothingNew) {
    monitor->start();
    const int reads = machine->diskReadCount();
    QSystemTrayIcon icon;
    MenuBarLabel label(*monitor, icon);
    EXPECT_EQ(machine->diskReadCount(), reads);
}
