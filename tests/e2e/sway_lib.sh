# A headless sway of the test's own, for the end-to-end tests on native Wayland. Sourced after
# lib.sh and play_lib.sh:
#   sway_start 'output HEADLESS-1 resolution 1280x1024'   # config lines; skips (77) without sway
#   "${SWAY_CLIENT[@]}" "$ZARNELO" &                       # a client of it
# sway refuses to run as root: as root, it runs as nobody, in a runtime folder of its own. It
# is ended when the test exits (after the games, whose cleanup runs after sway's).

SWAY_PID=""
SWAY_DIR=""

sway_cleanup() {
    local status=$?
    if [ -n "$SWAY_PID" ]; then
        kill "$SWAY_PID" 2>/dev/null || true
        wait "$SWAY_PID" 2>/dev/null || true
    fi
    [ -n "$SWAY_DIR" ] && rm -rf "$SWAY_DIR"
    (exit $status)
    play_cleanup
}

# Starts sway with the config lines given (Xwayland off) and waits for its sockets; exports
# SWAYSOCK and sets SWAY_CLIENT, the command prefix that runs a program on it.
sway_start() {
    local tool i as_user=()
    for tool in sway swaymsg grim; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is missing: run bash tools/install-deps.sh --test"
    done
    SWAY_DIR="$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-sway.XXXXXX")"
    if [ "$(id -u)" = 0 ]; then
        chown nobody "$SWAY_DIR"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    { printf '%s\n' "$@"; echo "xwayland disable"; } >"$SWAY_DIR/config"
    trap sway_cleanup EXIT
    "${as_user[@]}" env -i PATH="$PATH" HOME="$SWAY_DIR" XDG_RUNTIME_DIR="$SWAY_DIR" WLR_BACKENDS=headless \
        WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$SWAY_DIR/config" >"$E2E_ARTEFACTS/sway.log" 2>&1 &
    SWAY_PID=$!
    for ((i = 0; i < 100; i++)); do
        [ -S "$SWAY_DIR/wayland-1" ] && compgen -G "$SWAY_DIR/sway-ipc.*.sock" >/dev/null && break
        kill -0 "$SWAY_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -S "$SWAY_DIR/wayland-1" ]; then
        cat "$E2E_ARTEFACTS/sway.log"
        echo "SKIP: no headless sway here"
        exit 77
    fi
    SWAYSOCK=$(compgen -G "$SWAY_DIR/sway-ipc.*.sock" | head -n 1)
    export SWAYSOCK
    SWAY_CLIENT=(env -u DISPLAY WAYLAND_DISPLAY="$SWAY_DIR/wayland-1" QT_QPA_PLATFORM=wayland)
}

# A screenshot of sway's output $1 (e.g. HEADLESS-1) into file $2.
sway_screenshot() {
    "${SWAY_CLIENT[@]}" grim -o "$1" "$2"
}
