#!/usr/bin/env bash
# Plays the open game (the stored memory mode 9041) as a person would: "&4 Cards" chosen from
# the keyboard, F2, every card face up at once under "Match the cards!" with no study phase,
# the first card of each pair framed, both pairs found, and "Excellent" at the end.
source "$(dirname "$0")/preamble.sh"

# Picture to Picture and the 2-second study time, which an open game must not wait for.
play_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "num_cards dword 8" \
    "letter_form_mode dword 9033" "memory_mode dword 9041" "study_time_mode dword 9060"
e2e_start_game
play_focus
e2e_log "Number of Cards > 4 Cards, then New (F2)"
play_menu alt+n 4
play_keys F2
play_wait_for_cards up 4 "$E2E_ARTEFACTS/open.png"
[ "$(play_cards "$E2E_ARTEFACTS/open.png" | grep -c ' down$')" -eq 0 ] ||
    e2e_fail "the open game shows cards face down (open.png)"
play_wait_for_text "Match the cards!" "$E2E_ARTEFACTS/open.png"
[[ "$PLAY_TEXT" != *"placing"* && "$PLAY_TEXT" != *"Remember"* ]] ||
    e2e_fail "the open game shows a placing or study message: \"$PLAY_TEXT\""
mapfile -t cards < <(play_cards "$E2E_ARTEFACTS/open.png")
mapfile -t pairs < <(play_reader pairs "$E2E_ARTEFACTS/open.png")
[ ${#pairs[@]} -eq 2 ] || e2e_fail "found ${#pairs[@]} pairs on the board, not 2"

# Longer than the study time: the cards must still lie face up, untouched.
sleep 2.5
e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/open-later.png"
[ "$(play_changed_cards "$E2E_ARTEFACTS/open.png" "$E2E_ARTEFACTS/open-later.png")" -eq 0 ] ||
    e2e_fail "the cards changed with nobody playing (open-later.png)"

# The face of the card whose centre is $1 $2, as "x y width height" for play_frame_of.
face_at() {
    local card x y w h
    for card in "${cards[@]}"; do
        read -r x y w h _ <<<"$card"
        if [ "$1" -eq $((x + w / 2)) ] && [ "$2" -eq $((y + h / 2)) ]; then
            echo "$x $y $w $h"
            return 0
        fi
    done
    e2e_fail "no card has its centre at $1 $2"
}

left=4 round=0
for pair in "${pairs[@]}"; do
    round=$((round + 1))
    read -r x1 y1 x2 y2 <<<"$pair"
    play_click "$x1" "$y1"
    sleep 0.3
    shot="$E2E_ARTEFACTS/open-pair-$round-first.png"
    e2e_screenshot "$E2E_WINDOW" "$shot"
    # shellcheck disable=SC2046
    [ "$(play_frame_of "$shot" $(face_at "$x1" "$y1"))" = framed ] ||
        e2e_fail "the first card of pair $round shows no frame ($shot)"
    # shellcheck disable=SC2046
    [ "$(play_frame_of "$shot" $(face_at "$x2" "$y2"))" = plain ] ||
        e2e_fail "the card not yet picked shows a frame ($shot)"
    play_click "$x2" "$y2"
    left=$((left - 2))
    play_wait_for_cards up $left "$E2E_ARTEFACTS/open-left-$left.png"
    if [ $left -gt 0 ]; then
        play_wait_for_text "Score: $round/$round" "$E2E_ARTEFACTS/open-left-$left.png"
    fi
done

play_wait_for_text "Excellent" "$E2E_ARTEFACTS/open-end.png"
[[ "$PLAY_TEXT" == *"Score: 2/2"* ]] || e2e_fail "expected \"Score: 2/2\" on the final screen, read \"$PLAY_TEXT\""
e2e_log "the open game ends with: $PLAY_TEXT"
play_close
