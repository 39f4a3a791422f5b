#!/usr/bin/env bash
# The X11 window names its menu entry as task bars and docks look for it (XWayland alike):
# _KDE_NET_WM_DESKTOP_FILE and _GTK_APPLICATION_ID are the desktop entry's name, and its
# WM_CLASS class is the entry's StartupWMClass. Read with xprop.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
play_init "$@"
entry="${ZARNELO_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}/data/org.zarnelo.Zarnelo.desktop"
name=$(basename "$entry" .desktop)
class=$(sed -n 's/^StartupWMClass=//p' "$entry")

e2e_start_game
for property in _KDE_NET_WM_DESKTOP_FILE _GTK_APPLICATION_ID; do
    said=$(xprop -id "$E2E_WINDOW" "$property")
    e2e_log "$said"
    [ "$said" = "$property(UTF8_STRING) = \"$name\"" ] || e2e_fail "the window's $property is not \"$name\""
done
said=$(xprop -id "$E2E_WINDOW" WM_CLASS)
e2e_log "$said"
[[ "$said" == *", \"$class\"" ]] || e2e_fail "the window's class is not the entry's StartupWMClass \"$class\""
play_close
