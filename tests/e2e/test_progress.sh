#!/usr/bin/env bash
# The learner's progress as a learner and a teacher meet it: a game with a mismatch made on
# purpose (the letters told apart by their likeness to Explore Alphabet's cards), then
# Game > My Letters... shows those two letters shaded "to practise", the others "learning",
# and the pair confused; Practise these deals the letters the rule chooses; the record
# survives a SIGTERM and a new start, and zarnelo --progress prints it.
source "$(dirname "$0")/preamble.sh"
source "$(dirname "$0")/progress_lib.sh"

# Picture to Picture, 8 cards (four letters), the isolated forms, a 2-second study.
play_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "num_cards dword 8" \
    "letter_form_mode dword 9033" "memory_mode dword 9040" "study_time_mode dword 9060"

# The letters of the board in screenshot $1 as "x y index" lines, by the atlas.
letters_of() {
    play_reader letters "$1" "$E2E_ARTEFACTS/atlas.png"
}

# The table places of the letters of the first and the second pair that play_reader pairs
# finds in study screenshot $1, as "first second".
first_two_pairs() {
    local study=$1 pairs x y index first="" second=""
    mapfile -t pairs < <(play_reader pairs "$study")
    declare -A at=()
    while read -r x y index; do at["$x $y"]=$index; done < <(letters_of "$study")
    read -r x y _ _ <<<"${pairs[0]}"
    first=${at["$x $y"]}
    read -r x y _ _ <<<"${pairs[1]}"
    second=${at["$x $y"]}
    echo "$first $second"
}

# Plays the board in $1's study screenshot: first a mismatch, the first pair's card taken
# for the second's (when $2 is 1), then every pair; waits for the score $3, leaving the
# last screenshot in $4.
play_board() {
    local study=$1 mismatch=$2 score=$3 end=$4 pairs ax ay bx by
    mapfile -t pairs < <(play_reader pairs "$study")
    [ ${#pairs[@]} -eq 4 ] || e2e_fail "found ${#pairs[@]} pairs on the board, not 4 (see $study)"
    play_wait_for_cards down 8 "$E2E_WORK/matching.png"
    play_wait_for_text "Match the cards!" "$E2E_WORK/matching.png"
    if [ "$mismatch" = 1 ]; then
        read -r ax ay _ _ <<<"${pairs[0]}"
        read -r bx by _ _ <<<"${pairs[1]}"
        play_turn_two "$ax" "$ay" "$bx" "$by"
        play_wait_for_cards down 8 "$E2E_WORK/after-mismatch.png"
    fi
    local pair x1 y1 x2 y2
    for pair in "${pairs[@]}"; do
        read -r x1 y1 x2 y2 <<<"$pair"
        play_turn_two "$x1" "$y1" "$x2" "$y2"
    done
    play_wait_for_text "$score" "$end"
}

# The letters (table places) of the pairs in the study screenshot $1, sorted, on one line;
# fails unless both cards of each pair look like the same letter.
pair_letters() {
    local study=$1 x y index
    declare -A seen=()
    while read -r x y index; do
        seen[$index]=$((${seen[$index]:-0} + 1))
    done < <(letters_of "$study")
    for index in "${!seen[@]}"; do
        [ "${seen[$index]}" -eq 2 ] || e2e_fail "letter $index shows on ${seen[$index]} cards (see $study)"
    done
    printf '%s\n' "${!seen[@]}" | sort -n | tr '\n' ' '
}

# Checks the box's cells in screenshot $1: the letters (table places) in $2 show shade $3,
# those in $4 shade $5, all others the shade of a letter never played.
expect_shades() {
    local shot=$1 i=0 line want
    local -a shades
    mapfile -t shades < <(cell_shades "$shot")
    [ ${#shades[@]} -eq 28 ] || e2e_fail "the box shows ${#shades[@]} letter cells, not 28 (see $shot)"
    for line in "${shades[@]}"; do
        want=$NOT_PLAYED
        [[ " $2 " == *" $i "* ]] && want=$3
        [[ " ${4:-} " == *" $i "* ]] && want=$5
        [ "$line" = "$want" ] || e2e_fail "letter $i shows the shade $line, not $want (see $shot)"
        i=$((i + 1))
    done
}

e2e_start_game
e2e_wait_for_command_socket
play_focus

# The atlas: every letter of the isolated forms as Explore Alphabet shows them, in table order.
"$command" 9003
play_wait_for_cards up 28 "$E2E_ARTEFACTS/atlas.png"
"$command" 9024

# A game with one mismatch made on purpose: a card of the first pair, then one of the second.
play_keys F2
play_wait_for_cards up 8 "$E2E_ARTEFACTS/first-study.png"
dealt=$(pair_letters "$E2E_ARTEFACTS/first-study.png")
read -r meant taken <<<"$(first_two_pairs "$E2E_ARTEFACTS/first-study.png")"
missed=$(printf '%s\n' "$meant" "$taken" | sort -n | tr '\n' ' ')
found=$(for i in $dealt; do [ "$i" = "$meant" ] || [ "$i" = "$taken" ] || echo "$i"; done | tr '\n' ' ')
e2e_log "the first game deals the letters $dealt; $taken is taken for $meant"
play_board "$E2E_ARTEFACTS/first-study.png" 1 "Score: 4/5" "$E2E_ARTEFACTS/first-end.png"

# My Letters: the two letters to practise, the two found at once being learnt, the pair confused.
"$command" 9026
e2e_wait_for_box "My Letters"
box=$E2E_BOX
sleep 0.5
e2e_screenshot "$box" "$E2E_ARTEFACTS/my-letters.png"
expect_shades "$E2E_ARTEFACTS/my-letters.png" "$missed" "$TO_PRACTISE" "$found" "$LEARNING"
text=$(play_read_text "$E2E_ARTEFACTS/my-letters.png")
# OCR may run the count into its word ("1time") and read the 1 as an l or an I.
[[ "$text" == *"Most often confused"* && "$text" =~ [^0-9][1lI]\ ?time[^s] ]] ||
    e2e_fail "the box does not list the pair confused once; it reads \"$text\""

# Practise these: the two letters due, side by side, then the first two never played.
unplayed=()
for i in $(seq 0 27); do [[ " $dealt " == *" $i "* ]] || unplayed+=("$i"); done
expected=$(printf '%s\n' $missed "${unplayed[0]}" "${unplayed[1]}" | sort -n | tr '\n' ' ')
# The box may be gone before the key's release reaches it, which xdotool reports.
xdotool key --window "$box" alt+p 2>/dev/null || true
play_wait_for_cards up 8 "$E2E_ARTEFACTS/practice-study.png"
practised=$(pair_letters "$E2E_ARTEFACTS/practice-study.png")
[ "$practised" = "$expected" ] || e2e_fail "Practise these dealt the letters $practised, not $expected"
play_board "$E2E_ARTEFACTS/practice-study.png" 0 "Score: 4/4" "$E2E_ARTEFACTS/practice-end.png"

# A SIGTERM saves the record; the teacher's table shows it.
kill -TERM "$E2E_PID"
e2e_expect_exit "$E2E_PID"
progress="$XDG_DATA_HOME/zarnelo/progress"
[ -f "$progress" ] || e2e_fail "no progress file after SIGTERM"
cp "$progress" "$E2E_ARTEFACTS/progress"
grep -qx 'games 2' "$progress" || e2e_fail "the progress file does not count two games (see progress)"
"$ZARNELO" --progress >"$E2E_ARTEFACTS/progress-table.txt"
[ "$(grep -c $'\tisolated\t2\t' "$E2E_ARTEFACTS/progress-table.txt")" -eq 6 ] ||
    e2e_fail "zarnelo --progress does not show six letters in box 2 (see progress-table.txt)"

# The next start shows every letter played learnt a step further.
e2e_start_game
e2e_wait_for_command_socket
"$command" 9026
e2e_wait_for_box "My Letters"
box=$E2E_BOX
sleep 0.5
e2e_screenshot "$box" "$E2E_ARTEFACTS/my-letters-again.png"
expect_shades "$E2E_ARTEFACTS/my-letters-again.png" "$dealt $practised" "$LEARNING"
xdotool key --window "$box" Escape 2>/dev/null || true
play_close
e2e_log "passed"
