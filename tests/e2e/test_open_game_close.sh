#!/usr/bin/env bash
# The open game in Sound to Sound with 56 cards: New speaks every card with a one-second hold,
# nearly a minute in all. Asked to close in the middle of it (Alt+F4, Game > Exit from the
# keyboard, Exit from another program), the game still closes within about a second, saves
# and exits 0. Left alone, the deal goes on speaking card after card.
source "$(dirname "$0")/preamble.sh"

# How many cards the window shows face up in screenshot $1.
face_up() {
    play_cards "$1" | grep -c ' up$' || true
}

for way in alt+F4 game-exit command-exit; do
    e2e_log "a close by $way in the middle of the deal"
    play_write_settings "memory_mode dword 9041" "matching_mode dword 9010" "num_cards dword 56" \
        "letter_form_mode dword 9033"
    e2e_start_game
    e2e_wait_for_command_socket
    "$command" 9031 || e2e_fail "zarnelo-command 9031 failed"   # Medial, to see it saved
    play_focus
    play_keys F2
    sleep 4
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/deal-$way.png"
    spoken=$(face_up "$E2E_ARTEFACTS/deal-$way.png")
    [ "$spoken" -ge 2 ] && [ "$spoken" -lt 56 ] ||
        e2e_fail "4 s into the deal $spoken cards are face up, not a few (deal-$way.png)"
    case $way in
        alt+F4) e2e_key "$E2E_WINDOW" alt+F4 2>/dev/null || true & ;;
        game-exit) { e2e_key "$E2E_WINDOW" alt+g; sleep 0.3; e2e_key "$E2E_WINDOW" x; } 2>/dev/null & ;;
        command-exit) "$command" 9001 & ;;
    esac
    took=$(e2e_time_exit "$E2E_PID" 2500)
    wait $! 2>/dev/null || true
    e2e_expect_exit "$E2E_PID" 1
    e2e_log "$way: the game ended $took ms after the request, with $spoken cards spoken before it"
    [ "$(e2e_setting letter_form_mode)" = "letter_form_mode dword 9031" ] ||
        e2e_fail "$way: the letter form was not saved: $(e2e_setting letter_form_mode)"
    grep -q "showAllCards: the window is to close" "$E2E_LOG" || e2e_fail "$way: the deal was not cut short"
done
e2e_log "passed"
