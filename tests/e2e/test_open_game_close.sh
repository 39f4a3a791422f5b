#!/usr/bin/env bash
# The open game in Sound to Sound with 56 cards: New speaks every card with a one-second hold,
# nearly a minute in all. Asked to close in the middle of it (Alt+F4, Exit from another
# program), the game still closes within about a second, saves and exits 0. Left alone, the
# deal goes on speaking card after card. The menus wait for the deal: a click on the Game
# menu, or Game > Exit from the keyboard, in the middle of an 8-card deal opens the menu only
# once the last card has spoken, and the Exit keyed then closes the game.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
play_init "$@"
command=${ZARNELO_COMMAND:?ZARNELO_COMMAND names the zarnelo-command binary}

# How many cards the window shows face up in screenshot $1.
face_up() {
    play_cards "$1" | grep -c ' up$' || true
}

for way in alt+F4 command-exit; do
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

# How many windows of the game show: one more while a menu is open.
shown_windows() {
    xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l
}

for way in click keys; do
    e2e_log "the Game menu by $way in the middle of a deal of 8 spoken cards"
    play_write_settings "memory_mode dword 9041" "matching_mode dword 9010" "num_cards dword 8" \
        "letter_form_mode dword 9033"
    e2e_start_game
    e2e_wait_for_command_socket
    "$command" 9031 || e2e_fail "zarnelo-command 9031 failed"
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/before-$way.png"
    menu_row=$(($(play_menu_height "$E2E_ARTEFACTS/before-$way.png") / 2))
    alone=$(shown_windows)
    play_focus
    play_keys F2
    sleep 2
    case $way in
        click) xdotool mousemove --window "$E2E_WINDOW" 20 "$menu_row" click 1 ;;
        keys) e2e_key "$E2E_WINDOW" alt+g x ;;
    esac
    sleep 1.5
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/menu-$way-in-deal.png"
    spoken=$(face_up "$E2E_ARTEFACTS/menu-$way-in-deal.png")
    [ "$(shown_windows)" -eq "$alone" ] || e2e_fail "$way: a menu opened in the middle of the deal"
    [ "$spoken" -ge 3 ] && [ "$spoken" -lt 8 ] ||
        e2e_fail "$way: $spoken cards face up 1.5 s after the menu was asked for (menu-$way-in-deal.png)"
    play_wait_for_cards up 8 "$E2E_ARTEFACTS/menu-$way-after-deal.png" 15
    if [ "$way" = click ]; then
        for ((i = 0; i < 20; i++)); do
            [ "$(shown_windows)" -gt "$alone" ] && break
            sleep 0.1
        done
        [ "$(shown_windows)" -gt "$alone" ] || e2e_fail "the menu clicked during the deal did not open after it"
        e2e_log "the Game menu opened once the deal was over"
        e2e_key "$E2E_WINDOW" x 2>/dev/null || true
    fi
    took=$(e2e_time_exit "$E2E_PID" 2500)
    e2e_expect_exit "$E2E_PID" 1
    e2e_log "$way: the deal went on with the menu asked for at card $spoken; Game > Exit closed the game after it"
    [ "$(e2e_setting letter_form_mode)" = "letter_form_mode dword 9031" ] ||
        e2e_fail "$way: the letter form was not saved: $(e2e_setting letter_form_mode)"
    ! grep -q "showAllCards: the window is to close" "$E2E_LOG" || e2e_fail "$way: the deal was cut short"
done
e2e_log "passed"
