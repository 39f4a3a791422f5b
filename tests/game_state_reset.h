// The game's module state back at its start values, for the tests of every build.
#pragma once

#include "app/win_main.h"
#include "board/game.h"
#include "cards/card_artwork.h"
#include "progress/progress.h"
#include "screen/back_buffer.h"
#include "screen/score.h"
#include "settings/font_menu.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

inline void resetGameStateForTests() {
    resetSettingsForTests();
    resetSettingsStoreForTests();
    resetFontMenuForTests();
    resetMainMenuForTests();
    FlipOverTimer::resetForTests();
    PlaceDownTimer::resetForTests();
    resetBackBufferForTests();
    resetCardBrushesForTests();
    Game::end();
    resetScore();
    resetProgressForTests();
}
