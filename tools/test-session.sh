# Starts and stops what the end-to-end tests need: an X server (Xvfb) on a free display and
# a private PulseAudio server whose null sink "test" they record from. Sourced by
# tools/test.sh; by hand:
#   source tools/test-session.sh; trap stop_test_session EXIT; start_test_session
# start_test_session exports DISPLAY, XDG_RUNTIME_DIR, PULSE_SERVER and PULSE_SINK, and
# QT_QPA_PLATFORM=xcb without WAYLAND_DISPLAY, so that a game under test never opens on the
# desktop the tests were started from. The screen is 1280x1024, or ZARNELO_TEST_SCREEN
# (e.g. 3840x2160) when set. It returns non-zero (after stopping whatever it had
# started) if either server fails.

_test_session_log() {
    echo "test session: $*" >&2
}

# Waits up to $1 tenths of a second for the command after it to succeed.
_test_session_wait() {
    local tenths=$1
    shift
    local i
    for ((i = 0; i < tenths; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

_test_session_start_x() {
    local dir=$ZARNELO_TEST_SESSION_DIR
    # Xvfb chooses a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "${ZARNELO_TEST_SCREEN:-1280x1024}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    if ! _test_session_wait 200 grep -q '[0-9]' "$dir/display"; then
        _test_session_log "Xvfb did not start:"
        cat "$dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(tr -dc '0-9' <"$dir/display")"
    if ! _test_session_wait 50 xdpyinfo; then
        _test_session_log "the X server on $DISPLAY does not answer"
        return 1
    fi
}

_test_session_start_pulse() {
    local dir=$ZARNELO_TEST_SESSION_DIR
    # HOME points into the session so that PulseAudio keeps its cookie and state there. It
    # talks to no D-Bus: a session bus shared with another server (the desktop's, or one
    # autolaunched through the X display) would refuse it its name.
    if ! env -u DISPLAY DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-bus" HOME="$dir" \
        pulseaudio -n --daemonize=yes --exit-idle-time=-1 --disallow-exit \
        --load="module-null-sink sink_name=test" --load=module-native-protocol-unix >"$dir/pulse.log" 2>&1; then
        _test_session_log "PulseAudio did not start:"
        cat "$dir/pulse.log" >&2
        return 1
    fi
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
    export PULSE_SINK=test
    if ! HOME="$dir" _test_session_wait 100 pactl list short sinks; then
        _test_session_log "PulseAudio does not answer on $PULSE_SERVER"
        return 1
    fi
}

start_test_session() {
    if [ -n "${ZARNELO_TEST_SESSION_DIR:-}" ]; then
        _test_session_log "already running in $ZARNELO_TEST_SESSION_DIR"
        return 0
    fi
    ZARNELO_TEST_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-test-session.XXXXXX") || return 1
    export ZARNELO_TEST_SESSION_DIR
    chmod 700 "$ZARNELO_TEST_SESSION_DIR"
    export XDG_RUNTIME_DIR="$ZARNELO_TEST_SESSION_DIR/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    if ! _test_session_start_x || ! _test_session_start_pulse; then
        stop_test_session
        return 1
    fi
    _test_session_log "X on $DISPLAY, PulseAudio on $PULSE_SERVER"
}

# Safe to call more than once, and after a start that failed half-way.
stop_test_session() {
    local dir=${ZARNELO_TEST_SESSION_DIR:-}
    [ -n "$dir" ] && [ -d "$dir" ] || return 0
    local pulse_pid
    pulse_pid=$(cat "$dir/runtime/pulse/pid" 2>/dev/null || true)
    HOME="$dir" pulseaudio --kill >/dev/null 2>&1 || true
    if [ -n "$pulse_pid" ] && ! _test_session_wait 30 _test_session_gone "$pulse_pid"; then
        kill -KILL "$pulse_pid" 2>/dev/null || true
    fi
    local xvfb_pid
    xvfb_pid=$(cat "$dir/xvfb.pid" 2>/dev/null || true)
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        _test_session_wait 30 _test_session_gone "$xvfb_pid" || kill -KILL "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
    unset ZARNELO_TEST_SESSION_DIR DISPLAY PULSE_SERVER PULSE_SINK XDG_RUNTIME_DIR QT_QPA_PLATFORM
}

_test_session_gone() {
    ! kill -0 "$1" 2>/dev/null
}

# For the measuring scripts: the display of $DISPLAY when one is set, else a session of their
# own (its screen ZARNELO_TEST_SCREEN when set). stop_own_test_session stops only a session
# started here, never one the caller was already running in.
_test_session_own=0
start_test_session_unless_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    start_test_session || return 1
    _test_session_own=1
}

stop_own_test_session() {
    [ "$_test_session_own" = 1 ] || return 0
    stop_test_session
    _test_session_own=0
}
