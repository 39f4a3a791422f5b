// The player's choices as plain process-wide values, with the check marks of their menus.
#pragma once

#include <cstdint>

#include "common/numbers.h"
#include "platform/win32.h"

void setSettingsMenu(HMENU menu);
int getMatchingMode();
int getLetterForm();
int getNumCards();
int getStudyTime();
int getMemoryMode();
DWORD isSoundOn();
void onMatchingModeSelect(uint16_t id);
void onLetterFormSelect(uint16_t id);
void onNumCardsSelect(uint16_t id);
void setNumCards(int count);
void snapNumCards();
void onStudyTimeSelect(uint16_t id);
void onMemorySelect(uint16_t id);
void onSoundToggle();
void setSoundOn(DWORD flag);
int numCardsFor(int command);
void applySettingsToMenu();
// Back to the values at process start; for tests.
void resetSettingsForTests();
