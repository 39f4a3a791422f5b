#!/usr/bin/env bash
# While the About box is open the game takes no commands from its queue; commands sent
# meanwhile wait there, at most 100 of them. zarnelo-command is told "busy" for the rest,
# says so and exits 3; once the box is closed the waiting ones run and new ones are taken.
source "$(dirname "$0")/preamble.sh"
nothing=0   # a command id the game does nothing with

e2e_start_game
e2e_wait_for_command_socket
"$command" 9006 || e2e_fail "zarnelo-command 9006 failed"
timeout 20 xdotool search --sync --onlyvisible --name '^About Zarnelo$' >/dev/null || e2e_fail "the About box did not open"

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

box=$(xdotool search --onlyvisible --name '^About Zarnelo$' | head -n 1) || e2e_fail "the About box has gone"
# To the focused window: the box's own window may be a child that xdotool cannot send to.
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Escape
e2e_release_keys Escape
for ((i = 0; i < 50; i++)); do
    xdotool search --onlyvisible --name '^About Zarnelo$' >/dev/null 2>&1 || break
    sleep 0.1
done
sleep 0.5
"$command" 9001 || e2e_fail "the game took no command once the box was closed"
e2e_expect_exit "$E2E_PID"
e2e_log "passed"
