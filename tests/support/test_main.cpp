// The test program's entry: English texts whatever the desktop's language (the language
// tests switch for themselves), a QApplication for the Qt text engine and widgets, then every test.
#include <cstdlib>

#include <QApplication>

#include <gtest/gtest.h>

#include "platform/kernel/translation.h"
#include "tests/support/language_scope.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    QApplication application(argc, argv);
    platform::startTranslations(builtCatalogueFolder());
    return RUN_ALL_TESTS();
}
