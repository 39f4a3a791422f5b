#!/usr/bin/env bash
# End to end on X11: the About and Contact boxes are dialogs of the main window (transient
# for it, of the dialog type) captioned exactly as their templates say, offering the window
# manager a close button and neither minimise nor maximise; Enter and Esc close them. The main
# window's class is the one the menu entry's StartupWMClass names, and it names the entry
# itself (_KDE_NET_WM_DESKTOP_FILE, _GTK_APPLICATION_ID).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
command -v xprop >/dev/null || e2e_fail "xprop is missing: run bash tools/install-deps.sh --test"
command=${ZARNELO_COMMAND:?ZARNELO_COMMAND names the zarnelo-command binary}
source_dir=${ZARNELO_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}

# Motif window manager functions (_MOTIF_WM_HINTS, second field).
MWM_FUNC_MINIMIZE=$((0x08))
MWM_FUNC_MAXIMIZE=$((0x10))
MWM_FUNC_CLOSE=$((0x20))

e2e_start_game
e2e_wait_for_command_socket
wm_class=$(xprop -id "$E2E_WINDOW" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$source_dir/data/org.zarnelo.Zarnelo.desktop")
[ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] ||
    e2e_fail "the window's class is \"$wm_class\", the menu entry's StartupWMClass \"$startup_class\""
# It names the menu entry too, for the docks that look for that (KDE's under XWayland).
entry_name=$(basename "$source_dir/data/org.zarnelo.Zarnelo.desktop" .desktop)
for property in _KDE_NET_WM_DESKTOP_FILE _GTK_APPLICATION_ID; do
    said=$(xprop -id "$E2E_WINDOW" "$property")
    [ "$said" = "$property(UTF8_STRING) = \"$entry_name\"" ] || e2e_fail "the window's $property is not \"$entry_name\": $said"
done

main_id=$(printf '0x%x' "$E2E_WINDOW")
check_box() {
    local number=$1 title=$2 key=$3 box properties functions i
    "$command" "$number"
    box=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$E2E_PID" --name "^$title\$" | head -n 1) ||
        e2e_fail "no box captioned \"$title\" after command $number"
    properties=$(xprop -id "$box" WM_NAME _NET_WM_NAME WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE _MOTIF_WM_HINTS)
    printf '%s\n' "$properties" >"$E2E_ARTEFACTS/box-$number.txt"
    grep -qx "WM_NAME(STRING) = \"$title\"" <<<"$properties" || e2e_fail "WM_NAME of the box is not \"$title\": $properties"
    grep -qx "_NET_WM_NAME(UTF8_STRING) = \"$title\"" <<<"$properties" ||
        e2e_fail "_NET_WM_NAME of the box is not \"$title\": $properties"
    grep -qx "WM_TRANSIENT_FOR(WINDOW): window id # $main_id" <<<"$properties" ||
        e2e_fail "the box \"$title\" is not transient for the main window $main_id: $properties"
    grep -q "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG" <<<"$properties" ||
        e2e_fail "the box \"$title\" is not a dialog: $properties"
    functions=$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = [^,]*, \([^,]*\),.*/\1/p' <<<"$properties")
    [ -n "$functions" ] || e2e_fail "the box \"$title\" gives no Motif hints: $properties"
    ((functions & MWM_FUNC_CLOSE)) || e2e_fail "the box \"$title\" offers no close button ($functions)"
    ((functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE))) && e2e_fail "the box \"$title\" offers minimise or maximise ($functions)"
    # The box may be gone before the key's release reaches it, which xdotool reports.
    xdotool key --window "$box" "$key" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
        xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$title\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    e2e_fail "$key did not close the box \"$title\""
}
check_box 9006 "About Zarnelo" Return
check_box 9025 "Contact the Developer" Escape

"$command" 9001
e2e_expect_exit "$E2E_PID"
e2e_log "passed"
