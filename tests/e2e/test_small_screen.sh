#!/usr/bin/env bash
# On a screen smaller than the default window (a 320 x 240 screen, an 800 x 480 panel), or
# whose work area is (the screen less its panels and docks, _NET_WORKAREA), the window opens
# as large as fits, and a New game lays every card out inside it; where there is room, the
# window keeps its default size. Each on an X server of the test's own.
source "$(dirname "$0")/preamble.sh"

# The default: a client of 784 x 542 below the menu bar. Each case: the screen, and the work
# area (left,top,width,height) or "-" for the whole screen.
for case in "320x240 -" "800x480 -" "1024x768 -" "1024x768 0,48,1024,400"; do
    read -r screen area <<<"$case"
    e2e_log "a screen of $screen, work area $area"
    screen_width=${screen%x*} screen_height=${screen#*x}
    if [ "$area" = - ]; then
        e2e_private_display "$screen"
        area_width=$screen_width area_height=$screen_height
    else
        # The work area is a property of the root window, which a server keeps only while it
        # does not reset (between its last client and the next).
        e2e_private_display "$screen" -noreset
        xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$area"
        IFS=, read -r _ _ area_width area_height <<<"$area"
    fi
    # Picture to Picture, 8 cards, the longest study time: the cards stay face up to be counted.
    play_write_settings "matching_mode dword 9011" "num_cards dword 8" "study_time_mode dword 9065"
    e2e_start_game
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    e2e_log "the window: ${WIDTH}x${HEIGHT} at $X,$Y"
    [ "$((X + WIDTH))" -le "$screen_width" ] && [ "$((Y + HEIGHT))" -le "$screen_height" ] ||
        e2e_fail "the window (${WIDTH}x${HEIGHT} at $X,$Y) does not fit the screen of $screen"
    if [ "$area_width" -ge 784 ]; then
        [ "$WIDTH" -eq 784 ] || e2e_fail "the window is $WIDTH wide where 784 fits"
    else
        [ "$WIDTH" -eq "$area_width" ] || e2e_fail "the window is $WIDTH wide in a work area $area_width wide"
    fi
    if [ "$area_height" -lt 600 ]; then
        [ "$HEIGHT" -eq "$area_height" ] || e2e_fail "the window is $HEIGHT high in a work area $area_height high"
    fi
    play_focus
    play_keys F2
    play_wait_for_cards up 8 "$E2E_ARTEFACTS/cards-$screen-$area.png" 20
    e2e_log "all 8 cards show inside the window"
    kill "$E2E_PID"
    e2e_expect_exit "$E2E_PID" 10
done
e2e_log "passed"
