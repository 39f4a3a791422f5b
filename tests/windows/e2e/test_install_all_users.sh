#!/usr/bin/env bash
# The installer for everyone who uses the PC, as a school deploys it as an administrator
# (Wine's user is one): /S /ALLUSERS puts the game into Program Files, the Start-menu entry
# into every user's menu and the Apps entry under the machine's key; its uninstaller, also
# silent, takes them away again. The per-user install of the other tests stays as it was.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_init "$@"
folder="$WINEPREFIX/drive_c/Program Files/Zarnelo"
common_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarnelo'

status=0
wine_run "$WINE_INSTALLER" /S /ALLUSERS >"$E2E_ARTEFACTS/installer.log" 2>&1 || status=$?
[ $status -eq 0 ] || e2e_fail "the silent install for everyone ended with status $status"
[ -f "$folder/zarnelo.exe" ] || e2e_fail "no zarnelo.exe in $folder"
[ -f "$common_menu/Zarnelo.lnk" ] || e2e_fail "no Start-menu entry for everyone in $common_menu"
[ "$(wine_reg_value "$machine_key" InstallLocation)" = 'C:\Program Files\Zarnelo' ] ||
    e2e_fail "the machine's Apps entry does not name C:\\Program Files\\Zarnelo"
[ -f "$WINE_GAME" ] || e2e_fail "the install for everyone took the per-user install away"

status=0
wine_run "$folder/Uninstall.exe" /S >"$E2E_ARTEFACTS/uninstaller.log" 2>&1 || status=$?
[ $status -eq 0 ] || e2e_fail "the silent uninstall for everyone ended with status $status"
for ((i = 0; i < 300; i++)); do
    [ -e "$folder" ] || break
    sleep 0.1
done
[ ! -e "$folder" ] || e2e_fail "$folder is still there"
[ ! -e "$common_menu/Zarnelo.lnk" ] || e2e_fail "the Start-menu entry for everyone is still there"
[ -z "$(wine_reg_value "$machine_key" DisplayName)" ] || e2e_fail "the machine's Apps entry is still there"
[ -f "$WINE_GAME" ] || e2e_fail "the uninstall for everyone took the per-user install away"
e2e_log "installed for everyone into $folder and taken away again"
