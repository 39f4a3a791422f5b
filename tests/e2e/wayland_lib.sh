# Native Wayland for the end-to-end tests: a headless compositor of the test's own (sway,
# Weston or GNOME's mutter), the game started on it, the screen read back from the compositor
# and a pointer moved through it, as a mouse plugged into that desktop would. Sourced after
# lib.sh and play_lib.sh, with E2E_DISPLAY_LATER=1 play_init "$@":
#   wayland_start sway          # or weston, mutter; skips (exit 77) where it cannot start
#   wayland_start_game          # E2E_PID, E2E_LOG (with the client's Wayland requests)
#   wayland_screenshot shot.png; wayland_click 300 200
# Everything started is ended when the test exits.

WAYLAND_E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WAYLAND_SCREEN_WIDTH=1280
WAYLAND_SCREEN_HEIGHT=1024

# Waits up to $1 tenths of a second until the command after it succeeds.
wayland_wait() {
    local tenths=$1 i
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Starts a compositor of kind $1 in a folder of its own (WAYLAND_HOME) and sets WAYLAND_RUN,
# the command prefix that runs a client on it.
wayland_start() {
    WAYLAND_KIND=$1
    WAYLAND_HOME=$(mktemp -d "$E2E_WORK/compositor.XXXXXX")
    WAYLAND_LOG="$E2E_ARTEFACTS/$WAYLAND_KIND.log"
    chmod 700 "$WAYLAND_HOME"
    local tool
    for tool in $(wayland_tools_of "$WAYLAND_KIND"); do
        command -v "$tool" >/dev/null || e2e_fail "$tool is missing: run bash tools/install-deps.sh --test"
    done
    "wayland_start_$WAYLAND_KIND"
    e2e_log "$WAYLAND_KIND runs headless on $WAYLAND_DISPLAY_PATH"
}

wayland_tools_of() {
    case $1 in
        sway) echo sway swaymsg grim wtype setpriv ;;
        weston) echo weston weston-screenshooter ;;
        mutter) echo mutter dbus-daemon dbus-send pipewire wireplumber ;;
    esac
}

# Records a server started in the background: ended at exit, and its end while waiting for it noticed.
wayland_server() {
    E2E_SERVERS+=("$1")
    WAYLAND_SERVER_PID=$1
}

wayland_skip_unless() {
    local what=$1
    shift
    if ! wayland_wait 200 "$@"; then
        cat "$WAYLAND_LOG" >&2 2>/dev/null || true
        echo "SKIP: $what did not start here"
        exit 77
    fi
}

# sway refuses to run as root: as root, it runs as nobody, and its folder is nobody's (in
# the test's folder, which nobody may pass through).
wayland_start_sway() {
    local as_user=()
    if [ "$(id -u)" = 0 ]; then
        chmod 711 "$E2E_WORK"
        chown nobody "$WAYLAND_HOME"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    printf 'output HEADLESS-1 resolution %dx%d\nxwayland disable\n' $WAYLAND_SCREEN_WIDTH $WAYLAND_SCREEN_HEIGHT \
        >"$WAYLAND_HOME/config"
    "${as_user[@]}" env -i PATH="$PATH" HOME="$WAYLAND_HOME" XDG_RUNTIME_DIR="$WAYLAND_HOME" WLR_BACKENDS=headless \
        WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$WAYLAND_HOME/config" >"$WAYLAND_LOG" 2>&1 &
    wayland_server $!
    WAYLAND_DISPLAY_PATH="$WAYLAND_HOME/wayland-1"
    wayland_skip_unless "a headless sway" wayland_sway_ready
    export SWAYSOCK
    SWAYSOCK=$(compgen -G "$WAYLAND_HOME/sway-ipc.*.sock" | head -n 1)
    WAYLAND_RUN=(env -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_DISPLAY_PATH")
    # A mouse for the seat: sway headless has no input device of its own.
    wayland_helper /usr/bin/python3 "$WAYLAND_E2E_DIR/wayland_pointer.py" "$WAYLAND_DISPLAY_PATH" \
        $WAYLAND_SCREEN_WIDTH $WAYLAND_SCREEN_HEIGHT
}

wayland_sway_ready() {
    [ -S "$WAYLAND_DISPLAY_PATH" ] && compgen -G "$WAYLAND_HOME/sway-ipc.*.sock" >/dev/null
}

# Weston's headless back end with the pixman renderer; --debug lets weston-screenshooter in.
wayland_start_weston() {
    XDG_RUNTIME_DIR="$WAYLAND_HOME" HOME="$WAYLAND_HOME" weston --backend=headless-backend.so --use-pixman \
        --width=$WAYLAND_SCREEN_WIDTH --height=$WAYLAND_SCREEN_HEIGHT --socket=wayland-test --idle-time=0 --debug \
        >"$WAYLAND_LOG" 2>&1 &
    wayland_server $!
    WAYLAND_DISPLAY_PATH="$WAYLAND_HOME/wayland-test"
    wayland_skip_unless "a headless Weston" test -S "$WAYLAND_DISPLAY_PATH"
    WAYLAND_RUN=(env -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_DISPLAY_PATH")
    # Its desktop (background and panel) is drawn a moment after the socket is there: wait
    # until two screenshots in a row show the same.
    wayland_screenshot "$E2E_WORK/desktop.png"
    wayland_wait 100 wayland_weston_drawn || e2e_fail "Weston never finished drawing its desktop"
}

wayland_weston_drawn() {
    mv "$E2E_WORK/desktop.png" "$E2E_WORK/desktop-before.png"
    wayland_screenshot "$E2E_WORK/desktop.png" &&
        [ "$(compare -metric AE "$E2E_WORK/desktop-before.png" "$E2E_WORK/desktop.png" null: 2>&1)" = 0 ] &&
        [ "$(convert "$E2E_WORK/desktop.png" -format %k info:)" -gt 1 ]
}

# mutter as GNOME runs it, headless with one virtual monitor, on a session bus of its own;
# PipeWire (with WirePlumber to link the streams) carries its screen to mutter_remote.py,
# which also moves the pointer through mutter's remote desktop.
wayland_start_mutter() {
    local bus="unix:path=$WAYLAND_HOME/bus"
    dbus-daemon --session --nofork --nopidfile --address="$bus" >"$E2E_ARTEFACTS/dbus.log" 2>&1 &
    wayland_server $!
    wayland_skip_unless "a session bus" test -S "$WAYLAND_HOME/bus"
    WAYLAND_SESSION=(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$WAYLAND_HOME" HOME="$WAYLAND_HOME"
                     DBUS_SESSION_BUS_ADDRESS="$bus")
    "${WAYLAND_SESSION[@]}" pipewire >"$E2E_ARTEFACTS/pipewire.log" 2>&1 &
    wayland_server $!
    wayland_skip_unless "PipeWire" test -S "$WAYLAND_HOME/pipewire-0"
    "${WAYLAND_SESSION[@]}" wireplumber >"$E2E_ARTEFACTS/wireplumber.log" 2>&1 &
    wayland_server $!
    "${WAYLAND_SESSION[@]}" mutter --headless --wayland --no-x11 --wayland-display=wayland-test \
        --virtual-monitor ${WAYLAND_SCREEN_WIDTH}x$WAYLAND_SCREEN_HEIGHT >"$WAYLAND_LOG" 2>&1 &
    wayland_server $!
    WAYLAND_DISPLAY_PATH="$WAYLAND_HOME/wayland-test"
    wayland_skip_unless "a headless mutter" wayland_mutter_ready
    WAYLAND_RUN=(env -u DISPLAY WAYLAND_DISPLAY="$WAYLAND_DISPLAY_PATH" DBUS_SESSION_BUS_ADDRESS="$bus")
    wayland_helper "${WAYLAND_SESSION[@]}" /usr/bin/python3 "$WAYLAND_E2E_DIR/mutter_remote.py"
}

wayland_mutter_ready() {
    [ -S "$WAYLAND_DISPLAY_PATH" ] &&
        DBUS_SESSION_BUS_ADDRESS="unix:path=$WAYLAND_HOME/bus" dbus-send --session --print-reply \
            --dest=org.gnome.Mutter.RemoteDesktop /org/gnome/Mutter/RemoteDesktop org.freedesktop.DBus.Peer.Ping
}

# Starts a helper that takes commands on its stdin and answers each with a line on its
# stdout, and waits for its "ready".
wayland_helper() {
    mkfifo "$WAYLAND_HOME/to-helper" "$WAYLAND_HOME/from-helper"
    "$@" <"$WAYLAND_HOME/to-helper" >"$WAYLAND_HOME/from-helper" 2>"$E2E_ARTEFACTS/helper.log" &
    wayland_server $!
    exec {WAYLAND_TO_HELPER}>"$WAYLAND_HOME/to-helper" {WAYLAND_FROM_HELPER}<"$WAYLAND_HOME/from-helper"
    local answer=""
    read -r -t 60 answer <&$WAYLAND_FROM_HELPER || true
    [ "$answer" = ready ] || { cat "$E2E_ARTEFACTS/helper.log" >&2; e2e_fail "the $WAYLAND_KIND helper did not start: $answer"; }
}

# Sends the helper one command and fails unless it answers ok.
wayland_ask() {
    local answer=""
    echo "$*" >&$WAYLAND_TO_HELPER
    read -r -t 60 answer <&$WAYLAND_FROM_HELPER || true
    [ "$answer" = ok ] || e2e_fail "the $WAYLAND_KIND helper, asked \"$*\", answered \"$answer\""
}

# The whole screen, as the compositor shows it, into $1.
wayland_screenshot() {
    case $WAYLAND_KIND in
        sway) "${WAYLAND_RUN[@]}" grim -o HEADLESS-1 "$1" ;;
        mutter) wayland_ask shot "$1" ;;
        weston)
            # weston-screenshooter writes wayland-screenshot-<time>.png into its folder.
            local folder="$E2E_WORK/screenshooter"
            rm -rf "$folder" && mkdir -p "$folder"
            (cd "$folder" && "${WAYLAND_RUN[@]}" weston-screenshooter) >/dev/null
            mv "$folder"/wayland-screenshot-*.png "$1"
            ;;
    esac
}

# A left click at screen position $1 $2.
wayland_click() {
    wayland_ask click "$1" "$2"
}

# The colour at $2 $3 in picture $1: "red green blue".
wayland_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# Starts the game on the compositor, its log with every Wayland request and event it made.
wayland_start_game() {
    E2E_GAME_COUNT=$((E2E_GAME_COUNT + 1))
    E2E_LOG="$E2E_ARTEFACTS/game-$E2E_GAME_COUNT.log"
    "${WAYLAND_RUN[@]}" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$ZARNELO" >"$E2E_LOG" 2>&1 &
    E2E_PID=$!
    E2E_GAMES+=("$E2E_PID")
}

# Waits up to $4 seconds (default 15) until the screen shows $2 cards in state $1 ("up",
# "down"); leaves the last screenshot in $3.
wayland_wait_for_cards() {
    local end=$(($(e2e_now_ms) + ${4:-15} * 1000))
    while :; do
        wayland_screenshot "$3"
        [ "$(play_cards "$3" | grep -c " $1\$")" -eq "$2" ] && return 0
        [ "$(e2e_now_ms)" -ge $end ] && break
        sleep 0.1
    done
    play_cards "$3" >&2
    e2e_fail "the screen never showed $2 cards $1 (see $3)"
}
