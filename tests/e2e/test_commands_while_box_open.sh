#!/usr/bin/env bash
# While the About box is open the game takes no commands from its queue; commands sent
# meanwhile wait there, at most 100 of them. zarnelo-command is told "busy" for the rest,
# says so and exits 3; once the box is closed the waiting ones run and new ones are taken.
source "$(dirname "$0")/preamble.sh"
nothing=0   # a command id the game does nothing with

e2e_start_game
e2e_wait_for_command_socket
"$command" 9006 || e2e_fail "zarnelo-command 9006 failed"
e2e_wait_for_box "About Zarnelo"

# 120 commands over about two seconds, below the rate limit of 100 a second.
accepted=0 busy=0
for ((i = 0; i < 120; i++)); do
    status=0
    "$command" $nothing >"$E2E_WORK/command.out" 2>&1 || status=$?
    case $status in
        0) accepted=$((accepted + 1)) ;;
        3)
            busy=$((busy + 1))
            grep -q "too many commands waiting" "$E2E_WORK/command.out" ||
                e2e_fail "zarnelo-command exited 3 without saying why: $(cat "$E2E_WORK/command.out")"
            ;;
        *) e2e_fail "zarnelo-command exited $status: $(cat "$E2E_WORK/command.out")" ;;
    esac
    sleep 0.02
done
e2e_log "with the box open: $accepted commands taken, $busy answered busy"
[ $accepted -eq 100 ] && [ $busy -eq 20 ] || e2e_fail "expected 100 taken and 20 busy"

e2e_box_shows "About Zarnelo" || e2e_fail "the About box has gone"
e2e_close_box "About Zarnelo" Escape
# The 100 waiting commands run first; until they have, a new one may still be told busy.
end=$(($(e2e_now_ms) + 5000))
until "$command" 9001 >"$E2E_WORK/command.out" 2>&1; do
    [ $? -eq 3 ] && [ "$(e2e_now_ms)" -lt $end ] ||
        e2e_fail "the game took no command once the box was closed: $(cat "$E2E_WORK/command.out")"
    sleep 0.1
done
e2e_expect_exit "$E2E_PID"
e2e_log "passed"
