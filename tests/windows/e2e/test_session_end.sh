#!/usr/bin/env bash
# When Windows ends the session (logging off, shutting down; Wine's wineboot --end-session sends
# the same WM_QUERYENDSESSION and WM_ENDSESSION), the game keeps a menu choice made just before
# in the registry, though its window is never closed.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_init "$@"

wine_write_settings "num_cards dword 8"
wine_start_game
play_focus
play_keys alt+n w      # Number of Cards > Few Cards: 14
[ "$(wine_reg_value 'HKCU\Software\Zarnelo' num_cards)" = 0x8 ] || e2e_fail "the choice was saved before the session ended"
wine_run wineboot --end-session
e2e_expect_exit "$E2E_PID" 30
grep -q "onEndSession: saving the settings" "$E2E_LOG" || e2e_fail "the game did not see the session end (see $E2E_LOG)"
stored=$(wine_reg_value 'HKCU\Software\Zarnelo' num_cards)
[ "$stored" = 0xe ] || e2e_fail "Few Cards (14) was not kept at the session's end: num_cards is \"$stored\""
e2e_log "num_cards $stored kept when the session ended"
