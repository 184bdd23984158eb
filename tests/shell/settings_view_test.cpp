#include <gtest/gtest.h>

#include <QLabel>
#include <filesystem>

#include "core/files/fs.h"
#include "models/preferences/preferences.h"
#include "shell_support.h"
#include "support/temp_tree.h"
#include "ui/shell/settings_view.h"
#include "ui/components/toggle_switch.h"

namespace {

class SettingsViewTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override {
        clearSettings();
        FS::setFullDiskAccessProbe({});
    }
    TempTree tree;
    std::string entry = tree.path("autostart/tessora.desktop");
};

} // namespace

TEST_F(SettingsViewTest, FirstRunShowsBothMenuBarSwitchesOn) {
    SettingsView view(platform::LoginItem(entry, "/usr/bin/tessora"));
    EXPECT_EQ(view.objectName(), "settings");
    EXPECT_EQ(view.size(), QSize(500, 440));
    EXPECT_TRUE(view.showMenuBarExtraSwitch()->isChecked());
    EXPECT_TRUE(view.menuBarShowsFreeSwitch()->isChecked());
    EXPECT_TRUE(view.menuBarShowsFreeSwitch()->isEnabled());
    EXPECT_FALSE(view.launchAtLoginSwitch()->isChecked());
}

TEST_F(SettingsViewTest, TurningTheExtraOffStoresItAndDimsTheSecondSwitch) {
    SettingsView view(platform::LoginItem(entry, "/usr/bin/tessora"));
    view.showMenuBarExtraSwitch()->click();
    EXPECT_FALSE(Preferences::shared().showMenuBarExtra());
    EXPECT_TRUE(Preferences::shared().showMenuBarExtraIsStored());
    EXPECT_FALSE(view.menuBarShowsFreeSwitch()->isEnabled());
    EXPECT_TRUE(view.menuBarShowsFreeSwitch()->isChecked());  // keeps its value
    EXPECT_TRUE(Preferences::shared().menuBarShowsFree());

    view.showMenuBarExtraSwitch()->click();
    EXPECT_TRUE(Preferences::shared().showMenuBarExtra());
    EXPECT_TRUE(view.menuBarShowsFreeSwitch()->isEnabled());
    view.menuBarShowsFreeSwitch()->click();
    EXPECT_FALSE(Preferences::shared().menuBarShowsFree());
}

TEST_F(SettingsViewTest, SwitchesFollowValuesWrittenElsewhere) {
    SettingsView view(platform::LoginItem(entry, "/usr/bin/tessora"));
    Preferences::shared().setShowMenuBarExtra(false);
    Preferences::shared().setMenuBarShowsFree(false);
    EXPECT_FALSE(view.showMenuBarExtraSwitch()->isChecked());
    EXPECT_FALSE(view.menuBarShowsFreeSwitch()->isChecked());
    EXPECT_FALSE(view.menuBarShowsFreeSwitch()->isEnabled());
}

TEST_F(SettingsViewTest, TheLoginSwitchRegistersAndUnregisters) {
    SettingsView view(platform::LoginItem(entry, "/usr/bin/tessora"));
    view.launchAtLoginSwitch()->click();
    EXPECT_TRUE(std::filesystem::exists(entry));
    EXPECT_EQ(view.loginError(), std::nullopt);

    SettingsView reopened(platform::LoginItem(entry, "/usr/bin/tessora"));
    EXPECT_TRUE(reopened.launchAtLoginSwitch()->isChecked());  // already registered
    reopened.launchAtLoginSwitch()->click();
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_FALSE(reopened.launchAtLoginSwitch()->isChecked());
}

TEST_F(SettingsViewTest, AFailedChangeShowsItsTextAndTheRealStateUntilASuccess) {
    const std::string plain = tree.file("config");
    const std::string blocked = plain + "/autostart/tessora.desktop";
    SettingsView view(platform::LoginItem(blocked, "/usr/bin/tessora"));
    view.launchAtLoginSwitch()->click();
    ASSERT_TRUE(view.loginError().has_value());
    EXPECT_TRUE(view.loginError()->startsWith(QString::fromUtf8("Impossible de créer le dossier")));
    EXPECT_FALSE(view.launchAtLoginSwitch()->isChecked());  // back to what is registered
    bool shown = false;
    for (QLabel* label : view.findChildren<QLabel*>())
        if (label->text() == *view.loginError()) shown = label->isVisibleTo(&view);
    EXPECT_TRUE(shown);

    std::filesystem::remove(plain);
    view.launchAtLoginSwitch()->click();
    EXPECT_EQ(view.loginError(), std::nullopt);
    EXPECT_TRUE(view.launchAtLoginSwitch()->isChecked());
    EXPECT_TRUE(std::filesystem::exists(blocked));
}

TEST_F(SettingsViewTest, AccessRowShowsTheProbeAsDrawn) {
    bool granted = false;
    FS::setFullDiskAccessProbe([&] { return granted; });
    SettingsView view(platform::LoginItem(entry, "/usr/bin/tessora"));
    EXPECT_EQ(view.accessStatusLabel()->text(), QString::fromUtf8("Non autorisé"));
    granted = true;
    view.show();
    EXPECT_EQ(view.accessStatusLabel()->text(), QString::fromUtf8("Autorisé"));
}
