#!/usr/bin/env bash
# On a screen smaller than the default window (a 320 x 240 screen, an 800 x 480 panel) the
# window opens as large as fits, and a New game lays every card out inside it; on a screen
# that has room, the window keeps its default size. Each on an X server of the test's own.
source "$(dirname "$0")/preamble.sh"

# The default: a client of 784 x 542 below the menu bar.
for screen in 320x240 800x480 1024x768; do
    e2e_log "a screen of $screen"
    e2e_private_display "$screen"
    # Picture to Picture, 8 cards, the longest study time: the cards stay face up to be counted.
    play_write_settings "matching_mode dword 9011" "num_cards dword 8" "study_time_mode dword 9065"
    e2e_start_game
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    e2e_log "the window: ${WIDTH}x${HEIGHT} at $X,$Y"
    screen_width=${screen%x*} screen_height=${screen#*x}
    [ "$((X + WIDTH))" -le "$screen_width" ] && [ "$((Y + HEIGHT))" -le "$screen_height" ] ||
        e2e_fail "the window (${WIDTH}x${HEIGHT} at $X,$Y) does not fit the screen of $screen"
    if [ "$screen_width" -ge 784 ]; then
        [ "$WIDTH" -eq 784 ] || e2e_fail "the window is $WIDTH wide where 784 fits"
    else
        [ "$WIDTH" -eq "$screen_width" ] || e2e_fail "the window is $WIDTH wide on a screen of $screen_width"
    fi
    if [ "$screen_height" -lt 600 ]; then
        [ "$HEIGHT" -eq "$screen_height" ] || e2e_fail "the window is $HEIGHT high on a screen of $screen_height"
    fi
    play_focus
    play_keys F2
    play_wait_for_cards up 8 "$E2E_ARTEFACTS/cards-$screen.png" 20
    e2e_log "all 8 cards show inside the window"
    kill "$E2E_PID"
    e2e_expect_exit "$E2E_PID" 10
    kill "$E2E_XVFB_PID"
    wait "$E2E_XVFB_PID" 2>/dev/null || true
done
e2e_log "passed"
