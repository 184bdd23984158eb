// Every page fits the main window at its minimum size: nothing is cut off at the right or bottom.
#include <gtest/gtest.h>

#include <QApplication>

#include "models/preferences/preferences.h"
#include "shell_support.h"
#include "support/temp_tree.h"
#include "ui/shell/main_window.h"

// Marks onboarding as done, so the main window shows its pages rather than the welcome sheet that
// covers it on a first launch.
TEST(MainWindowMinimumSize, EveryPageFitsItsArea) {
    clearSettings();
    Preferences::shared().setDidOnboard(true);
    TempTree tree;
    // A fake monitor over fixed figures, 500 GB total and 200 GB free, rooted in the temporary
    // tree, so no real disk is read.
    auto monitor = fakeMonitor(500'000'000'000, 200'000'000'000, tree.root());
    MainWindow window(*monitor);
    window.resize(MainWindow::minimumWindowSize);
    window.show();
    for (const Module& module : Module::allCases()) {
        window.select(module, false);
        // Runs deferred deletions and pending events so the newly selected page is laid out at its
        // final size before it is measured.
        flushDeletions();
        QApplication::processEvents();
        QWidget* page = window.page();
        ASSERT_NE(page, nullptr);
        // Takes the larger value of the size hint and the explicit minimum in each direction: a
        // hint of 300x200 with a minimum of 320x180 gives 320x200.
        const QSize needed = page->minimumSizeHint().expandedTo(page->minimumSize());
        EXPECT_LE(needed.width(), page->width()) << module.rawValue().toStdString();
        EXPECT_LE(needed.height(), page->height()) << module.rawValue().toStdString();
        // Setting TESSORA_GRAB_DIR also saves a picture of the window for each module.
        if (qEnvironmentVariableIsSet("TESSORA_GRAB_DIR"))
            window.grab().save(qEnvironmentVariable("TESSORA_GRAB_DIR") + "/" + module.rawValue() + ".png");
    }
    clearSettings();
}
