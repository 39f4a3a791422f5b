// The fixture for tests of the platform layer and the game: every seam replaced by a test double.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/host.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_sound_output.h"
#include "tests/support/temp_settings_folder.h"
#include "tests/support/test_window_host.h"

// SetUp resets the platform state and installs the program's resources, a TestWindowHost,
// a FakeClock, a RecordingSoundOutput that advances the fake clock by each sound's length,
// a settings store in a temporary folder, and the real Qt text engine. TearDown undoes it.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestWindowHost host;
    FakeClock fakeClock;
    RecordingSoundOutput sound{&fakeClock};
    std::unique_ptr<TempSettingsFolder> settingsFolder;
    std::unique_ptr<platform::TextEngine> textEngine;   // a platform::qt::QtTextEngine
};
