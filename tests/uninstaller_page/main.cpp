// The page tests need a widget application; background results come back through its event loop.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widgets are drawn offscreen, also when the test list is read outside the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
