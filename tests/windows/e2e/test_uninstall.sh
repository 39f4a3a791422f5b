#!/usr/bin/env bash
# The uninstaller, silently (/S), after the other tests have played: the installed files, the
# Start-menu entry and the entry of Settings > Apps are gone, and the user's settings stay
# (HKEY_CURRENT_USER\Software\Zarnelo, which the games played have written).
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_init "$@"

[ -f "$WINE_INSTALL_DIR/Uninstall.exe" ] || e2e_fail "no uninstaller in $WINE_INSTALL_DIR: did test_install.sh run?"
[ -n "$(wine_reg_value 'HKCU\Software\Zarnelo' num_cards)" ] || e2e_fail "no settings to keep: did the games run?"
status=0
wine_run "$WINE_INSTALL_DIR/Uninstall.exe" /S >"$E2E_ARTEFACTS/uninstaller.log" 2>&1 || status=$?
[ $status -eq 0 ] || e2e_fail "the silent uninstall ended with status $status"
# The uninstaller runs on from a copy of itself and ends a moment later.
for ((i = 0; i < 300; i++)); do
    [ -e "$WINE_INSTALL_DIR" ] || break
    sleep 0.1
done
[ ! -e "$WINE_INSTALL_DIR" ] || { ls -la "$WINE_INSTALL_DIR" >&2; e2e_fail "$WINE_INSTALL_DIR is still there"; }
[ ! -e "$WINE_START_MENU/Zarnelo.lnk" ] || e2e_fail "the Start-menu entry is still there"
[ -z "$(wine_reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarnelo' DisplayName)" ] ||
    e2e_fail "the entry of Settings > Apps is still there"
kept=$(wine_reg_value 'HKCU\Software\Zarnelo' num_cards)
[ -n "$kept" ] || e2e_fail "the uninstaller took the user's settings away"
e2e_log "uninstalled; the user's settings stay (num_cards $kept)"
# The last test of the prefix: its server goes with it.
wineserver -k 2>/dev/null || true
