#!/usr/bin/env bash
# The About box closed with Esc and Explore Alphabet sent at once from another program: the
# window shows the whole board, pixel for pixel as it shows it with no box before, with
# nothing of the box left where it lay over the window.
source "$(dirname "$0")/preamble.sh"

# How many pixels of screenshot $1 differ from screenshot $2.
differing_pixels() {
    local count
    count=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [[ "$count" =~ ^[0-9]+$ ]] || e2e_fail "cannot compare $1 with $2: $count"
    echo "$count"
}

play_write_settings "sound_on binary 00000000"
e2e_start_game
e2e_wait_for_command_socket

# The board laid out in table order is the same every time: first as it shows with no box.
"$command" 9003 || e2e_fail "zarnelo-command 9003 failed"
play_wait_for_cards up 28 "$E2E_ARTEFACTS/without-box.png"
sleep 0.5
e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/without-box.png"
"$command" 9024 || e2e_fail "zarnelo-command 9024 failed"
play_wait_for_cards up 0 "$E2E_ARTEFACTS/ended.png"

"$command" 9006 || e2e_fail "zarnelo-command 9006 failed"
e2e_wait_for_box "About Zarnelo"
# It lies over the window: the window's picture is no longer the empty one.
for ((i = 0; i < 30; i++)); do
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/box.png"
    differing=$(differing_pixels "$E2E_ARTEFACTS/ended.png" "$E2E_ARTEFACTS/box.png")
    [ "$differing" != 0 ] && break
    sleep 0.1
done
[ $i -lt 30 ] || e2e_fail "the About box does not lie over the window (box.png)"
e2e_close_box "About Zarnelo" Escape
"$command" 9003 || e2e_fail "zarnelo-command 9003 failed"
play_wait_for_cards up 28 "$E2E_ARTEFACTS/after-box.png"

# Drawn in well under a second; a window left showing less stays so.
end=$(($(e2e_now_ms) + 3000))
while :; do
    e2e_screenshot "$E2E_WINDOW" "$E2E_ARTEFACTS/after-box.png"
    differing=$(differing_pixels "$E2E_ARTEFACTS/without-box.png" "$E2E_ARTEFACTS/after-box.png")
    [ "$differing" = 0 ] && break
    [ "$(e2e_now_ms)" -ge $end ] &&
        e2e_fail "after the box the window differs from the board in $differing pixels (after-box.png)"
    sleep 0.2
done
e2e_log "the board after the box is the board without it"

"$command" 9001 || e2e_fail "zarnelo-command 9001 failed"
e2e_expect_exit "$E2E_PID"
e2e_log "passed"
