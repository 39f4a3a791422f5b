// The test program's entry: English texts whatever the desktop's language (the language
// tests switch for themselves), a QApplication for the Qt text engine and widgets, then every test.
#include <cstdlib>

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

#include "platform/kernel/translation.h"
#include "tests/support/language_scope.h"

namespace {

constexpr int SKIPPED_EXIT_STATUS = 77;

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // ctest sets the offscreen platform for each test, but not for the listing run that
    // discovers them; without a display that run must not fail either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    QApplication application(argc, argv);
    platform::startTranslations(builtCatalogueFolder());
    const int status = RUN_ALL_TESTS();
    // ctest runs a suite at a time: one whose every case was skipped (no sound server, no
    // display) reports itself skipped (77) rather than passed.
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    if (status == 0 && tests.test_to_run_count() > 0 && tests.skipped_test_count() == tests.test_to_run_count()) {
        return SKIPPED_EXIT_STATUS;
    }
    return status;
}
