#!/usr/bin/env bash
# Asked to end by a signal (SIGTERM at logout or shutdown, SIGHUP when its terminal goes,
# SIGINT from Ctrl+C), the game closes as by its close box: the settings changed in the run
# are in the file, the command socket and its link are gone, and it exits 0 within moments;
# also with the About box open and in the middle of the open game's spoken deal. A game
# started with SIGHUP ignored (nohup) keeps running when its terminal goes.
source "$(dirname "$0")/preamble.sh"
# A game started from a terminal or a desktop has the default SIGINT; a shell's background job would ignore it.
E2E_LAUNCHER="env --default-signal=INT"

# Starts a game on the stored settings $@ and changes two of them the way the menu does.
start_and_change() {
    play_write_settings "$@"
    e2e_start_game
    e2e_wait_for_command_socket
    "$command" 9013 || e2e_fail "zarnelo-command 9013 failed"   # Picture to Sound
    "$command" 9030 || e2e_fail "zarnelo-command 9030 failed"   # Initial
}

# Sends signal $1 to the game and checks that it ended well within $2 ms, saved and tidied.
signal_and_check() {
    local signal=$1 limit=$2 took
    local socket="$XDG_RUNTIME_DIR/zarnelo/command-$E2E_PID.sock"
    kill -"$signal" "$E2E_PID"
    took=$(e2e_time_exit "$E2E_PID" "$limit")
    e2e_expect_exit "$E2E_PID" 1
    e2e_log "SIG$signal: ended with status 0 after $took ms"
    [ "$(e2e_setting matching_mode)" = "matching_mode dword 9013" ] ||
        e2e_fail "SIG$signal: the matching mode was not saved: $(e2e_setting matching_mode)"
    [ "$(e2e_setting letter_form_mode)" = "letter_form_mode dword 9030" ] ||
        e2e_fail "SIG$signal: the letter form was not saved: $(e2e_setting letter_form_mode)"
    [ ! -e "$socket" ] || e2e_fail "SIG$signal: the command socket is still there"
    [ ! -L "$XDG_RUNTIME_DIR/zarnelo/newest" ] || e2e_fail "SIG$signal: the newest link is still there"
    grep -q "received signal" "$E2E_LOG" || e2e_fail "SIG$signal: no trace of the signal in $E2E_LOG"
}

for signal in TERM HUP INT; do
    e2e_log "SIG$signal with the settings changed"
    start_and_change "matching_mode dword 9011" "letter_form_mode dword 9033"
    signal_and_check "$signal" 3000
done

e2e_log "SIGHUP to a game started with it ignored, as nohup starts it"
E2E_LAUNCHER="env --default-signal=INT --ignore-signal=HUP" start_and_change "matching_mode dword 9011"
kill -HUP "$E2E_PID"
sleep 1
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the game ended on a SIGHUP it was started to ignore"
grep -q "received signal" "$E2E_LOG" && e2e_fail "the game took the ignored SIGHUP as a request to close ($E2E_LOG)"
"$command" 9001 || e2e_fail "the game took no command after the SIGHUP"
e2e_expect_exit "$E2E_PID"

e2e_log "SIGTERM while the About box is open"
start_and_change "matching_mode dword 9011"
"$command" 9006 || e2e_fail "zarnelo-command 9006 failed"
e2e_wait_for_box "About Zarnelo"
signal_and_check TERM 3000

e2e_log "SIGTERM in the middle of the open game's deal of 56 spoken cards (a second each)"
start_and_change "memory_mode dword 9041" "num_cards dword 56" "matching_mode dword 9011"
"$command" 9010 || e2e_fail "zarnelo-command 9010 failed"   # Sound to Sound, then the two changes again
"$command" 9030 || e2e_fail "zarnelo-command 9030 failed"
"$command" 9004 || e2e_fail "zarnelo-command 9004 failed"   # New
sleep 4
kill -TERM "$E2E_PID"
took=$(e2e_time_exit "$E2E_PID" 2000)
e2e_expect_exit "$E2E_PID" 1
e2e_log "SIGTERM mid-deal: ended with status 0 after $took ms"
[ "$(e2e_setting matching_mode)" = "matching_mode dword 9010" ] || e2e_fail "mid-deal: $(e2e_setting matching_mode)"
grep -q "showAllCards: the window is to close" "$E2E_LOG" || e2e_fail "the deal was not cut short ($E2E_LOG)"
e2e_log "passed"
