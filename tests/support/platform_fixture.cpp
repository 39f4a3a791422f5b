// Installs and removes the test doubles of PlatformTest.
#include "tests/support/platform_fixture.h"

#include "platform/qt/qt_text_engine.h"
#include "platform/reset_hooks.h"
#include "platform/resources/resources.h"
#include "resources/program_resources.h"

// Clears the platform's state before the doubles go in, so that nothing left by an earlier test
// reaches this one, then hands the platform plain pointers to objects the fixture owns.
void PlatformTest::SetUp() {
    platform::resetForTests();
    platform::installResources(&programResources());
    platform::setWindowHost(&host);
    platform::setClock(&fakeClock);
    platform::setSoundOutput(&sound);
    settingsFolder = std::make_unique<TempSettingsFolder>();
    textEngine = std::make_unique<platform::qt::QtTextEngine>();   // needs the QApplication of test_main
    platform::setTextEngine(textEngine.get());
}

// The reset runs while the doubles are still installed, and the text engine is unhooked before it
// is destroyed.
void PlatformTest::TearDown() {
    platform::resetForTests();
    platform::setTextEngine(nullptr);
    textEngine.reset();
    settingsFolder.reset();
    platform::setSoundOutput(nullptr);
    platform::setClock(nullptr);
    platform::setWindowHost(nullptr);
    platform::installResources(nullptr);
}
