#!/usr/bin/env bash
# On a high-density screen (X11 with QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS) the board is
# drawn at the screen's device pixels: at 2 the letters, the banner and the menu bar are all
# drawn finer than 2 x 2 blocks of one colour (the picture at 1 doubled would have only
# those); at 1.25 and 1.5 every card's outline is one width on every side, however the cards
# fall on the screen's pixels; and at 1.25, 1.5 and 2 a game is played to its end by mouse,
# each click turning the card under it. On an X server of the test's own, large enough for a
# window at 2.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
play_init "$@"
e2e_private_display 3200x2400

# The fraction of mixed blocks a drawing at the device pixels shows at least: the letters'
# edges (about half of their blocks here), the menu's small text (most of its).
least_mixed_percent=10

# Starts a game at scale $1 (the variable $2, default QT_SCALE_FACTOR) with settings $3...
start_at() {
    local scale=$1 variable=$2
    shift 2
    play_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "letter_form_mode dword 9033" "$@"
    E2E_LAUNCHER="env $variable=$scale" e2e_start_game
    play_focus
}

# Fails unless the part $2..$5 of screenshot $1 (named $6) shows enough mixed 2 x 2 blocks.
expect_sharp() {
    local shot=$1 name=$6 inked mixed
    read -r inked mixed < <(play_reader blocks "$shot" "$2" "$3" "$4" "$5")
    e2e_log "$name: $mixed of $inked inked 2 x 2 blocks hold more than one colour"
    [ "$inked" -gt 0 ] || e2e_fail "$name shows nothing (see $shot)"
    [ $((mixed * 100)) -ge $((inked * least_mixed_percent)) ] ||
        e2e_fail "$name is the picture at 1 scaled up: $mixed of $inked blocks mixed (see $shot)"
}

for variable in QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS; do
    e2e_log "$variable=2: an open game of 14 letters, every card face up"
    start_at 2 "$variable" "num_cards dword 14" "memory_mode dword 9041"
    play_keys F2
    shot="$E2E_ARTEFACTS/sharp-$variable.png"
    play_wait_for_cards up 14 "$shot"
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    [ "$WIDTH" -eq 1568 ] || e2e_fail "the window is $WIDTH pixels wide at 2, not 2 x 784"
    menu=$(play_menu_height "$shot")
    expect_sharp "$shot" 0 0 "$WIDTH" "$menu" "the menu bar"
    # The top banner: a tenth of the client area below the menu bar.
    expect_sharp "$shot" 0 "$menu" "$WIDTH" $((menu + (HEIGHT - menu) / 10)) "the top banner"
    unsharp=$(play_reader blocks "$shot" | awk -v least=$least_mixed_percent '$3 == 0 || $4 * 100 < $3 * least')
    [ -z "$unsharp" ] || e2e_fail "letters are the picture at 1 scaled up (x y inked mixed): $unsharp (see $shot)"
    e2e_log "every letter shows at least $least_mixed_percent % of its inked blocks mixed"
    play_close
done

for scale in 1.25 1.5; do
    e2e_log "QT_SCALE_FACTOR=$scale: 28 cards face down, then face up; every outline one width"
    start_at "$scale" QT_SCALE_FACTOR "num_cards dword 28" "memory_mode dword 9040" "study_time_mode dword 9060"
    play_keys F2
    for state in up down; do
        shot="$E2E_ARTEFACTS/outlines-$scale-$state.png"
        play_wait_for_cards "$state" 28 "$shot" 20
        widths=$(play_reader outlines "$shot" | tr ' ' '\n' | sort -un | paste -sd ' ')
        e2e_log "cards face $state: outlines $widths pixels wide"
        expected=$(awk -v s="$scale" 'BEGIN { printf "%d", int(s + 0.5) }')
        [ "$widths" = "$expected" ] || e2e_fail "at $scale the outlines of cards face $state are $widths wide, not $expected (see $shot)"
    done
    play_close
done

for scale in 1.25 1.5 2; do
    e2e_log "QT_SCALE_FACTOR=$scale: a memory game of 8 cards played by mouse"
    start_at "$scale" QT_SCALE_FACTOR "num_cards dword 8" "memory_mode dword 9040" "study_time_mode dword 9060"
    play_keys F2
    study="$E2E_ARTEFACTS/click-$scale-study.png"
    play_wait_for_cards up 8 "$study"
    mapfile -t pairs < <(play_reader pairs "$study")
    [ ${#pairs[@]} -eq 4 ] || e2e_fail "found ${#pairs[@]} pairs on the board at $scale, not 4 (see $study)"
    play_wait_for_cards down 8 "$E2E_ARTEFACTS/click-$scale-matching.png"
    left=8
    for pair in "${pairs[@]}"; do
        read -r x1 y1 x2 y2 <<<"$pair"
        play_click "$x1" "$y1"
        shot="$E2E_ARTEFACTS/click-$scale-first-of-$left.png"
        play_wait_for_cards up 1 "$shot"
        read -r x y width height _ < <(play_cards "$shot" | grep ' up$')
        [ "$x1" -ge "$x" ] && [ "$x1" -lt $((x + width)) ] && [ "$y1" -ge "$y" ] && [ "$y1" -lt $((y + height)) ] ||
            e2e_fail "a click at $x1,$y1 turned the card at $x,$y, not the one under it (see $shot)"
        play_click "$x2" "$y2"
        sleep 1
        left=$((left - 2))
        [ $left -gt 0 ] && play_wait_for_cards down $left "$E2E_ARTEFACTS/click-$scale-left-$left.png"
    done
    play_wait_for_text "Excellent" "$E2E_ARTEFACTS/click-$scale-end.png"
    [[ "$PLAY_TEXT" == *"Score: 4/4"* ]] || e2e_fail "at $scale the game did not end 4/4: \"$PLAY_TEXT\""
    play_close
done
e2e_log "passed"
