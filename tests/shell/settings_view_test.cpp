/*
 * Tests the settings window. It covers the two menu bar switches stored in Preferences, the
 * launch-at-login switch backed by an entry file in a temporary tree, and the full disk access
 * row. It also checks how a disabled switch dims its title, the focus ring and closing from the
 * keyboard. The fixture clears settings before and after each test and resets the access probe.
 * Each view is built over its own platform::LoginItem.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <filesystem>

#include "core/files/fs.h"
#include "models/preferences/preferences.h"
#include "shell_support.h"
#include "support/temp_tree.h"
#include "ui/shell/settings_view.h"
#include "ui/components/toggle_switch.h"
#include "ui/theme/focus_ring.h"

namespace {

class SettingsViewTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override {
        clearSettings();
        // Resets the probe to empty, so a probe that captures a test's local variable by reference
        // does not outlive that test.
        FS::setFullDiskAccessProbe({});
    }
    TempTree tree;
    // The entry path lies inside the temporary tree, so registering never touches the real
    // autostart folder. It is declared after tree because members are initialised in declaration
    // order.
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
    // The login switch starts off because the entry file does not exist yet.
    EXPECT_FALSE(view.launchAtLoginSwitch()->isChecked());
}

// Turning the extra off stores false, which makes showMenuBarExtraIsStored true. It also disables
// the second switch, which keeps its checked state and its stored value.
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

// The switches follow writes made straight to Preferences, with no event processing between the
// write and the check.
TEST_F(SettingsViewTest, SwitchesFollowValuesWrittenElsewhere) {
    SettingsView view(platform::LoginItem(entry, "/usr/bin/tessora"));
    Preferences::shared().setShowMenuBarExtra(false);
    Preferences::shared().setMenuBarShowsFree(false);
    EXPECT_FALSE(view.showMenuBarExtraSwitch()->isChecked());
    EXPECT_FALSE(view.menuBarShowsFreeSwitch()->isChecked());
    EXPECT_FALSE(view.menuBarShowsFreeSwitch()->isEnabled());
}

// Clicking the switch creates the entry file. A second view over the same entry starts checked
// because the file exists, and clicking it removes the file.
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
    // The blocked path runs through the regular file "config", so its folder cannot be created.
    // Removing that file later lets the next click succeed.
    const std::string blocked = plain + "/autostart/tessora.desktop";
    SettingsView view(platform::LoginItem(blocked, "/usr/bin/tessora"));
    view.launchAtLoginSwitch()->click();
    ASSERT_TRUE(view.loginError().has_value());
    EXPECT_TRUE(view.loginError()->startsWith(QString::fromUtf8("Impossible de créer le dossier")));
    EXPECT_FALSE(view.launchAtLoginSwitch()->isChecked());  // back to what is registered
    bool shown = false;
    // Looks for the label whose text is exactly the error and checks that the view would show it.
    for (QLabel* label : view.findChildren<QLabel*>())
        if (label->text() == *view.loginError()) shown = label->isVisibleTo(&view);
    EXPECT_TRUE(shown);

    std::filesystem::remove(plain);
    view.launchAtLoginSwitch()->click();
    EXPECT_EQ(view.loginError(), std::nullopt);
    EXPECT_TRUE(view.launchAtLoginSwitch()->isChecked());
    EXPECT_TRUE(std::filesystem::exists(blocked));
}

// The status label reads the probe at construction ("Non autorisé") and again when the view is
// shown ("Autorisé").
TEST_F(SettingsViewTest, AccessRowShowsTheProbeAsDrawn) {
    bool granted = false;
    FS::setFullDiskAccessProbe([&] { return granted; });
    SettingsView view(platform::LoginItem(entry, "/usr/bin/tessora"));
    EXPECT_EQ(view.accessStatusLabel()->text(), QString::fromUtf8("Non autorisé"));
    granted = true;
    view.show();
    EXPECT_EQ(view.accessStatusLabel()->text(), QString::fromUtf8("Autorisé"));
}

namespace {

// The brightest grey level of `widget` as drawn in its window.
int brightest(QWidget* widget) {
    // Grabs the widget's rectangle from its window, mapped into window coordinates, so the
    // window's own background behind the label is part of the picture.
    const QImage picture = widget->window()->grab(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size())).toImage();
    int most = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) most = std::max(most, qGray(picture.pixel(x, y)));
    return most;
}

// Finds a switch's title through the label's buddy link, or returns null if no label points to it.
QLabel* titleOf(const SettingsView& view, const ToggleSwitch* toggle) {
    for (QLabel* label : view.findChildren<QLabel*>())
        if (label->buddy() == toggle) return label;
    return nullptr;
}

} // namespace

TEST_F(SettingsViewTest, ADisabledSwitchDimsItsTitleWithIt) {
    SettingsView view(platform::LoginItem(entry, "/usr/bin/tessora"));
    view.show();
    QLabel* title = titleOf(view, view.menuBarShowsFreeSwitch());
    ASSERT_NE(title, nullptr);
    const int lit = brightest(title);
    // Above 230 means close to white while the switch is enabled.
    EXPECT_GT(lit, 230);
    view.showMenuBarExtraSwitch()->click();
    const int dimmed = brightest(title);
    // White at 0.4 over the window's dark fill.
    EXPECT_NEAR(dimmed, 0.4 * 255 + 0.6 * qGray(QColor(0x1B, 0x18, 0x2A).rgb()), 12);
    // The window fill greys to 27, so the expected value is 0.4*255 + 0.6*27 ≈ 118. The dimmed
    // value must also stay below 60% of the lit value: a lit 250 requires under 150.
    EXPECT_LT(dimmed, lit * 0.6);
}

TEST_F(SettingsViewTest, AFreshWindowKeepsTheFocusOffItsSwitchesUntilTabAndThenShowsIt) {
    auto view = std::make_unique<SettingsView>(platform::LoginItem(entry, "/usr/bin/tessora"));
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    // No switch has the focus when the window first appears. That is why the Space below changes
    // nothing and stores nothing.
    EXPECT_EQ(qobject_cast<ToggleSwitch*>(QApplication::focusWidget()), nullptr);

    QTest::keyClick(view->windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(Preferences::shared().showMenuBarExtra());
    EXPECT_FALSE(Preferences::shared().showMenuBarExtraIsStored());

    // Tab puts the focus on the first switch and shows its focus ring. Space then turns that
    // switch off.
    QTest::keyClick(view->windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), view->showMenuBarExtraSwitch());
    QWidget* ring = FocusRing::shownFor(view->showMenuBarExtraSwitch());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    QTest::keyClick(view->windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(Preferences::shared().showMenuBarExtra());
}

// Like the desktop's own settings windows, it closes from the keyboard, whichever control has the
// focus, and nothing changes on the way out.
TEST_F(SettingsViewTest, EscapeAndCtrlWCloseTheWindow) {
    // Each case opens a fresh view. Half the cases first tab onto a switch, so the shortcut is
    // also tried with a switch holding the focus.
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onASwitch;
    };
    const Case cases[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, false},
        {"Escape on a switch", Qt::Key_Escape, Qt::NoModifier, true},
        {"Ctrl+W on a switch", Qt::Key_W, Qt::ControlModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsView view(platform::LoginItem(entry, "/usr/bin/tessora"));
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        if (c.onASwitch) {
            QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), view.showMenuBarExtraSwitch());
        }
        QTest::keyClick(view.windowHandle(), c.key, c.modifiers);
        // The window is hidden, and the preference keeps its default without anything being
        // stored.
        EXPECT_FALSE(view.isVisible());
        EXPECT_TRUE(Preferences::shared().showMenuBarExtra());
        EXPECT_FALSE(Preferences::shared().showMenuBarExtraIsStored());
    }
}
