#!/usr/bin/env bash
# A screen reader follows a whole keyboard game through AT-SPI, on buses of the test's own: the
# main window is a frame named Zarnelo, the board a list of its cards by place and face, the
# focus follows the red frame, found cards leave, and the banners and the score are announced
# (screen_reader_game.py plays and checks; its events are kept in the artefacts); after the
# About box the focus is back on the framed card.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
source "$(dirname "$0")/accessibility_lib.sh"
play_init "$@"
e2e_private_display 1280x1024
accessibility_session

# Picture to Picture, 8 cards, isolated forms, the memory game, 6 seconds of study, cues off.
play_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "num_cards dword 8" \
    "letter_form_mode dword 9033" "memory_mode dword 9040" "study_time_mode dword 9062"
e2e_start_game
e2e_wait_for_command_socket
play_focus
if ! /usr/bin/python3 "$(dirname "$0")/screen_reader_game.py" "$E2E_PID" "$E2E_WINDOW" "$E2E_ARTEFACTS/events.log"; then
    e2e_fail "the screen reader could not follow the game (events in $E2E_ARTEFACTS/events.log)"
fi
play_close
