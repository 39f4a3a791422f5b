// The six settings live under HKEY_CURRENT_USER\Software\Zarnelo in the real registry, with
// the types and numbers the Linux program stores, and come back at the next start.
#include <string>

#include "app/win_main.h"
#include "common/numbers.h"
#include "tests/windows/game_window.h"

namespace {

// Checks both directions between the menu and the registry while the real program window is
// started and stopped by the fixture. One test makes choices in the menu, closes the window and
// reads the stored values; the other stops the program, writes values, starts it again and reads
// the menu's check marks. A value that cannot be read comes back with the defaults here, so it
// differs in type and size from what is expected.
struct StoredValue {
    DWORD type = REG_NONE;
    DWORD size = 0;
    DWORD value = 0;
};

StoredValue storedValue(const char* name) {
    StoredValue stored;
    BYTE bytes[8] = {};
    // Goes in as the buffer's capacity and comes back as the number of bytes stored, which the
    // test then compares with 4.
    stored.size = sizeof bytes;
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Zarnelo", name, RRF_RT_ANY, &stored.type, bytes, &stored.size) !=
        ERROR_SUCCESS) {
        return {};
    }
    // Puts the number together from its lowest byte up: 0E 00 00 00 gives 14. The top byte is
    // widened first so that its shift cannot run into an int's sign bit.
    stored.value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24;
    return stored;
}

void store(const char* name, DWORD type, DWORD value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Zarnelo", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

bool checked(UINT command) { return (GetMenuState(getMainMenu(), command, MF_BYCOMMAND) & MF_CHECKED) != 0; }

using SettingsRegistryTest = GameWindowTest;

TEST_F(SettingsRegistryTest, TheMenuChoicesAreSavedAsTheSixValuesWhenTheWindowCloses) {
    choose(NUM_CARDS_FEW);
    choose(MATCHING_PICTURE_TO_SOUND);
    choose(LETTER_FORM_INITIAL);
    choose(STUDY_TIME_2_SECONDS);
    // The values are written on closing, so they can be read only after this.
    stop();

    const struct {
        const char* name;
        DWORD type;
        DWORD value;
    } expected[] = {
        {"sound_on", REG_BINARY, 0},
        {"matching_mode", REG_DWORD, MATCHING_PICTURE_TO_SOUND},
        {"num_cards", REG_DWORD, 14},
        {"letter_form_mode", REG_DWORD, LETTER_FORM_INITIAL},
        {"memory_mode", REG_DWORD, MEMORY_MODE_MEMORY_GAME},
        {"study_time_mode", REG_DWORD, STUDY_TIME_2_SECONDS},
    };
    for (const auto& value : expected) {
        const StoredValue stored = storedValue(value.name);
        EXPECT_EQ(stored.type, value.type) << value.name;
        EXPECT_EQ(stored.size, 4u) << value.name;
        EXPECT_EQ(stored.value, value.value) << value.name;
    }
}

TEST_F(SettingsRegistryTest, StoredValuesComeBackAtTheNextStart) {
    // The window must be closed before the values are stored, since closing writes the settings
    // and would replace them.
    stop();
    store("num_cards", REG_DWORD, 18);                                    // snaps to 28
    store("matching_mode", REG_DWORD, 65536 + MATCHING_SOUND_TO_SOUND);   // the low 16 bits count
    store("study_time_mode", REG_DWORD, STUDY_TIME_30_SECONDS);
    start();
    EXPECT_TRUE(checked(NUM_CARDS_MANY));
    EXPECT_TRUE(checked(MATCHING_SOUND_TO_SOUND));
    EXPECT_TRUE(checked(STUDY_TIME_30_SECONDS));
    EXPECT_FALSE(checked(STUDY_TIME_10_SECONDS));
}

}  // namespace
