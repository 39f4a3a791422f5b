#!/usr/bin/env bash
# The installer, as a school's deployment runs it: silently (/S) into a fresh Wine prefix, for
# the user who runs it, with no administrator asked. It must end with status 0 and leave the
# game, zarnelo-command, the uninstaller and the licences in %LOCALAPPDATA%\Programs\Zarnelo,
# a Start-menu entry and the entry of Settings > Apps; the installer at most 6 MB, the
# installed program at most 10 MB, and no DLL but Windows' own. The other tests play the game
# this installs; test_uninstall.sh takes it away.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_init "$@"
limit_installer_kb=$((6 * 1024))
limit_installed_kb=$((10 * 1024))

rm -rf "$WINEPREFIX"
start=$(e2e_now_ms)
wine_run --prepare
e2e_log "a fresh Wine prefix in $(( ($(e2e_now_ms) - start) / 1000 )) s"

status=0
wine_run "$WINE_INSTALLER" /S >"$E2E_ARTEFACTS/installer.log" 2>&1 || status=$?
[ $status -eq 0 ] || e2e_fail "the silent install ended with status $status"
for file in zarnelo.exe zarnelo-command.exe Uninstall.exe COPYRIGHT.txt LICENSE.txt LICENSE.font-amiri.txt \
    LICENSE.recordings.mbrola-ar2.txt README.txt; do
    [ -f "$WINE_INSTALL_DIR/$file" ] || e2e_fail "no $file in $WINE_INSTALL_DIR"
done
[ -f "$WINE_START_MENU/Zarnelo.lnk" ] || e2e_fail "no Start-menu entry in $WINE_START_MENU"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarnelo'
[ -n "$(wine_reg_value "$uninstall_key" QuietUninstallString)" ] || e2e_fail "no entry in Settings > Apps ($uninstall_key)"
[ -z "$(wine_reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarnelo' DisplayName)" ] ||
    e2e_fail "the per-user install wrote the machine's Apps entry"

installer_kb=$(( $(stat -c %s "$WINE_INSTALLER") / 1024 ))
installed_kb=$(du -sk "$WINE_INSTALL_DIR" | cut -f1)
e2e_log "installer $installer_kb KiB, installed program $installed_kb KiB"
[ "$installer_kb" -le $limit_installer_kb ] || e2e_fail "the installer is $installer_kb KiB, over $limit_installer_kb"
[ "$installed_kb" -le $limit_installed_kb ] || e2e_fail "the installed program is $installed_kb KiB, over $limit_installed_kb"

# Every DLL the programs load is one of Windows' own.
windows_dlls=" ADVAPI32.dll COMCTL32.dll GDI32.dll KERNEL32.dll msvcrt.dll ole32.dll OLEACC.dll OLEAUT32.dll SHELL32.dll USER32.dll WINMM.dll "
for program in zarnelo.exe zarnelo-command.exe; do
    while read -r dll; do
        [[ "$windows_dlls" == *" $dll "* ]] || e2e_fail "$program needs $dll, which Windows does not bring"
    done < <(x86_64-w64-mingw32-objdump -p "$WINE_INSTALL_DIR/$program" | awk '/DLL Name:/ { print $3 }')
done
e2e_log "installed into $WINE_INSTALL_DIR"
