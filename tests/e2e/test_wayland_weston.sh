#!/usr/bin/env bash
# In Weston, natively on Wayland (its headless back end, the pixman renderer, a window never
# activated: the headless seat has no keyboard): the board shows from the window's first
# frame, the 28 letters of Explore Alphabet show, the cards of a new game show, and the board
# still shows around the About box; asked to end, the game exits 0. Pictures from
# weston-screenshooter. Skipped where Weston cannot start headless.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
E2E_DISPLAY_LATER=1 play_init "$@"
command=${ZARNELO_COMMAND:?ZARNELO_COMMAND names the zarnelo-command binary}
wayland_start weston

play_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "num_cards dword 8" \
    "letter_form_mode dword 9033" "memory_mode dword 9040" "study_time_mode dword 9063"
wayland_screenshot "$E2E_ARTEFACTS/desktop.png"
wayland_start_game

e2e_log "the first frame that shows the window shows its board"
first="$E2E_ARTEFACTS/first-frame.png"
for ((i = 0; i < 150; i++)); do
    wayland_screenshot "$first"
    [ "$(compare -metric AE "$E2E_ARTEFACTS/desktop.png" "$first" null: 2>&1 || true)" != 0 ] && break
    sleep 0.1
done
board=$(play_reader client "$first")
[ -n "$board" ] || e2e_fail "the window's first frame on the screen shows no board (first-frame.png)"
read -r left top width height <<<"$board"
e2e_log "the board lies at $left $top, $width x $height"
[ "$width" -ge 700 ] && [ "$height" -ge 400 ] || e2e_fail "the first frame shows a board of only $width x $height"
e2e_wait_for_command_socket

e2e_log "Explore Alphabet shows the 28 letters"
"$command" 9003
wayland_wait_for_cards up 28 "$E2E_ARTEFACTS/explorer.png"

e2e_log "New shows the 8 cards of the new game"
"$command" 9004
wayland_wait_for_cards up 8 "$E2E_ARTEFACTS/study.png"

e2e_log "the board still shows around the About box"
"$command" 9006
for ((i = 0; i < 100; i++)); do
    wayland_screenshot "$E2E_ARTEFACTS/about.png"
    grep -q 'set_title("About Zarnelo")' "$E2E_LOG" &&
        [ "$(compare -metric AE "$E2E_ARTEFACTS/study.png" "$E2E_ARTEFACTS/about.png" null: 2>&1 || true)" != 0 ] && break
    sleep 0.1
done
grep -q 'set_title("About Zarnelo")' "$E2E_LOG" || e2e_fail "the About box did not open"
[ -n "$(play_reader client "$E2E_ARTEFACTS/about.png")" ] || e2e_fail "with the About box open, the board shows nothing (about.png)"
[ "$(play_cards "$E2E_ARTEFACTS/about.png" | wc -l)" -ge 1 ] || e2e_fail "with the About box open, no card shows (about.png)"

# The headless seat has no keyboard to close the box with: the game is asked to end.
kill -TERM "$E2E_PID"
e2e_expect_exit "$E2E_PID"
e2e_log "passed"
