#!/usr/bin/env bash
# On GNOME's compositor (mutter headless) with its monitor at scale 2, as the display
# settings set it for a 200 % screen: the board is drawn at the monitor's device pixels, its
# letters with edges about half as wide as those of the picture at 1 that mutter scales up
# (smoothly, so that its 2 x 2 blocks are mixed too). Pictures are the screen read back from
# mutter's screencast. Skipped where mutter cannot start headless.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
E2E_DISPLAY_LATER=1 play_init "$@"
command=${ZARNELO_COMMAND:?ZARNELO_COMMAND names the zarnelo-command binary}
# A monitor with room for the window at 2: 1280 x 800 in the desktop's units.
WAYLAND_SCREEN_WIDTH=2560
WAYLAND_SCREEN_HEIGHT=1600
# The letters' edge pixels for each 100 dark ones, at most: about 15 drawn at the device
# pixels, about 30 scaled up from 1.
most_edge_percent=22
wayland_start mutter
wayland_ask scale 2

e2e_log "an open game of 14 letters on the monitor of scale 2"
play_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "letter_form_mode dword 9033" \
    "num_cards dword 14" "memory_mode dword 9041"
wayland_start_game
e2e_wait_for_command_socket
"$command" 9004
shot="$E2E_ARTEFACTS/at-2.png"
wayland_wait_for_cards up 14 "$shot"
read -r dark edge < <(play_reader edges "$shot")
e2e_log "the letters: $dark dark pixels, $edge at their edges"
[ "$dark" -gt 0 ] || e2e_fail "the cards show no letters (see $shot)"
[ $((edge * 100)) -le $((dark * most_edge_percent)) ] ||
    e2e_fail "the letters are the picture at 1 scaled up: $edge edge pixels to $dark dark ones (see $shot)"

"$command" 9001
e2e_expect_exit "$E2E_PID"
e2e_log "passed"
