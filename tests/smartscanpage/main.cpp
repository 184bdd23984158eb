#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/temp_tree.h"

// Widgets are drawn offscreen; the user defaults and the Trash live under a throw-away home, also
// when the test is run by hand.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TempTree home;
    setenv("HOME", home.root().c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.dir(".config").c_str(), 1);
    setenv("XDG_DATA_HOME", home.dir(".local/share").c_str(), 1);
    unsetenv("TESSORA_SNAPSHOT");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
