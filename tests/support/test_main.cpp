// The test program's entry: a QApplication for the Qt text engine and widgets, then every test.
#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // ctest sets the offscreen platform for each test, but not for the listing run that
    // discovers them; without a display that run must not fail either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
