# Helpers for the end-to-end tests: a private home for one test, an X server and a sound
# server of its own, the game started and found on the screen, its boxes, screenshots, and
# the game's end. A test opens with the one line
#   source "$(dirname "$0")/preamble.sh"
# which sources this file and play_lib.sh and calls play_init with the test's arguments (the
# zarnelo binary and the artefacts folder, as ctest passes them). A test without a display
# skips (exit 77) at once, or, with E2E_DISPLAY_LATER=1 before the preamble, where it calls
# e2e_require_display. Every game and server it started is ended when it exits.

e2e_log() {
    echo "[$(date +%T)] $*"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_init() {
    ZARNELO=${1:?usage: $0 ZARNELO_BINARY ARTEFACTS_FOLDER}
    E2E_ARTEFACTS=${2:?usage: $0 ZARNELO_BINARY ARTEFACTS_FOLDER}/$(basename "$0" .sh)
    E2E_WORK=""
    [ "${E2E_DISPLAY_LATER:-0}" = 1 ] || e2e_require_display   # skips before anything is made
    rm -rf "$E2E_ARTEFACTS"
    mkdir -p "$E2E_ARTEFACTS"
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-e2e.XXXXXX")
    # The game's settings, the learner's progress and its command socket stay inside the
    # test; PULSE_SERVER names the test's own sound server by its full path.
    export XDG_CONFIG_HOME="$E2E_WORK/config"
    export XDG_DATA_HOME="$E2E_WORK/data"
    export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
    # The games speak English, whatever language the tests were started in; a test that
    # wants another sets it for the game it starts (LANGUAGE=fr e2e_start_game).
    unset LANGUAGE LC_ALL LC_MESSAGES
    export LANG=C.UTF-8
    mkdir -p "$XDG_CONFIG_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    E2E_GAMES=()
    declare -gA E2E_GAME_LOGS=()   # each game's output, by its process id
    E2E_GAME_COUNT=0
    E2E_SERVERS=()   # servers of the test's own (X, PulseAudio ...), ended at exit
    E2E_SERVER_COUNT=0
    E2E_XVFB_PID=""
    E2E_PULSE_PID=""
    trap e2e_cleanup EXIT
    [ "${E2E_DISPLAY_LATER:-0}" = 1 ] || e2e_require_display
}

# Skips the test without a display: the test session's is what lets the tests run
# (tools/test.sh always starts one). Once the test has its folder, starts its own servers.
e2e_require_display() {
    if [ -z "${DISPLAY:-}" ]; then
        echo "SKIP: no DISPLAY; tools/test.sh runs these tests under Xvfb"
        exit 77
    fi
    local tool
    for tool in xdotool import convert Xvfb pulseaudio pactl; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is missing: run bash tools/install-deps.sh --test"
    done
    [ -n "${E2E_WORK:-}" ] && [ -z "$E2E_XVFB_PID" ] && e2e_start_servers
    return 0
}

# An X server and a PulseAudio server of the test's own, so that tests can run side by side
# (keys, focus and the recorded sink are each server's own) and a test may stop or kill them.
e2e_start_servers() {
    e2e_private_display "${ZARNELO_TEST_SCREEN:-1280x1024}"
    e2e_private_sound_server
}

# The status the test ends with: $1 when another cleanup calls this one, else the exit's.
# It goes on past failures of its own (set +e): every game and server must be ended.
e2e_cleanup() {
    local status=$?
    [ $# -gt 0 ] && status=$1
    set +e
    local pid
    [ -n "${DISPLAY:-}" ] && e2e_release_keys alt+ctrl+shift+F4
    for pid in "${E2E_GAMES[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            echo "ending game $pid, still running at the end of the test" >&2
            kill "$pid" 2>/dev/null || true
            sleep 0.5
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_SERVERS[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -n "${E2E_WORK:-}" ] && rm -rf "$E2E_WORK"
    [ $status -ne 0 ] && [ $status -ne 77 ] && echo "artefacts in $E2E_ARTEFACTS" >&2
    exit $status
}

# Starts the game (the binary given, or $ZARNELO) and waits until its window shows. Sets
# E2E_PID and E2E_WINDOW; the game's output goes to $E2E_ARTEFACTS/game-<n>.log.
e2e_start_game() {
    local binary=${1:-$ZARNELO}
    E2E_GAME_COUNT=$((E2E_GAME_COUNT + 1))
    E2E_LOG="$E2E_ARTEFACTS/game-$E2E_GAME_COUNT.log"
    # E2E_LAUNCHER, when set, runs the game (e.g. "env --default-signal=INT").
    ${E2E_LAUNCHER:-} "$binary" >"$E2E_LOG" 2>&1 &
    E2E_PID=$!
    E2E_GAMES+=("$E2E_PID")
    E2E_GAME_LOGS[$E2E_PID]=$E2E_LOG
    E2E_WINDOW=$(timeout 60 xdotool search --sync --all --onlyvisible --pid "$E2E_PID" --name '^Zarnelo$' | head -n 1) ||
        true
    [ -n "$E2E_WINDOW" ] || { cat "$E2E_LOG" >&2; e2e_fail "no window of game $E2E_PID within 60 s"; }
    e2e_log "game $E2E_PID shows window $E2E_WINDOW"
}

# Waits up to $2 seconds (default 20) until game $E2E_PID shows a box titled exactly $1;
# sets E2E_BOX to its window.
e2e_wait_for_box() {
    E2E_BOX=$(timeout "${2:-20}" xdotool search --sync --all --onlyvisible --pid "$E2E_PID" --name "^$1\$" |
        head -n 1) || true
    [ -n "$E2E_BOX" ] || e2e_fail "game $E2E_PID shows no box \"$1\" within ${2:-20} s"
}

# Whether game $E2E_PID shows a box titled exactly $1.
e2e_box_shows() {
    xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$1\$" >/dev/null 2>&1
}

# Presses key $2 in the box titled $1 (found by e2e_wait_for_box: E2E_BOX) and waits up to
# 5 s until the box has gone. The key goes to the focused box: the box's own window may be a
# child that xdotool cannot send to.
e2e_close_box() {
    local title=$1 key=$2 end
    timeout 5 xdotool windowfocus --sync "$E2E_BOX" 2>/dev/null || true
    xdotool key "$key" 2>/dev/null || true   # the box may be gone before the key's release reaches it
    e2e_release_keys "$key"
    end=$(($(e2e_now_ms) + 5000))
    while e2e_box_shows "$title"; do
        [ "$(e2e_now_ms)" -lt $end ] || e2e_fail "$key did not close the box \"$title\""
        sleep 0.1
    done
}

# Waits until game $1 (default $E2E_PID) listens on its command socket.
e2e_wait_for_command_socket() {
    local pid=${1:-$E2E_PID}
    local socket="$XDG_RUNTIME_DIR/zarnelo/command-$pid.sock"
    local i
    for ((i = 0; i < 100; i++)); do
        [ -S "$socket" ] && return 0
        sleep 0.1
    done
    grep "command channel" "$E2E_ARTEFACTS"/game-*.log >&2 || true
    command -v gdb >/dev/null &&
        gdb -p "$pid" -batch -ex "thread apply all bt" >"$E2E_ARTEFACTS/stacks-$pid.txt" 2>&1 || true
    e2e_fail "game $pid does not listen on $socket"
}

# Waits up to $2 seconds (default 30) for game $1 to end; fails unless it ends with status 0
# and its output holds no failed assertion or sanitizer report (a crash that still exited 0).
e2e_expect_exit() {
    local pid=$1
    local seconds=${2:-30}
    local i
    for ((i = 0; i < seconds * 10; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && e2e_fail "game $pid still runs $seconds s after it was told to close"
    local status=0
    wait "$pid" || status=$?
    [ $status -eq 0 ] || e2e_fail "game $pid ended with status $status"
    local log=${E2E_GAME_LOGS[$pid]:-}
    if [ -n "$log" ] && grep -E "Assertion .* failed|ERROR: AddressSanitizer|runtime error:" "$log" >&2; then
        e2e_fail "game $pid ended with status 0 after the failure above ($log)"
    fi
    e2e_log "game $pid ended with status 0"
}

# Fails if game $1, which has played no sound yet, has the sound libraries mapped: they are
# opened at the first sound, never linked (the libraries program $2 names are shown).
e2e_expect_no_sound_libraries() {
    if grep -q 'libpulse' "/proc/$1/maps"; then
        e2e_fail "game $1 maps the sound libraries before its first sound; $2 needs" \
            "$(readelf -d "$2" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')"
    fi
}

# A screenshot of window $1 into file $2.
e2e_screenshot() {
    import -window "$1" "$2"
}

# How many separate areas of at least $3 pixels (default 400) of exactly colour $2
# (e.g. "#D2D2D2") the picture $1 holds.
e2e_count_areas() {
    local picture=$1
    local hex=${2#\#}
    local least=${3:-400}
    local r=$((16#${hex:0:2})) g=$((16#${hex:2:2})) b=$((16#${hex:4:2}))
    # ImageMagick names the colour srgb(r,g,b), or gray(v) in a picture without colour.
    local names="srgb($r,$g,$b)"
    [ $r -eq $g ] && [ $g -eq $b ] && names="$names gray($r)"
    convert "$picture" -alpha off -fill black +opaque "#$hex" \
        -define connected-components:verbose=true -connected-components 4 null: 2>/dev/null |
        awk -v least="$least" -v names=" $names " '
            NR > 1 && $(NF - 1) >= least && index(names, " " $NF " ") > 0 { n++ }
            END { print n + 0 }'
}

# The line of setting $1 in the settings file under $2 (default $XDG_CONFIG_HOME), e.g.
# "sound_on binary 01000000"; empty if there is none.
e2e_setting() {
    grep -E "^$1 " "${2:-$XDG_CONFIG_HOME}/zarnelo/Software/Zarnelo.reg" 2>/dev/null || true
}

# Presses each key combination ("F2", "alt+F4") in window $1, then releases every key of it
# at the X server: the window may be gone before a release reached it (Alt+F4 closes it),
# and a key left held would change every key of the next step or the next test.
e2e_key() {
    local window=$1 combination status=0
    shift
    for combination in "$@"; do
        xdotool key --window "$window" "$combination" || status=$?
        e2e_release_keys "$combination"
        [ $status -eq 0 ] || return $status
    done
}

# Releases the keys of each combination given ("alt+F4"), held or not.
e2e_release_keys() {
    local combination
    for combination in "$@"; do
        # shellcheck disable=SC2086
        xdotool keyup ${combination//+/ } 2>/dev/null || true
    done
}

# Milliseconds on the wall clock, for deadlines finer than $SECONDS.
e2e_now_ms() {
    local now=${EPOCHREALTIME/[.,]/}
    echo $((now / 1000))
}

# Waits up to $2 ms for game $1 to end; prints how many ms it took, or fails.
e2e_time_exit() {
    local pid=$1 limit=$2 start end
    start=$(e2e_now_ms)
    end=$((start + limit))
    while kill -0 "$pid" 2>/dev/null && [ "$(e2e_now_ms)" -lt $end ]; do
        sleep 0.02
    done
    if kill -0 "$pid" 2>/dev/null; then
        command -v gdb >/dev/null &&
            gdb -p "$pid" -batch -ex "thread apply all bt" >"$E2E_ARTEFACTS/stacks-$pid.txt" 2>&1 || true
        e2e_fail "game $pid still runs $limit ms after it was told to close"
    fi
    echo $(($(e2e_now_ms) - start))
}

# Starts an X server of the test's own with a screen of $1 (e.g. 320x240), and Xvfb's options
# after it, and points DISPLAY at it; the test's X server before it is ended first. It is ended when the test exits (or
# earlier, by the test: E2E_XVFB_PID). Each server tells its number into a file of its own.
e2e_private_display() {
    local size=$1 shown i
    shift
    e2e_end_server "$E2E_XVFB_PID"
    E2E_SERVER_COUNT=$((E2E_SERVER_COUNT + 1))
    shown="$E2E_WORK/xvfb-$E2E_SERVER_COUNT.display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$shown" >"$E2E_WORK/xvfb-$E2E_SERVER_COUNT.log" 2>&1 &
    E2E_XVFB_PID=$!
    E2E_SERVERS+=("$E2E_XVFB_PID")
    for ((i = 0; i < 100; i++)); do
        grep -q '[0-9]' "$shown" 2>/dev/null && break
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    grep -q '[0-9]' "$shown" 2>/dev/null ||
        { cat "$E2E_WORK/xvfb-$E2E_SERVER_COUNT.log" >&2; e2e_fail "the test's own X server did not start"; }
    export DISPLAY=":$(tr -dc '0-9' <"$shown")"
    e2e_log "the test's own X server: $DISPLAY with a screen of $size"
}

# Starts a PulseAudio server of the test's own, with a null sink "test" whose monitor the
# tests record, and points PULSE_SERVER at it; the test's server before it is ended first.
# The test may stop it (E2E_PULSE_PID). It talks to no D-Bus: a session bus shared with
# another server (one autolaunched through the X display) would refuse it its name.
e2e_private_sound_server() {
    e2e_end_server "$E2E_PULSE_PID"
    E2E_SERVER_COUNT=$((E2E_SERVER_COUNT + 1))
    local dir="$E2E_WORK/pulse-$E2E_SERVER_COUNT" i
    mkdir -p "$dir/home"
    mkdir -m 700 "$dir/runtime"
    env -u DISPLAY HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-bus" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
        --load="module-null-sink sink_name=test" --load=module-native-protocol-unix >"$dir.log" 2>&1 &
    E2E_PULSE_PID=$!
    E2E_SERVERS+=("$E2E_PULSE_PID")
    export PULSE_SERVER="unix:$dir/runtime/pulse/native"
    export PULSE_SINK=test
    for ((i = 0; i < 100; i++)); do
        HOME="$dir/home" pactl list short sinks >/dev/null 2>&1 && return 0
        kill -0 "$E2E_PULSE_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$dir.log" >&2
    e2e_fail "the test's own PulseAudio server did not start"
}

# Ends server $1 of the test's own (if it still runs) and waits until it has gone.
e2e_end_server() {
    [ -n "$1" ] || return 0
    kill -CONT "$1" 2>/dev/null || true
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
