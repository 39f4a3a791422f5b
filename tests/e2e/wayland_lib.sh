# A headless sway for the end-to-end tests on native Wayland. Sourced after lib.sh and
# play_lib.sh, once play_init has run:
#   source "$(dirname "$0")/wayland_lib.sh"
#   wayland_start_compositor   # skips the test (exit 77) where no headless sway starts
# Sets WAYLAND_COMPOSITOR_PID, SWAYSOCK and the command prefix "${wayland[@]}" that runs a
# program on the compositor; the compositor is ended when the test exits.

# sway refuses to run as root: as root, it runs as nobody, in a runtime folder of its own.
wayland_start_compositor() {
    local tool i
    for tool in sway swaymsg wtype grim; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is missing: run bash tools/install-deps.sh --test"
    done
    WAYLAND_COMPOSITOR_FOLDER="$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-sway.XXXXXX")"
    local as_user=()
    if [ "$(id -u)" = 0 ]; then
        chown nobody "$WAYLAND_COMPOSITOR_FOLDER"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    printf 'output HEADLESS-1 resolution 1280x1024\nxwayland disable\n' >"$WAYLAND_COMPOSITOR_FOLDER/config"
    WAYLAND_COMPOSITOR_PID=""
    trap wayland_cleanup EXIT
    "${as_user[@]}" env -i PATH="$PATH" HOME="$WAYLAND_COMPOSITOR_FOLDER" XDG_RUNTIME_DIR="$WAYLAND_COMPOSITOR_FOLDER" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$WAYLAND_COMPOSITOR_FOLDER/config" >"$E2E_ARTEFACTS/sway.log" 2>&1 &
    WAYLAND_COMPOSITOR_PID=$!
    for ((i = 0; i < 100; i++)); do
        [ -S "$WAYLAND_COMPOSITOR_FOLDER/wayland-1" ] &&
            compgen -G "$WAYLAND_COMPOSITOR_FOLDER/sway-ipc.*.sock" >/dev/null && break
        kill -0 "$WAYLAND_COMPOSITOR_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -S "$WAYLAND_COMPOSITOR_FOLDER/wayland-1" ]; then
        cat "$E2E_ARTEFACTS/sway.log"
        echo "SKIP: no headless sway here"
        exit 77
    fi
    export SWAYSOCK
    SWAYSOCK=$(compgen -G "$WAYLAND_COMPOSITOR_FOLDER/sway-ipc.*.sock" | head -n 1)
    wayland=(env -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_COMPOSITOR_FOLDER/wayland-1")
}

# Ends the compositor (unless the test did), then does play_lib.sh's cleanup.
wayland_cleanup() {
    local status=$?
    if [ -n "${WAYLAND_COMPOSITOR_PID:-}" ]; then
        kill "$WAYLAND_COMPOSITOR_PID" 2>/dev/null || true
        wait "$WAYLAND_COMPOSITOR_PID" 2>/dev/null || true
    fi
    rm -rf "${WAYLAND_COMPOSITOR_FOLDER:-}"
    (exit $status)
    play_cleanup
}
