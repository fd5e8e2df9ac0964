#include <gtest/gtest.h>

#include <QGuiApplication>

// The generator's drawing code needs a GUI application; tests run without a display, also when
// the build lists the tests without the test environment.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
