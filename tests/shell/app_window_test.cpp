/*
 * Checks AppWindow's lookup of the shown main window, and openMain, which either runs its open
 * action or reuses a shown main window and then posts the chosen module. Time moves only when the
 * test advances the VirtualScheduler, and posts arrive after deliverQueued, where a SelectRecorder
 * collects them.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "shell_support.h"
#include "support/virtual_scheduler.h"
#include "ui/shell/app_window.h"

namespace {

// Returns a shown top-level widget with the given object name and window type; the widget is freed
// with the pointer.
std::unique_ptr<QWidget> window(const char* name, Qt::WindowType type = Qt::Window) {
    auto w = std::make_unique<QWidget>(nullptr, type);
    w->setObjectName(name);
    w->show();
    return w;
}

} // namespace

TEST(AppWindowLookup, FindsOnlyAShownMainWindow) {
    EXPECT_EQ(AppWindow::mainWindow(), nullptr);
    auto settings = window("settings");
    auto tool = window("main-tool", Qt::Tool);
    // Neither a window named settings nor a Tool-type window counts, even one whose name starts
    // with main-.
    EXPECT_EQ(AppWindow::mainWindow(), nullptr);

    auto main = window("main");
    EXPECT_EQ(AppWindow::mainWindow(), main.get());
    main->hide();
    EXPECT_EQ(AppWindow::mainWindow(), nullptr);

    auto numbered = window("main-2");
    // A suffix after main- still counts as the main window.
    EXPECT_EQ(AppWindow::mainWindow(), numbered.get());
}

TEST(AppWindowOpenMain, WithoutModulePostsNothing) {
    VirtualScheduler clock;
    SelectRecorder posts;
    int opened = 0;
    AppWindow::openMain(std::nullopt, [&] { ++opened; }, clock);
    EXPECT_EQ(opened, 1);
    // Without a module, nothing is scheduled on the clock.
    EXPECT_EQ(clock.pendingCount(), 0u);
    clock.advance(std::chrono::seconds(1));
    deliverQueued();
    EXPECT_TRUE(posts.objects.empty());
}

TEST(AppWindowOpenMain, PostsTheRawValueAfterThreeTenthsOfASecond) {
    VirtualScheduler clock;
    SelectRecorder posts;
    auto main = window("main");
    int opened = 0;
    AppWindow::openMain(Module::duplicates, [&] { ++opened; }, clock);
    EXPECT_EQ(opened, 0);  // the existing window is reused

    clock.advance(std::chrono::milliseconds(299));
    deliverQueued();
    // At 299 ms nothing has been posted; the post comes at 300 ms and carries the module's raw
    // string.
    EXPECT_TRUE(posts.objects.empty());
    clock.advance(std::chrono::milliseconds(1));
    deliverQueued();
    ASSERT_EQ(posts.objects.size(), 1u);
    EXPECT_EQ(posts.objects[0].typeId(), QMetaType::QString);
    EXPECT_EQ(posts.objects[0].toString(), "duplicates");
}

TEST(AppWindowOpenMain, WithNoWindowAndNoActionStillPostsTheModule) {
    VirtualScheduler clock;
    SelectRecorder posts;
    AppWindow::openMain(Module::startup, {}, clock);
    EXPECT_EQ(AppWindow::mainWindow(), nullptr);
    // Advancing by selectDelay is enough, and even with no window and an empty action the module
    // is posted.
    clock.advance(AppWindow::selectDelay);
    deliverQueued();
    ASSERT_EQ(posts.objects.size(), 1u);
    EXPECT_EQ(posts.objects[0].toString(), "startup");
}
