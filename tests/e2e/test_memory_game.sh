#!/usr/bin/env bash
# Plays the memory game as a person would: F2, a look at the cards while they lie face up,
# then every pair clicked from memory. A clean game must end "Excellent" with a full score;
# a game with one deliberate mismatch first must end "Very Good".
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
READER="/usr/bin/python3 $(dirname "$0")/board_reader.py"

# Picture to Picture, 8 cards, the 2-second study time, cues off.
write_settings() {
    mkdir -p -m 700 "$XDG_CONFIG_HOME/zarnelo/Software"
    cat >"$XDG_CONFIG_HOME/zarnelo/Software/Zarnelo.reg" <<'EOF'
sound_on binary 00000000
matching_mode dword 9011
num_cards dword 8
letter_form_mode dword 9033
memory_mode dword 9040
study_time_mode dword 9060
EOF
}

# Waits until the window shows $2 cards in state $1 ("up" or "down"); leaves the last
# screenshot in $3.
wait_for_cards() {
    local state=$1 count=$2 shot=$3 i
    for ((i = 0; i < 100; i++)); do
        e2e_screenshot "$E2E_WINDOW" "$shot"
        [ "$($READER cards "$shot" | grep -c " $state\$")" -eq "$count" ] && return 0
        sleep 0.1
    done
    $READER cards "$shot" >&2
    e2e_fail "the window never showed $count cards $state (see $shot)"
}

click() {
    xdotool mousemove --window "$E2E_WINDOW" "$1" "$2" click 1
}

# The text the window shows, read back by optical character recognition.
read_text() {
    convert "$1" -colorspace Gray -resize 200% "$E2E_WORK/ocr.png"
    tesseract "$E2E_WORK/ocr.png" - 2>/dev/null | tr -s ' \n' ' '
}

play() {
    local name=$1 mismatch_first=$2 expected=$3 score=$4
    write_settings
    e2e_start_game
    xdotool windowactivate "$E2E_WINDOW" 2>/dev/null || true
    xdotool key --window "$E2E_WINDOW" F2
    wait_for_cards up 8 "$E2E_ARTEFACTS/$name-study.png"
    mapfile -t pairs < <($READER pairs "$E2E_ARTEFACTS/$name-study.png")
    [ ${#pairs[@]} -eq 4 ] || e2e_fail "found ${#pairs[@]} pairs on the board, not 4"
    wait_for_cards down 8 "$E2E_ARTEFACTS/$name-matching.png"

    if [ "$mismatch_first" = 1 ]; then
        read -r ax ay _ _ <<<"${pairs[0]}"
        read -r bx by _ _ <<<"${pairs[1]}"
        click "$ax" "$ay"
        sleep 0.3
        click "$bx" "$by"
        sleep 1
        wait_for_cards down 8 "$E2E_ARTEFACTS/$name-after-mismatch.png"
    fi
    local pair x1 y1 x2 y2 left=8
    for pair in "${pairs[@]}"; do
        read -r x1 y1 x2 y2 <<<"$pair"
        click "$x1" "$y1"
        sleep 0.3
        click "$x2" "$y2"
        sleep 1
        left=$((left - 2))
        [ $left -gt 0 ] && wait_for_cards down $left "$E2E_ARTEFACTS/$name-left-$left.png"
    done
    sleep 0.5
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/$name-end.png"
    local text
    text=$(read_text "$E2E_ARTEFACTS/$name-end.png")
    e2e_log "$name ends with: $text"
    [[ "$text" == *"$expected"* ]] || e2e_fail "$name: expected \"$expected\" on the final screen, read \"$text\""
    [[ "$text" == *"$score"* ]] || e2e_fail "$name: expected \"$score\" on the final screen, read \"$text\""
    xdotool key --window "$E2E_WINDOW" alt+F4
    e2e_expect_exit "$E2E_PID"
}

play clean 0 "Excellent" "Score: 4/4"
play one-miss 1 "Very Good" "Score: 4/5"
