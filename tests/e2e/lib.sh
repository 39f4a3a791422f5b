# Helpers for the end-to-end tests: a private home for one test, the game started and found
# on the screen, screenshots, and the game's end. Sourced by tests/e2e/test_*.sh:
#   set -euo pipefail
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$@"          # the zarnelo binary and the artefacts folder, as ctest passes them
# A test without a display skips (exit 77) at once, or, with E2E_DISPLAY_LATER=1, where it
# calls e2e_require_display. Every game it started is ended when it exits.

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
    [ "${E2E_DISPLAY_LATER:-0}" = 1 ] || e2e_require_display
    rm -rf "$E2E_ARTEFACTS"
    mkdir -p "$E2E_ARTEFACTS"
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-e2e.XXXXXX")
    # The game's settings, the learner's progress and its command socket stay inside the
    # test. PULSE_SERVER, when the test session set it, names the sound server by its full
    # path, so sound still works.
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
    E2E_GAME_COUNT=0
    E2E_SERVERS=()   # servers of the test's own (a private X server ...), ended at exit
    trap e2e_cleanup EXIT
}

e2e_require_display() {
    if [ -z "${DISPLAY:-}" ]; then
        echo "SKIP: no DISPLAY; tools/test.sh runs these tests under Xvfb"
        exit 77
    fi
    local tool
    for tool in xdotool import convert; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is missing: run bash tools/install-deps.sh --test"
    done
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
    E2E_WINDOW=$(timeout 60 xdotool search --sync --all --onlyvisible --pid "$E2E_PID" --name '^Zarnelo$' | head -n 1) ||
        true
    [ -n "$E2E_WINDOW" ] || { cat "$E2E_LOG" >&2; e2e_fail "no window of game $E2E_PID within 60 s"; }
    e2e_log "game $E2E_PID shows window $E2E_WINDOW"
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

# Waits up to $2 seconds (default 30) for game $1 to end; fails unless it ends with status 0.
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
    e2e_log "game $pid ended with status 0"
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

# Starts an X server of the test's own with a screen of $1 (e.g. 320x240) and points
# DISPLAY at it; it is ended when the test exits (or earlier, by the test: E2E_XVFB_PID).
e2e_private_display() {
    local size=$1 shown="$E2E_WORK/xvfb-display" i
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$shown" >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    E2E_SERVERS+=("$E2E_XVFB_PID")
    for ((i = 0; i < 100; i++)); do
        grep -q '[0-9]' "$shown" 2>/dev/null && break
        sleep 0.1
    done
    grep -q '[0-9]' "$shown" || { cat "$E2E_WORK/xvfb.log" >&2; e2e_fail "the test's own X server did not start"; }
    export DISPLAY=":$(tr -dc '0-9' <"$shown")"
    e2e_log "the test's own X server: $DISPLAY with a screen of $size"
}
