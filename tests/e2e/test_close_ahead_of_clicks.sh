#!/usr/bin/env bash
# A child taps a letter of Explore Alphabet thirty times, 50 ms apart: thirty one-second
# holds wait in the queue. Asked to close meanwhile (SIGTERM, Exit from another program,
# Alt+F4), the game does not work through the taps first: it closes within about a second
# (the hold under way ends first), saves and exits 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
play_init "$@"
command=${ZARNELO_COMMAND:?ZARNELO_COMMAND names the zarnelo-command binary}
taps=30

for way in TERM command-exit alt+F4; do
    e2e_log "a close by $way behind $taps queued taps"
    play_write_settings "sound_on binary 00000000" "letter_form_mode dword 9033"
    e2e_start_game
    e2e_wait_for_command_socket
    "$command" 9031 || e2e_fail "zarnelo-command 9031 failed"   # Medial, to see it saved
    "$command" 9003 || e2e_fail "zarnelo-command 9003 failed"   # Explore Alphabet
    play_wait_for_cards up 28 "$E2E_ARTEFACTS/explorer-$way.png"
    read -r x y width height _ < <(play_cards "$E2E_ARTEFACTS/explorer-$way.png" | head -n 1)
    xdotool mousemove --window "$E2E_WINDOW" $((x + width / 2)) $((y + height / 2)) \
        click --repeat "$taps" --delay 50 1
    case $way in
        TERM) kill -TERM "$E2E_PID" ;;
        command-exit) "$command" 9001 || e2e_fail "zarnelo-command 9001 failed" ;;
        alt+F4) e2e_key "$E2E_WINDOW" alt+F4 2>/dev/null || true ;;
    esac
    took=$(e2e_time_exit "$E2E_PID" 2500)
    e2e_expect_exit "$E2E_PID" 1
    e2e_log "$way: the game ended $took ms after the request, $taps taps queued"
    [ "$(e2e_setting letter_form_mode)" = "letter_form_mode dword 9031" ] ||
        e2e_fail "$way: the letter form was not saved: $(e2e_setting letter_form_mode)"
done
e2e_log "passed"
