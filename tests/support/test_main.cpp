// The test program's entry: English texts whatever the desktop's language (the language
// tests switch for themselves), a QApplication for the Qt text engine and widgets, then every test.
#include <cstdlib>

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

#include "platform/kernel/translation.h"
#include "tests/support/language_scope.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // ctest sets the offscreen platform for each test, but not for the listing run that
    // discovers them; without a display that run must not fail either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    QApplication application(argc, argv);
    platform::startTranslations(builtCatalogueFolder());
    return RUN_ALL_TESTS();
}
