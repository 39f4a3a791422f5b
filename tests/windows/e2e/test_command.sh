#!/usr/bin/env bash
# zarnelo-command.exe, as installed, under Wine: 1 with no game running, 2 for a bad number; with
# the game running, New (9004) deals as the menu's New would and the command exits 0; with
# the About box open it is refused (3); Exit (9001) ends the game with status 0.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_init "$@"
sender="$WINE_INSTALL_DIR/zarnelo-command.exe"

# Runs zarnelo-command with the arguments; prints its exit status.
command_status() {
    local status=0
    wine_run "$sender" "$@" >>"$E2E_ARTEFACTS/command.log" 2>&1 || status=$?
    echo $status
}

[ "$(command_status 9004)" = 1 ] || e2e_fail "with no game running, zarnelo-command did not exit 1"
for bad in x 65536 -1; do
    [ "$(command_status "$bad")" = 2 ] || e2e_fail "zarnelo-command $bad did not exit 2"
done

wine_write_settings "num_cards dword 8" "matching_mode dword 9011" "study_time_mode dword 9065"
wine_start_game
[ "$(command_status 9004)" = 0 ] || e2e_fail "New was not taken"
play_wait_for_cards up 8 "$E2E_ARTEFACTS/new.png" 20

play_focus
play_keys alt+a b
box=$(wine_wait_for_window '^About Zarnelo$' 20) || true
[ -n "$box" ] || e2e_fail "no About box"
[ "$(command_status 9004)" = 3 ] || e2e_fail "a command while the About box is open was not refused with 3"
e2e_key "$box" Return
wine_wait_for_no_window '^About Zarnelo$' 10 || e2e_fail "the About box did not close"

[ "$(command_status 9001)" = 0 ] || e2e_fail "Exit was not taken"
e2e_expect_exit "$E2E_PID" 30
