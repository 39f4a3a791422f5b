# Starts and stops what the end-to-end tests need: an X server (Xvfb) on a free display
# and a private PulseAudio server whose null sink "test" they record from.
# Sourced by tools/test.sh.

start_test_session() {
    export ZARNELO_TEST_SESSION_DIR
    ZARNELO_TEST_SESSION_DIR=$(mktemp -d /tmp/zarnelo-test-session.XXXXXX)
    chmod 700 "$ZARNELO_TEST_SESSION_DIR"
    export XDG_RUNTIME_DIR="$ZARNELO_TEST_SESSION_DIR/runtime"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    local display=99
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$ZARNELO_TEST_SESSION_DIR/xvfb.log" 2>&1 &
    echo $! >"$ZARNELO_TEST_SESSION_DIR/xvfb.pid"
    export DISPLAY=":$display"
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.1
    done
    HOME="$ZARNELO_TEST_SESSION_DIR" pulseaudio -n --daemonize=yes --exit-idle-time=-1 --disallow-exit \
        --load="module-null-sink sink_name=test" --load=module-native-protocol-unix \
        >"$ZARNELO_TEST_SESSION_DIR/pulse.log" 2>&1 || echo "warning: no PulseAudio server for the tests"
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
    export PULSE_SINK=test
}

stop_test_session() {
    [ -n "${ZARNELO_TEST_SESSION_DIR:-}" ] || return 0
    HOME="$ZARNELO_TEST_SESSION_DIR" pulseaudio --kill >/dev/null 2>&1 || true
    if [ -f "$ZARNELO_TEST_SESSION_DIR/xvfb.pid" ]; then
        kill "$(cat "$ZARNELO_TEST_SESSION_DIR/xvfb.pid")" 2>/dev/null || true
    fi
}
