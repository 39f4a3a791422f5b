#!/usr/bin/env bash
# The X server goes away under the running game (the session is torn down, the server
# crashes): the game keeps the settings changed in the run, removes its command socket and
# its link, and ends at once. It runs on an X server of the test's own, which is killed.
# Commands answered as taken count even when the server goes before the game handled them.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
play_init "$@"
command=${ZARNELO_COMMAND:?ZARNELO_COMMAND names the zarnelo-command binary}

for how in TERM KILL KILL-at-once; do
    e2e_log "the X server is ended with SIG${how%-at-once} while the game runs ($how)"
    e2e_private_display 1024x768
    play_write_settings "matching_mode dword 9011" "num_cards dword 8"
    e2e_start_game
    e2e_wait_for_command_socket
    "$command" 9013 || e2e_fail "zarnelo-command 9013 failed"   # Picture to Sound
    "$command" 9020 || e2e_fail "zarnelo-command 9020 failed"   # 56 cards
    socket="$XDG_RUNTIME_DIR/zarnelo/command-$E2E_PID.sock"
    # The commands wait in the game's queue until its loop takes them, or the server goes first.
    [ "$how" = KILL-at-once ] || sleep 0.5
    kill -"${how%-at-once}" "$E2E_XVFB_PID"
    took=$(e2e_time_exit "$E2E_PID" 5000)
    status=0
    wait "$E2E_PID" || status=$?
    e2e_log "the game ended $took ms after its display, with status $status"
    [ "$(e2e_setting matching_mode)" = "matching_mode dword 9013" ] ||
        e2e_fail "the matching mode was not saved: $(e2e_setting matching_mode)"
    [ "$(e2e_setting num_cards)" = "num_cards dword 56" ] || e2e_fail "the count was not saved: $(e2e_setting num_cards)"
    [ ! -e "$socket" ] || e2e_fail "the command socket is still there"
    [ ! -L "$XDG_RUNTIME_DIR/zarnelo/newest" ] || e2e_fail "the newest link is still there"
    wait "$E2E_XVFB_PID" 2>/dev/null || true
done
e2e_log "passed"
