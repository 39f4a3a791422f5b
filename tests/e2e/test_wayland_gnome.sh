#!/usr/bin/env bash
# On GNOME's compositor, natively on Wayland (mutter headless, as a GNOME session runs it):
# the window shows its board (within 2 s of its first frame); a game of 8 cards is started
# from the menu and played to its end by mouse, the pointer moved through mutter's remote
# desktop, each card clicked turning over and speaking its letter (the sound server's output
# recorded); the About box opens centred over its window (a modal dialog of it) and closes
# with Enter; the game exits 0. Pictures are the screen read back from mutter's screencast.
# Skipped where mutter cannot start headless.
E2E_DISPLAY_LATER=1 source "$(dirname "$0")/preamble.sh"
source "$(dirname "$0")/wayland_lib.sh"
BOX_COLOUR=308cc6   # the highlight colour of the boxes' caption and frame
RETURN=65293        # the X keysym of Enter
wayland_start mutter

# Picture and Sound: each card turned shows its letter and speaks it. 8 cards, 2 s of study, no cues.
play_write_settings "sound_on binary 00000000" "matching_mode dword 9012" "num_cards dword 8" \
    "letter_form_mode dword 9033" "memory_mode dword 9040" "study_time_mode dword 9060"
wayland_screenshot "$E2E_ARTEFACTS/desktop.png"
wayland_start_game

e2e_log "the window shows its board"
first="$E2E_ARTEFACTS/first-frame.png"
for ((i = 0; i < 150; i++)); do
    wayland_screenshot "$first"
    [ "$(compare -metric AE "$E2E_ARTEFACTS/desktop.png" "$first" null: 2>&1 || true)" != 0 ] && break
    sleep 0.1
done
# Weston's test holds the first frame to the board. Mutter fades a new window in, and on a
# loaded machine a screenshot can catch the fade, board and frame half see-through; the
# board must show whole within 2 s.
client=$(play_reader client "$first") || true
if [ -z "$client" ]; then
    cp "$first" "$E2E_ARTEFACTS/first-frame-without-board.png"
    shown=$(e2e_now_ms)
    while [ -z "$client" ] && [ $(($(e2e_now_ms) - shown)) -lt 2000 ]; do
        wayland_screenshot "$first"
        client=$(play_reader client "$first") || true
    done
    [ -n "$client" ] || e2e_fail "the window shows no board 2 s after its first frame (first-frame*.png)"
    e2e_log "the board followed the window's first frame after $(($(e2e_now_ms) - shown)) ms"
fi
read -r left top width height <<<"$client"
e2e_log "the board lies at $left $top, $width x $height"
[ "$width" -ge 700 ] && [ "$height" -ge 400 ] || e2e_fail "the first frame shows a board of only $width x $height"
e2e_wait_for_command_socket

e2e_log "Game > New, by mouse, deals 8 cards"
# The menu bar lies right above the board; Game is its first title, New its menu's first item.
wayland_click $((left + 16)) $((top - 10))
for ((i = 0; i < 50; i++)); do
    wayland_screenshot "$E2E_ARTEFACTS/menu.png"
    [ "$(wayland_pixel "$E2E_ARTEFACTS/menu.png" $((left + 40)) $((top + 11)))" != "200 200 200" ] && break
    sleep 0.1
done
wayland_click $((left + 40)) $((top + 11))
wayland_wait_for_cards up 8 "$E2E_ARTEFACTS/study.png"
mapfile -t pairs < <(play_reader pairs "$E2E_ARTEFACTS/study.png")
[ ${#pairs[@]} -eq 4 ] || e2e_fail "found ${#pairs[@]} pairs on the board, not 4 (study.png)"
wayland_wait_for_cards down 8 "$E2E_ARTEFACTS/matching.png"

e2e_log "a card clicked turns over and speaks"
read -r x1 y1 x2 y2 <<<"${pairs[0]}"
play_start_recording "$E2E_ARTEFACTS/first-card.raw"
wayland_click "$x1" "$y1"
wayland_wait_for_cards up 1 "$E2E_ARTEFACTS/first-card.png"
play_stop_recording 1.5
mapfile -t spans < <(play_reader spans "$E2E_ARTEFACTS/first-card.raw" 16000)
e2e_log "the sound after the click (start_ms length_ms): ${spans[*]:-none}"
[ ${#spans[@]} -eq 1 ] || e2e_fail "the card clicked made ${#spans[@]} stretches of sound, not 1: ${spans[*]:-}"
read -r _ heard <<<"${spans[0]}"
[ "$heard" -ge 300 ] || e2e_fail "the card clicked sounded for only $heard ms"

e2e_log "its pair clicked is found, and so are the others, to the game's end"
wayland_click "$x2" "$y2"
left_down=6
wayland_wait_for_cards down $left_down "$E2E_ARTEFACTS/left-$left_down.png"
for pair in "${pairs[@]:1}"; do
    read -r x1 y1 x2 y2 <<<"$pair"
    wayland_click "$x1" "$y1"
    wayland_wait_for_cards up 1 "$E2E_ARTEFACTS/turned-$left_down.png"
    wayland_click "$x2" "$y2"
    left_down=$((left_down - 2))
    wayland_wait_for_cards down $left_down "$E2E_ARTEFACTS/left-$left_down.png"
done
end="$E2E_ARTEFACTS/end.png"
for ((i = 0; i < 20; i++)); do
    wayland_screenshot "$E2E_WORK/screen.png"
    convert "$E2E_WORK/screen.png" -crop "${width}x$height+$left+$top" +repage "$end"
    text=$(play_read_text "$end")
    [[ "$text" == *"Score: 4/4"* ]] && break
    sleep 0.3
done
e2e_log "the end of the game reads: $text"
[[ "$text" == *"Excellent"* && "$text" == *"Score: 4/4"* ]] || e2e_fail "the game did not end Excellent, 4/4 (end.png)"

e2e_log "the About box opens centred over its window, and Enter closes it"
"$command" 9006
# The box is framed and captioned in the highlight colour, which nothing else on the screen has now.
for ((i = 0; i < 100; i++)); do
    wayland_screenshot "$E2E_ARTEFACTS/about.png"
    box=$(play_reader extent "$E2E_ARTEFACTS/about.png" $BOX_COLOUR)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || e2e_fail "the About box does not show (about.png)"
read -r box_left box_top box_width box_height <<<"$box"
e2e_log "the box lies at $box_left $box_top, $box_width x $box_height; the board at $left $top, $width x $height"
offset=$((box_left + box_width / 2 - (left + width / 2)))
[ ${offset#-} -le 2 ] || e2e_fail "the About box is $offset px off the window's centre line (about.png)"
[ "$box_top" -ge $((top - 60)) ] && [ $((box_top + box_height)) -le $((top + height)) ] ||
    e2e_fail "the About box does not lie over its window (about.png)"
wayland_ask key $RETURN
for ((i = 0; i < 100; i++)); do
    wayland_screenshot "$E2E_ARTEFACTS/about-closed.png"
    [ -z "$(play_reader extent "$E2E_ARTEFACTS/about-closed.png" $BOX_COLOUR)" ] && break
    sleep 0.1
done
[ -z "$(play_reader extent "$E2E_ARTEFACTS/about-closed.png" $BOX_COLOUR)" ] || e2e_fail "Enter did not close the About box"

"$command" 9001
e2e_expect_exit "$E2E_PID"
e2e_log "passed"
