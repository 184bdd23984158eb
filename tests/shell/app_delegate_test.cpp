/*
 * Checks AppDelegate's launch order and its answer on quitting after the last window closes, by
 * handing it hooks that record what they do. At launch the delegate calls the first two hooks at
 * once and queues the monitor, which runs only when deliverQueued hands over queued calls. The
 * screenshot hook runs before that queued call, and only when TESSORA_SNAPSHOT is set and the hook
 * is given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/preferences/preferences.h"
#include "shell_support.h"
#include "ui/shell/app_delegate.h"

namespace {

// Builds a delegate whose hooks append their names to steps, one per slot; the last slot always
// answers true.
struct Journal {
    std::vector<std::string> steps;
    AppDelegate delegate() {
        return AppDelegate({
            [this] { steps.push_back("regular"); },
            [this] { steps.push_back("front"); },
            [this] { steps.push_back("monitor"); },
            [this](const QString& folder) { steps.push_back("screenshots:" + folder.toStdString()); },
            [] { return true; },
        });
    }
};

} // namespace

TEST(AppDelegateLaunch, WithoutScreenshotModeEndsAfterQueuingTheMonitor) {
    ScopedEnv snapshot("TESSORA_SNAPSHOT", nullptr);
    Journal journal;
    journal.delegate().applicationDidFinishLaunching();
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"regular", "front"}));  // the monitor is queued
    deliverQueued();
    EXPECT_EQ(journal.steps, (std::vector<std::string>{"regular", "front", "monitor"}));
}

TEST(AppDelegateLaunch, ScreenshotModeStartsAfterTheMonitorWasQueued) {
    for (const char* value : {"/tmp/captures", ""}) {
        ScopedEnv snapshot("TESSORA_SNAPSHOT", value);
        Journal journal;
        journal.delegate().applicationDidFinishLaunching();
        deliverQueued();
        // The screenshot hook receives the variable's value as is, and runs after the monitor is
        // queued but before it runs.
        EXPECT_EQ(journal.steps, (std::vector<std::string>{"regular", "front", std::string("screenshots:") + value, "monitor"}));
    }
}

TEST(AppDelegateLaunch, WithoutAScreenshotModeTheVariableIsHarmless) {
    ScopedEnv snapshot("TESSORA_SNAPSHOT", "/tmp/captures");
    std::vector<std::string> steps;
    // Only the monitor hook is set; the empty hooks are not called, even with the variable set.
    AppDelegate delegate({{}, {}, [&] { steps.push_back("monitor"); }, {}, {}});
    delegate.applicationDidFinishLaunching();
    deliverQueued();
    EXPECT_EQ(steps, std::vector<std::string>{"monitor"});
}

TEST(AppDelegateQuit, FollowsTheStoredMenuBarSetting) {
    // Settings are cleared before and after so the stored menu bar preference starts at its
    // default and does not leak into other tests.
    clearSettings();
    bool tray = true;
    AppDelegate delegate({{}, {}, {}, {}, [&] { return tray; }});
    // The app quits after its last window only when the stored setting hides the menu bar item or
    // the last hook answers false.
    EXPECT_FALSE(delegate.applicationShouldTerminateAfterLastWindowClosed());
    Preferences::shared().setShowMenuBarExtra(false);
    EXPECT_TRUE(delegate.applicationShouldTerminateAfterLastWindowClosed());
    Preferences::shared().setShowMenuBarExtra(true);
    EXPECT_FALSE(delegate.applicationShouldTerminateAfterLastWindowClosed());
    tray = false;
    EXPECT_TRUE(delegate.applicationShouldTerminateAfterLastWindowClosed());
    clearSettings();
}
