#!/usr/bin/env bash
# Times Zarnelo from its start to its first painted window, N runs, and prints min, median and max.
#
#   tools/measure-startup.sh [-n RUNS] [PROGRAM]
#
# PROGRAM defaults to build-bench/zarnelo: only the benchmark build (-DZARNELO_BENCHMARKS=ON)
# makes a program that knows ZARNELO_EXIT_AFTER_FIRST_PAINT=1. Each run starts the program
# with it, which makes it exit (code 0) as soon as the first paint
# of its shown window has been flushed to the X server; the time is taken from just before
# the start to the exit, so it holds loading, Qt's start, the window's creation, showing and
# painting. Uses $DISPLAY when set, else the test session's Xvfb (tools/test-session.sh). Settings
# and the command socket go to a temporary folder; one warm-up run (which writes the settings
# the first time) is not counted.
set -euo pipefail

runs=20
while getopts "n:" option; do
    case $option in
        n) runs=$OPTARG ;;
        *) echo "usage: $0 [-n RUNS] [PROGRAM]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=${1:-"$(dirname "$0")/../build-bench/zarnelo"}
if [ ! -x "$program" ]; then
    echo "measure-startup: no program at $program (build the benchmark build first, see docs/performance.md)" >&2
    exit 1
fi

source "$(dirname "$0")/test-session.sh"
work=$(mktemp -d)
chmod 700 "$work"
cleanup() {
    stop_own_test_session
    rm -rf "$work"
}
trap cleanup EXIT

start_test_session_unless_display || { echo "measure-startup: no test session" >&2; exit 1; }

mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export ZARNELO_EXIT_AFTER_FIRST_PAINT=1
# The clock is bash's own ($EPOCHREALTIME) and the 10 s watchdog starts before the clock,
# so no helper process is started or timed along with the program.
run_once() {
    local start end status watchdog pid finished
    sleep 10 &
    watchdog=$!
    start=${EPOCHREALTIME/[.,]/}
    "$program" >/dev/null 2>&1 &
    pid=$!
    status=0
    wait -n -p finished "$pid" "$watchdog" || status=$?
    end=${EPOCHREALTIME/[.,]/}
    if [ "$finished" != "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        echo "measure-startup: no first paint within 10 s (a program built without ZARNELO_BENCHMARKS does not exit by itself)" >&2
        exit 1
    fi
    kill "$watchdog" 2>/dev/null || true
    wait "$watchdog" 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        echo "measure-startup: the program ended with status $status" >&2
        exit 1
    fi
    echo $((end - start))
}

run_once >/dev/null   # warm-up: caches, and the settings written once
for _ in $(seq "$runs"); do run_once; done | sort -n >"$work/times"

awk -v display="$DISPLAY" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '
    { t[NR] = $1 }
    END {
        median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
        printf "start-up to first painted window, %d runs on %s (load %s):\n", NR, display, load
        printf "  min %.1f ms  median %.1f ms  max %.1f ms\n", t[1] / 1000, median / 1000, t[NR] / 1000
    }' "$work/times"
