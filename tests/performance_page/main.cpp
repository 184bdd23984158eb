#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/temp_tree.h"

// The user defaults live under a throw-away home, also when the test is run by hand; widgets are
// drawn offscreen, also when the test list is read outside the test environment.
int main(int argc, char** argv) {
    TempTree home;
    setenv("HOME", home.root().c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.dir(".config").c_str(), 1);
    setenv("XDG_DATA_HOME", home.dir(".local/share").c_str(), 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
