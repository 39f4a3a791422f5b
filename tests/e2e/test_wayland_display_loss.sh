#!/usr/bin/env bash
# The Wayland compositor goes away under the running game (it crashes, its session ends):
# Qt ends the process at once, from a thread of its own, yet the settings changed in the run
# are in the file, also during the open game's spoken deal and for a command sent just
# before, and the command socket and its link are gone. Skipped where no headless
# compositor can start.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
E2E_DISPLAY_LATER=1 play_init "$@"
command=${ZARNELO_COMMAND:?ZARNELO_COMMAND names the zarnelo-command binary}
source "$(dirname "$0")/wayland_lib.sh"

for when in idle in-the-deal; do
    for how in TERM KILL; do
        e2e_log "the compositor is ended with SIG$how, the game $when"
        servers_before=${#E2E_SERVERS[@]}
        wayland_start sway
        compositor_pid=${E2E_SERVERS[$servers_before]}   # the first server it started; helpers follow
        play_write_settings "matching_mode dword 9011" "num_cards dword 8" "letter_form_mode dword 9033"
        wayland_start_game
        e2e_wait_for_command_socket
        socket="$XDG_RUNTIME_DIR/zarnelo/command-$E2E_PID.sock"
        "$command" 9020 || e2e_fail "zarnelo-command 9020 failed"   # 56 cards
        if [ "$when" = in-the-deal ]; then
            for id in 9041 9010 9004; do "$command" $id || e2e_fail "zarnelo-command $id failed"; done
            sleep 3   # three cards have spoken, 53 to go
        fi
        "$command" 9031 || e2e_fail "zarnelo-command 9031 failed"   # Medial, just before the end
        kill -"$how" "$compositor_pid"
        took=$(e2e_time_exit "$E2E_PID" 5000)
        status=0
        wait "$E2E_PID" || status=$?
        e2e_log "the game ended $took ms after the compositor, with status $status"
        grep -q "The Wayland connection" "$E2E_LOG" || e2e_fail "Qt did not say the connection broke ($E2E_LOG)"
        [ "$(e2e_setting num_cards)" = "num_cards dword 56" ] || e2e_fail "the count was not saved: $(e2e_setting num_cards)"
        [ "$(e2e_setting letter_form_mode)" = "letter_form_mode dword 9031" ] ||
            e2e_fail "the command sent just before was not saved: $(e2e_setting letter_form_mode)"
        if [ "$when" = in-the-deal ]; then
            [ "$(e2e_setting matching_mode)" = "matching_mode dword 9010" ] ||
                e2e_fail "the matching mode was not saved: $(e2e_setting matching_mode)"
        fi
        [ ! -e "$socket" ] || e2e_fail "the command socket is still there"
        [ ! -L "$XDG_RUNTIME_DIR/zarnelo/newest" ] || e2e_fail "the newest link is still there"
    done
done
e2e_log "passed"
