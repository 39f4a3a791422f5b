#!/usr/bin/env bash
# The About and Contact boxes of the installed game under Wine: each opens from the About
# menu with its text (the licence, the website), and closes with Enter (its OK button) or Esc,
# giving the window back.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_init "$@"

# Opens the box with keys $1 from the game's window, checks its title $2 and text $3, closes it with key $4.
check_box() {
    local keys=$1 title=$2 text=$3 close_key=$4 box
    play_focus
    # shellcheck disable=SC2086
    play_keys $keys
    box=$(wine_wait_for_window "^$title\$" 20) || true
    [ -n "$box" ] || e2e_fail "no box \"$title\" after $keys"
    sleep 0.5
    e2e_screenshot "$box" "$E2E_ARTEFACTS/$title.png"
    text_read=$(play_read_text "$E2E_ARTEFACTS/$title.png")
    [[ "$text_read" == *"$text"* ]] || e2e_fail "the box \"$title\" does not show \"$text\": it reads \"$text_read\""
    e2e_log "\"$title\" shows: $text_read"
    e2e_key "$box" "$close_key"
    wine_wait_for_no_window "^$title\$" 10 || e2e_fail "the box \"$title\" is still open after $close_key"
}

# Its own settings: the other tests leave theirs in the shared prefix, in any order.
wine_write_settings "num_cards dword 8"
wine_start_game
check_box "alt+a b" "About Zarnelo" "Released under the MIT licence" Return
check_box "alt+a Down Return" "Contact the Developer" "Website address" Escape
# The window answers again: New deals.
play_focus
play_keys F2
play_wait_for_cards up 8 "$E2E_ARTEFACTS/after-boxes.png" 20
play_close 30
