// The main of the test programs that need a Qt application object: background results come back
// through its event loop. Widgets are drawn offscreen, with a throw-away home; the screenshot mode
// is never asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "models/common/background.h"
#include "support/throwaway_home.h"

#ifdef TESSORA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    ThrowAwayHome home;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("TESSORA_SNAPSHOT");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // A job a test left running must not deliver to an application object being destroyed.
    Background::shutdown(status);
    return status;
}
