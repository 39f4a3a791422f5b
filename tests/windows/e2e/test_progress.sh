#!/usr/bin/env bash
# The learner's progress in the installed game under Wine: a game whose pairs are all found
# at once is in %APPDATA%\Zarnelo\progress after Alt+F4; the next start's Game > My
# Letters... shows those four letters shaded "learning" and the rest "not played"; Practise
# these deals a game. The file is the Linux program's format: its zarnelo --progress (when
# ZARNELO_LINUX_PROGRAM names it) reads it as zarnelo.exe --progress does.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
source "$WINE_LIB_DIR/../../e2e/progress_lib.sh"
wine_init "$@"

progress="$WINE_USER_DIR/AppData/Roaming/Zarnelo/progress"
rm -f "$progress"
wine_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "num_cards dword 8" \
    "letter_form_mode dword 9033" "memory_mode dword 9040" "study_time_mode dword 9060"

wine_start_game
play_focus
play_keys F2
study="$E2E_ARTEFACTS/study.png"
play_wait_for_cards up 8 "$study" 20
mapfile -t pairs < <(play_reader pairs "$study")
[ ${#pairs[@]} -eq 4 ] || e2e_fail "found ${#pairs[@]} pairs on the board, not 4 (see $study)"
play_wait_for_cards down 8 "$E2E_ARTEFACTS/matching.png"
for pair in "${pairs[@]}"; do
    read -r x1 y1 x2 y2 <<<"$pair"
    play_turn_two "$x1" "$y1" "$x2" "$y2"
done
play_wait_for_text "Score: 4/4" "$E2E_ARTEFACTS/end.png"
play_close 30

[ -f "$progress" ] || e2e_fail "no progress file in the roaming application data after Alt+F4"
cp "$progress" "$E2E_ARTEFACTS/progress"
grep -qx 'games 1' "$progress" || e2e_fail "the progress file does not count one game (see progress)"
[ "$(grep -c '^letter ' "$progress")" -eq 4 ] || e2e_fail "the progress file does not hold four letters (see progress)"
wine_run "$WINE_GAME" --progress | tr -d '\r' >"$E2E_ARTEFACTS/table-windows.txt"
[ "$(grep -c $'\tisolated\t2\t' "$E2E_ARTEFACTS/table-windows.txt")" -eq 4 ] ||
    e2e_fail "zarnelo.exe --progress does not show four letters in box 2 (see table-windows.txt)"
# A teacher may collect the files on Linux.
if [ -n "${ZARNELO_LINUX_PROGRAM:-}" ]; then
    "$ZARNELO_LINUX_PROGRAM" --progress "$progress" >"$E2E_ARTEFACTS/table-linux.txt"
    cmp -s "$E2E_ARTEFACTS/table-windows.txt" "$E2E_ARTEFACTS/table-linux.txt" ||
        e2e_fail "the Linux program reads the Windows progress file otherwise (see table-*.txt)"
fi

# The next start: My Letters shows the four letters learnt, the others not played yet.
wine_start_game
play_focus
play_keys alt+g m
box=$(wine_wait_for_window '^My Letters$' 20) || true
[ -n "$box" ] || e2e_fail "no box \"My Letters\" after Alt+G, M"
sleep 0.5
e2e_screenshot "$box" "$E2E_ARTEFACTS/my-letters.png"
mapfile -t shades < <(cell_shades "$E2E_ARTEFACTS/my-letters.png")
[ ${#shades[@]} -eq 28 ] || e2e_fail "the box shows ${#shades[@]} letter cells, not 28 (see my-letters.png)"
learning=$(printf '%s\n' "${shades[@]}" | grep -cx "$LEARNING" || true)
not_played=$(printf '%s\n' "${shades[@]}" | grep -cx "$NOT_PLAYED" || true)
[ "$learning" -eq 4 ] && [ "$not_played" -eq 24 ] ||
    e2e_fail "the box shades $learning letters \"learning\" and $not_played \"not played\", not 4 and 24"
e2e_log "My Letters shows 4 letters learning, 24 not played"

# Practise these ends the box and deals.
e2e_key "$box" alt+p 2>/dev/null || true
wine_wait_for_no_window '^My Letters$' 10 || e2e_fail "the box is still open after Alt+P"
play_wait_for_cards up 8 "$E2E_ARTEFACTS/practice-study.png" 20
play_close 30
