#!/usr/bin/env bash
# End to end: zarnelo-command drives the running game, bad input on its socket never stops it
# answering, and with two copies running the newest one gets the commands.
source "$(dirname "$0")/preamble.sh"
nothing=0   # a command id the game does nothing with

# Runs zarnelo-command with $2, expecting exit status $1; prints what it wrote.
expect_command() {
    local want=$1
    shift
    local status=0
    "$command" "$@" >"$E2E_WORK/command.out" 2>&1 || status=$?
    [ $status -eq "$want" ] || { cat "$E2E_WORK/command.out" >&2; e2e_fail "zarnelo-command $* exited $status, not $want"; }
}

expect_alive() {
    kill -0 "$1" 2>/dev/null || e2e_fail "game $1 has ended: $2"
}

e2e_log "zarnelo-command without a game, and with bad ids"
expect_command 1 9004
grep -qx "zarnelo-command: no game is running" "$E2E_WORK/command.out" || e2e_fail "no 'no game is running' line"
for bad in 65536 -1 abc 9004x "" 0x10; do
    expect_command 2 "$bad"
    grep -q "^usage: zarnelo-command ID" "$E2E_WORK/command.out" || e2e_fail "no usage line for '$bad'"
done
expect_command 2
expect_command 2 9004 9004

e2e_log "9021 toggles the sound setting, which is saved when Game > Exit (9001) closes the game"
e2e_start_game
e2e_wait_for_command_socket
[ "$(e2e_setting sound_on)" = "sound_on binary 00000000" ] || e2e_fail "first run: $(e2e_setting sound_on)"
expect_command 0 9021
expect_command 0 9001
e2e_expect_exit "$E2E_PID"
[ "$(e2e_setting sound_on)" = "sound_on binary 01000000" ] || e2e_fail "after 9021: $(e2e_setting sound_on)"
[ ! -e "$XDG_RUNTIME_DIR/zarnelo/command-$E2E_PID.sock" ] || e2e_fail "the closed game left its socket behind"

e2e_log "9041 then 9004: New deals an open game, every card face up"
e2e_start_game
e2e_wait_for_command_socket
game=$E2E_PID
expect_command 0 9041
expect_command 0 9004
faces=0
for _ in $(seq 1 60); do
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/open-game.png"
    faces=$(e2e_count_areas "$E2E_ARTEFACTS/open-game.png" "#D2D2D2")
    [ "$faces" -eq 8 ] && break
    sleep 0.5
done
[ "$faces" -eq 8 ] || e2e_fail "the open game shows $faces face-up cards, not 8 (open-game.png)"
backs=$(e2e_count_areas "$E2E_ARTEFACTS/open-game.png" "#E1E1E1")
[ "$backs" -eq 0 ] || e2e_fail "the open game shows $backs cards face down"

e2e_log "bad messages are refused; the game answers the next good command"
long=$(printf '5a434d4411012c23%08192d' 0)   # a good message followed by 4096 more bytes
check_bad() {
    local name=$1 bytes=$2 answers=$3
    local answer
    answer=$("$probe" bytes "$bytes")
    [[ " $answers " == *" $answer "* ]] || e2e_fail "$name: the game answered '$answer', not one of: $answers"
    expect_alive "$game" "after $name"
    expect_command 0 "$nothing"
}
check_bad "an empty message" "" "closed"
check_bad "a short message" "5a434d441101" "refused"
check_bad "a message one byte long" "5a434d4411012c2300" "refused closed"
check_bad "a 4 KiB message" "$long" "refused closed"
check_bad "a message without the mark" "5a434d5811012c23" "refused"
check_bad "a WM_CLOSE" "5a434d4410000000" "refused"
check_bad "a big-endian WM_COMMAND" "5a434d4401112c23" "refused"

e2e_log "a silent peer is dropped after its deadline and blocks nobody meanwhile"
"$probe" silent 5000 >"$E2E_WORK/silent.out" &
silent=$!
sleep 0.2
started=$(date +%s%N)
expect_command 0 "$nothing"
elapsed=$((($(date +%s%N) - started) / 1000000))
[ $elapsed -lt 500 ] || e2e_fail "a command took $elapsed ms while a silent peer was connected"
wait $silent
grep -q "^closed after" "$E2E_WORK/silent.out" || e2e_fail "the silent peer was not dropped: $(cat "$E2E_WORK/silent.out")"
e2e_log "silent peer: $(cat "$E2E_WORK/silent.out")"

e2e_log "a flood is cut at 100 commands a second"
sleep 1.1   # the rate limit looks back one second: let the commands above leave it
started=$(date +%s%N)
read -r _ accepted _ refused _ busy _ other < <("$probe" flood 150 "$nothing")
elapsed=$((($(date +%s%N) - started) / 1000000))
e2e_log "flood of 150 in $elapsed ms: $accepted accepted, $refused refused, $busy busy, $other other"
[ "$other" -eq 0 ] || e2e_fail "$other flood commands got no answer"
# Beyond the rate limit a command is refused; while the window has not yet handled the
# accepted ones, the channel may answer busy first.
[ $((refused + busy)) -gt 0 ] || e2e_fail "no flood command was refused"
if [ $elapsed -lt 1000 ]; then
    [ "$accepted" -eq 100 ] || e2e_fail "$accepted commands got through in under a second"
fi
sleep 1.1   # the rate limit looks back one second
expect_command 0 "$nothing"
expect_alive "$game" "after the flood"

e2e_log "the commands were handled in order: toggle the sound back, then exit"
expect_command 0 9021
expect_command 0 9001
e2e_expect_exit "$game"
[ "$(e2e_setting sound_on)" = "sound_on binary 00000000" ] || e2e_fail "after the second 9021: $(e2e_setting sound_on)"
[ "$(e2e_setting memory_mode)" = "memory_mode dword 9041" ] || e2e_fail "memory mode: $(e2e_setting memory_mode)"

e2e_log "two copies: the newest gets the commands; a crashed copy's socket is passed over, then removed"
first_config="$E2E_WORK/first" second_config="$E2E_WORK/second" third_config="$E2E_WORK/third"
XDG_CONFIG_HOME=$first_config e2e_start_game
e2e_wait_for_command_socket
first=$E2E_PID
XDG_CONFIG_HOME=$second_config e2e_start_game
e2e_wait_for_command_socket
second=$E2E_PID
[ "$(readlink "$XDG_RUNTIME_DIR/zarnelo/newest")" = "command-$second.sock" ] || e2e_fail "newest does not name the second copy"
expect_command 0 9004   # reaches the second copy only
kill -KILL "$second"
wait "$second" 2>/dev/null || true
[ -S "$XDG_RUNTIME_DIR/zarnelo/command-$second.sock" ] || e2e_fail "the killed copy's socket should still be there"
expect_command 0 9021   # the dead socket refuses the connection; the first copy takes it
XDG_CONFIG_HOME=$third_config e2e_start_game
e2e_wait_for_command_socket
third=$E2E_PID
[ ! -e "$XDG_RUNTIME_DIR/zarnelo/command-$second.sock" ] || e2e_fail "the crashed copy's socket was not removed"
expect_command 0 9001   # the third copy
e2e_expect_exit "$third"
expect_command 0 9001   # the first copy again
e2e_expect_exit "$first"
[ "$(e2e_setting sound_on "$first_config")" = "sound_on binary 01000000" ] || e2e_fail "the first copy's sound was not toggled"
[ "$(e2e_setting sound_on "$third_config")" = "sound_on binary 00000000" ] || e2e_fail "the third copy's sound changed"
expect_command 1 9004
e2e_log "passed"
