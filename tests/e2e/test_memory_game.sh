#!/usr/bin/env bash
# Plays the memory game as a person would: F2, a look at the cards while they lie face up,
# then every pair clicked from memory. A clean game must end "Excellent" with a full score;
# a game with one deliberate mismatch first must end "Very Good". Shift+F2 and Ctrl+F2 before
# the first game deal nothing: F2 is New only without a modifier.
source "$(dirname "$0")/preamble.sh"

play() {
    local name=$1 mismatch_first=$2 expected=$3 score=$4
    # Picture to Picture, 8 cards, the 2-second study time, cues off.
    play_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "num_cards dword 8" \
        "letter_form_mode dword 9033" "memory_mode dword 9040" "study_time_mode dword 9060"
    e2e_start_game
    play_focus
    if [ "$name" = clean ]; then
        play_keys shift+F2 ctrl+F2
        sleep 0.5
        local untouched="$E2E_ARTEFACTS/$name-modified-f2.png" dealt
        e2e_screenshot "$E2E_WINDOW" "$untouched"
        dealt=$(play_cards "$untouched")
        [ -z "$dealt" ] || e2e_fail "Shift+F2 or Ctrl+F2 dealt cards (see $untouched)"
    fi
    play_keys F2
    local study="$E2E_ARTEFACTS/$name-study.png"
    play_wait_for_cards up 8 "$study"
    # The study message follows the last card at the next paint; the study lasts 2 s.
    play_wait_for_text "Wait 2" "$study" 1500
    [ "$(play_cards "$study" | grep -c ' up$')" -eq 8 ] || e2e_fail "the study message shows without 8 cards face up"
    [ "$name" = clean ] && play_update_docs "$study" screenshot-study.png
    mapfile -t pairs < <(play_reader pairs "$study")
    [ ${#pairs[@]} -eq 4 ] || e2e_fail "found ${#pairs[@]} pairs on the board, not 4"
    play_wait_for_cards down 8 "$E2E_ARTEFACTS/$name-matching.png"
    play_wait_for_text "Match the cards!" "$E2E_ARTEFACTS/$name-matching.png"

    if [ "$mismatch_first" = 1 ]; then
        local ax ay bx by
        read -r ax ay _ _ <<<"${pairs[0]}"
        read -r bx by _ _ <<<"${pairs[1]}"
        play_turn_two "$ax" "$ay" "$bx" "$by"
        play_wait_for_cards down 8 "$E2E_ARTEFACTS/$name-after-mismatch.png"
        play_wait_for_text "Score: 0/1" "$E2E_ARTEFACTS/$name-after-mismatch.png"
    fi
    local pair x1 y1 x2 y2 left=8
    for pair in "${pairs[@]}"; do
        read -r x1 y1 x2 y2 <<<"$pair"
        play_turn_two "$x1" "$y1" "$x2" "$y2"
        left=$((left - 2))
        [ $left -gt 0 ] && play_wait_for_cards down $left "$E2E_ARTEFACTS/$name-left-$left.png"
    done
    play_wait_for_text "$expected" "$E2E_ARTEFACTS/$name-end.png"
    e2e_log "$name ends with: $PLAY_TEXT"
    [[ "$PLAY_TEXT" == *"$score"* ]] || e2e_fail "$name: expected \"$score\" on the final screen, read \"$PLAY_TEXT\""
    play_close
}

play clean 0 "Excellent" "Score: 4/4"
play one-miss 1 "Very Good" "Score: 4/5"
