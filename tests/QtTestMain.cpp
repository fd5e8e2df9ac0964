#include <gtest/gtest.h>

#include <QApplication>

// Qt tests run without a display unless told otherwise. The test binary is also run at build
// time to list its tests, without the test's environment, so the default lives here.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
