#!/usr/bin/env bash
# On native Wayland (a headless sway) with an output of scale 2 the board is drawn at the
# output's device pixels: its letters show 2 x 2 blocks of more than one colour, where the
# picture at 1 scaled up by the compositor has none. Moved to an output of scale 1 and back
# while the game runs, the same board is drawn again at each scale, sharp again at 2.
# Skipped where no headless compositor can start.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
E2E_DISPLAY_LATER=1 play_init "$@"
command=${ZARNELO_COMMAND:?ZARNELO_COMMAND names the zarnelo-command binary}
wayland_start sway
app=org.zarnelo.Zarnelo

# Two outputs, of scale 2 and 1, set before the game connects; its window floats, so that it
# keeps its size from output to output.
swaymsg output HEADLESS-1 resolution 2400x1600 position 0 0 scale 2 >/dev/null
swaymsg create_output >/dev/null
swaymsg output HEADLESS-2 resolution 1200x800 position 1200 0 scale 1 >/dev/null
swaymsg "for_window [app_id=\"$app\"] floating enable" >/dev/null
swaymsg focus output HEADLESS-1 >/dev/null

# A screenshot of sway's output $1 into file $2.
screenshot_of() {
    "${WAYLAND_RUN[@]}" grim -o "$1" "$2"
}
# The cards on output $1, read from a screenshot into $2: the face-up letters' boxes.
cards_on() {
    screenshot_of "$1" "$2"
    play_cards "$2" | grep ' up$' || true
}
# Waits up to 15 s until output $1 shows $2 cards face up; leaves the screenshot in $3.
wait_for_cards_on() {
    local i
    for ((i = 0; i < 75; i++)); do
        [ "$(cards_on "$1" "$3" | wc -l)" -eq "$2" ] && return 0
        sleep 0.2
    done
    e2e_fail "$1 never showed $2 cards face up (see $3)"
}
# Waits up to 10 s until output $1 shows every letter with at least a tenth of its inked
# 2 x 2 blocks mixed (drawn at the device pixels, not doubled); leaves the screenshot in $2.
# Right after a move the compositor may show the last picture of the old scale a moment.
wait_for_sharp_letters() {
    local start unsharp
    start=$(e2e_now_ms)
    while :; do
        screenshot_of "$1" "$2"
        unsharp=$(play_reader blocks "$2" | awk '$3 == 0 || $4 * 10 < $3')
        [ -z "$unsharp" ] && break
        [ $(($(e2e_now_ms) - start)) -ge 10000 ] &&
            e2e_fail "letters on $1 are the picture at 1 scaled up (x y inked mixed): $unsharp (see $2)"
        sleep 0.2
    done
    e2e_log "every letter on $1 is drawn at the device pixels (seen within $(($(e2e_now_ms) - start)) ms)"
}
# The cards of screenshot $1 placed from the first one: where the window stands is sway's.
layout_of() {
    play_cards "$1" | awk 'NR == 1 { x = $1; y = $2 } { print $1 - x, $2 - y, $3, $4, $5 }'
}
# Moves the game's window to output $1.
move_to() {
    swaymsg "[app_id=\"$app\"] move container to output $1" >"$E2E_WORK/moved" || { swaymsg -t get_tree >"$E2E_ARTEFACTS/tree.json"; e2e_fail "sway did not move the window to $1: $(cat "$E2E_WORK/moved")"; }
    swaymsg "[app_id=\"$app\"] focus" >/dev/null
}

e2e_log "an open game of 14 letters on the output of scale 2"
play_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "letter_form_mode dword 9033" \
    "num_cards dword 14" "memory_mode dword 9041"
wayland_start_game
e2e_wait_for_command_socket
"$command" 9004
wait_for_cards_on HEADLESS-1 14 "$E2E_ARTEFACTS/at-2.png"
wait_for_sharp_letters HEADLESS-1 "$E2E_ARTEFACTS/at-2.png"
mapfile -t dealt < <(layout_of "$E2E_ARTEFACTS/at-2.png")

e2e_log "moved to the output of scale 1, the same board"
move_to HEADLESS-2
wait_for_cards_on HEADLESS-2 14 "$E2E_ARTEFACTS/at-1.png"

e2e_log "moved back to scale 2 while running: drawn again at the device pixels"
move_to HEADLESS-1
wait_for_cards_on HEADLESS-1 14 "$E2E_ARTEFACTS/back-at-2.png"
wait_for_sharp_letters HEADLESS-1 "$E2E_ARTEFACTS/back-at-2.png"
mapfile -t again < <(layout_of "$E2E_ARTEFACTS/back-at-2.png")
[ "${dealt[*]}" = "${again[*]}" ] || e2e_fail "the board moved back is not the board dealt (at-2.png, back-at-2.png)"

"$command" 9001
e2e_expect_exit "$E2E_PID"
e2e_log "passed"
