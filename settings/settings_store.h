// Keeps the six settings from one run to the next in the per-user key "Software\Zarnelo".
#pragma once

void openSettingsKey();
void loadSettings();
void saveSettings();
void closeSettingsKey();
bool isSettingsKeyOpen();
// Forgets the key without closing it (the platform's reset has dropped it already); for tests.
void resetSettingsStoreForTests();
