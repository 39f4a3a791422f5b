#!/usr/bin/env bash
# Measures Zarnelo's CPU use and resident memory while idle, and its memory during a 56-card game.
#
#   tools/measure-idle.sh [-n RUNS] [-s SECONDS] [-g] [PROGRAM]
#
# PROGRAM defaults to build/zarnelo. Each run starts the program, lets it settle for 3 s,
# then reads the CPU time of all its threads (/proc/PID/task/*/schedstat, nanoseconds) over
# SECONDS (default 10) of idling and its VmRSS. With -g the run then sets 56 cards and the
# Sound to Sound mode and starts a game through zarnelo-command (next to the program in
# tools/), so that every card placed plays its recording, and samples VmRSS four times a
# second for 20 s; VmHWM is the peak. Uses $DISPLAY when set (and plays to the PulseAudio
# server of $XDG_RUNTIME_DIR or $PULSE_SERVER when there is one), else the test session's
# Xvfb and PulseAudio (tools/test-session.sh).
# Settings go to a temporary folder.
set -euo pipefail

runs=3
seconds=10
game=0
while getopts "n:s:g" option; do
    case $option in
        n) runs=$OPTARG ;;
        s) seconds=$OPTARG ;;
        g) game=1 ;;
        *) echo "usage: $0 [-n RUNS] [-s SECONDS] [-g] [PROGRAM]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=${1:-"$(dirname "$0")/../build/zarnelo"}
command_tool="$(dirname "$program")/command/zarnelo-command"
if [ ! -x "$program" ]; then
    echo "measure-idle: no program at $program (build it first)" >&2
    exit 1
fi
if [ "$game" -eq 1 ] && [ ! -x "$command_tool" ]; then
    echo "measure-idle: -g needs $command_tool" >&2
    exit 1
fi

source "$(dirname "$0")/test-session.sh"
work=$(mktemp -d)
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
    stop_own_test_session
    rm -rf "$work"
}
trap cleanup EXIT

start_test_session_unless_display || { echo "measure-idle: no test session" >&2; exit 1; }
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -p "$work/runtime"
    chmod 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
fi
mkdir -p "$work/config"

thread_cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d", sum }'
}
status_kb() {
    awk -v key="$2:" '$1 == key { print $2 }' /proc/"$1"/status
}

echo "idle CPU and memory, $runs runs of $seconds s on $DISPLAY (load $(cut -d' ' -f1-3 /proc/loadavg)):"
for run in $(seq "$runs"); do
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" "$program" >"$work/out" 2>&1 &
    program_pid=$!
    sleep 3
    cpu_before=$(thread_cpu_ns "$program_pid")
    time_before=$(date +%s%N)
    sleep "$seconds"
    cpu_after=$(thread_cpu_ns "$program_pid")
    time_after=$(date +%s%N)
    idle_rss=$(status_kb "$program_pid" VmRSS)
    line=$(awk -v c=$((cpu_after - cpu_before)) -v t=$((time_after - time_before)) -v r="$idle_rss" \
        'BEGIN { printf "CPU %.3f %% of one core, VmRSS %.1f MiB", 100 * c / t, r / 1024 }')
    if [ "$game" -eq 1 ]; then
        "$command_tool" 9020 >/dev/null   # 56 cards
        "$command_tool" 9010 >/dev/null   # Sound to Sound: every card speaks as it is placed
        "$command_tool" 9004 >/dev/null   # New
        peak=0
        for _ in $(seq 80); do
            sleep 0.25
            rss=$(status_kb "$program_pid" VmRSS)
            [ "${rss:-0}" -gt "$peak" ] && peak=$rss
        done
        hwm=$(status_kb "$program_pid" VmHWM)
        line="$line; in the game VmRSS up to $(awk -v p="$peak" 'BEGIN { printf "%.1f", p / 1024 }') MiB, VmHWM $(awk -v h="$hwm" 'BEGIN { printf "%.1f", h / 1024 }') MiB"
    fi
    echo "  run $run: $line"
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
done
