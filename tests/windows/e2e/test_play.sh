#!/usr/bin/env bash
# Plays the installed game under Wine as a person would: F2, a look at the 8 cards while they
# lie face up, every pair clicked from memory, "Excellent" and a full score read from the
# screen. Then Letter Forms > Initial from the keyboard, Alt+F4 (the game ends with status 0),
# and the choice is in the registry for the next start.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_init "$@"

wine_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "num_cards dword 8" \
    "letter_form_mode dword 9033" "memory_mode dword 9040" "study_time_mode dword 9062"
wine_start_game
play_focus
play_keys F2
study="$E2E_ARTEFACTS/study.png"
play_wait_for_cards up 8 "$study" 20
# The study message follows the last card at the next paint; the study lasts 6 s.
play_wait_for_text "Wait 6" "$study" 4000
mapfile -t pairs < <(play_reader pairs "$study")
[ ${#pairs[@]} -eq 4 ] || e2e_fail "found ${#pairs[@]} pairs on the board, not 4"
play_wait_for_cards down 8 "$E2E_ARTEFACTS/matching.png"
play_wait_for_text "Match the cards!" "$E2E_ARTEFACTS/matching.png"
left=8
for pair in "${pairs[@]}"; do
    read -r x1 y1 x2 y2 <<<"$pair"
    play_turn_two "$x1" "$y1" "$x2" "$y2"
    left=$((left - 2))
    [ $left -gt 0 ] && play_wait_for_cards down $left "$E2E_ARTEFACTS/left-$left.png"
done
play_wait_for_text "Excellent" "$E2E_ARTEFACTS/end.png"
e2e_log "the game ends with: $PLAY_TEXT"
[[ "$PLAY_TEXT" == *"Score: 4/4"* ]] || e2e_fail "expected \"Score: 4/4\" on the final screen, read \"$PLAY_TEXT\""

play_keys alt+l i
sleep 0.5
play_close 30
stored=$(wine_reg_value 'HKCU\Software\Zarnelo' letter_form_mode)
[ "$stored" = 0x2346 ] || e2e_fail "Letter Forms > Initial (9030, 0x2346) was not kept: letter_form_mode is \"$stored\""
e2e_log "letter_form_mode $stored kept in the registry"
