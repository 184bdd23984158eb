// The main of the test programs that need a Qt application object: background results come back
// through its event loop. Widgets are drawn offscreen, and the home, Trash, user defaults and
// caches are throw-away ones, also when a test program is run by hand or its test list is read
// outside the test environment. The screenshot mode is never asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_tree.h"

#ifdef TESSORA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    TempTree home;
    setenv("HOME", home.root().c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.dir(".config").c_str(), 1);
    setenv("XDG_DATA_HOME", home.dir(".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", home.dir(".cache").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("TESSORA_SNAPSHOT");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
