// Restores the six settings from the per-user key at start-up and writes them back at the end.
#include "settings/settings_store.h"

#include "platform/win32.h"
#include "settings/settings.h"

namespace {

HKEY settingsKey = nullptr;   // open from window creation to window destruction; null when none

// Reads one 4-byte value. A value that is missing, unreadable or not four bytes long leaves
// `current` as it is, so the setting keeps the value it had (its start value at start-up).
DWORD readValue(const char* name, DWORD current) {
    BYTE buffer[4];
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    if (RegQueryValueExA(settingsKey, name, nullptr, &type, buffer, &size) != ERROR_SUCCESS || size != sizeof buffer) {
        return current;
    }
    return static_cast<DWORD>(buffer[0]) | static_cast<DWORD>(buffer[1]) << 8 | static_cast<DWORD>(buffer[2]) << 16 |
           static_cast<DWORD>(buffer[3]) << 24;
}

void writeValue(const char* name, DWORD type, DWORD value) {
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 24)};
    RegSetValueExA(settingsKey, name, 0, type, bytes, sizeof bytes);
}

uint16_t low16(DWORD value) { return static_cast<uint16_t>(value & 0xFFFF); }

}  // namespace

void openSettingsKey() {
    char keyClass[] = "Application Key";
    DWORD disposition = 0;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Zarnelo", 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition) != ERROR_SUCCESS) {
        return;   // run with the start values and save nothing
    }
    settingsKey = key;
    if (disposition == REG_CREATED_NEW_KEY) {
        saveSettings();
    } else {
        loadSettings();
    }
}

void loadSettings() {
    const DWORD soundOn = readValue("sound_on", isSoundOn());
    const DWORD matchingMode = readValue("matching_mode", static_cast<DWORD>(getMatchingMode()));
    const DWORD numCards = readValue("num_cards", static_cast<DWORD>(getNumCards()));
    const DWORD letterForm = readValue("letter_form_mode", static_cast<DWORD>(getLetterForm()));
    const DWORD memoryMode = readValue("memory_mode", static_cast<DWORD>(getMemoryMode()));
    const DWORD studyTime = readValue("study_time_mode", static_cast<DWORD>(getStudyTime()));

    setSoundOn(soundOn);
    setNumCards(static_cast<int>(numCards));
    onMatchingModeSelect(low16(matchingMode));
    onLetterFormSelect(low16(letterForm));
    onMemorySelect(low16(memoryMode));
    onStudyTimeSelect(low16(studyTime));
}

void saveSettings() {
    const DWORD soundOn = isSoundOn();
    const DWORD matchingMode = static_cast<DWORD>(getMatchingMode());
    const DWORD numCards = static_cast<DWORD>(getNumCards());
    const DWORD letterForm = static_cast<DWORD>(getLetterForm());
    const DWORD memoryMode = static_cast<DWORD>(getMemoryMode());
    const DWORD studyTime = static_cast<DWORD>(getStudyTime());
    if (settingsKey == nullptr) return;

    writeValue("sound_on", REG_BINARY, soundOn);
    writeValue("matching_mode", REG_DWORD, matchingMode);
    writeValue("num_cards", REG_DWORD, numCards);
    writeValue("letter_form_mode", REG_DWORD, letterForm);
    writeValue("memory_mode", REG_DWORD, memoryMode);
    writeValue("study_time_mode", REG_DWORD, studyTime);
    // The six go to the store together, in one replace of its file.
    RegFlushKey(settingsKey);
}

void closeSettingsKey() {
    saveSettings();
    if (settingsKey != nullptr) RegCloseKey(settingsKey);
    settingsKey = nullptr;
}

bool isSettingsKeyOpen() { return settingsKey != nullptr; }

void resetSettingsStoreForTests() { settingsKey = nullptr; }
