#!/usr/bin/env bash
# Ends the game again and again, every way it can end, and tells what each ending left.
#
#   tools/measure-endings.sh [-n CYCLES] [-s SEED] [PROGRAM]
#
# PROGRAM defaults to build-test/zarnelo (the sanitised build: its reports count). Each
# cycle starts the game on a display of its own (an Xvfb, or for the Wayland ending a
# headless sway) with stored settings, changes three of them through zarnelo-command, puts
# the game in a state (idle, in the middle of the open game's spoken 56-card deal, behind
# 30 queued taps on Explore Alphabet, with the About box open) and ends it one way: SIGTERM,
# SIGHUP, SIGINT, Alt+F4, Exit from another program, the X server ended (TERM) or killed
# (KILL), the Wayland compositor killed, SIGKILL right after Exit was asked (the save may be
# under way). It checks the exit status, that the settings file is one whole set (the new
# one, or for SIGKILL the old or the new), that the command socket is gone, how long the end
# took, and whether a sanitizer reported. Prints one line a cycle and a table by ending.
# Sound goes to the test session's PulseAudio (tools/test-session.sh), started if need be.
set -euo pipefail

cycles=100
seed=21
while getopts "n:s:" option; do
    case $option in
        n) cycles=$OPTARG ;;
        s) seed=$OPTARG ;;
        *) echo "usage: $0 [-n CYCLES] [-s SEED] [PROGRAM]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build-test/zarnelo}")
command_tool="$(dirname "$program")/command/zarnelo-command"
for needed in "$program" "$command_tool"; do
    [ -x "$needed" ] || { echo "measure-endings: no $needed (build it first)" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "measure-endings: $tool is missing (tools/install-deps.sh --test)" >&2; exit 1; }
done
have_sway=0
command -v sway >/dev/null && have_sway=1

source "$top/tools/test-session.sh"
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    stop_own_test_session
    rm -rf "$work"
}
trap cleanup EXIT
start_test_session_unless_display >/dev/null || { echo "measure-endings: no test session" >&2; exit 1; }
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$top/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
RANDOM=$seed

names=(matching_mode num_cards letter_form_mode)
matching=(9010 9011 9012 9013)
counts=(9016 9017 9019 9020)
count_values=(8 14 28 56)
forms=(9030 9031 9032 9033)

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

# Starts an X server of the cycle's own; sets display and display_pid.
own_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    display_pid=$!
    pids+=("$display_pid")
    local i
    for ((i = 0; i < 400; i++)); do grep -q '[0-9]' "$work/display" 2>/dev/null && break; sleep 0.05; done
    display=":$(tr -dc '0-9' <"$work/display")"
}

# Starts a headless sway of the cycle's own (as nobody when root); sets compositor and display_pid.
own_compositor() {
    compositor=$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-sway.XXXXXX")   # nobody must reach it: not inside $work
    local as_user=() i
    if [ "$(id -u)" = 0 ]; then
        chown nobody "$compositor"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    printf 'output HEADLESS-1 resolution 1280x1024\nxwayland disable\n' >"$compositor/config"
    "${as_user[@]}" env -i PATH="$PATH" HOME="$compositor" XDG_RUNTIME_DIR="$compositor" WLR_BACKENDS=headless \
        WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$compositor/config" >/dev/null 2>&1 &
    display_pid=$!
    pids+=("$display_pid")
    for ((i = 0; i < 100; i++)); do [ -S "$compositor/wayland-1" ] && break; sleep 0.05; done
}

settings_file() { echo "$config/zarnelo/Software/Zarnelo.reg"; }
# The three values in the file, "matching count form", or "torn" when it is not one whole set.
stored() {
    local file
    file=$(settings_file)
    [ -s "$file" ] || { echo missing; return; }
    awk 'NR == 1 && !/^# Zarnelo settings/ { bad = 1 }
         NR > 1 && NF != 3 { bad = 1 }
         $1 == "matching_mode" { m = $3 } $1 == "num_cards" { n = $3 } $1 == "letter_form_mode" { f = $3 }
         END { if (bad || m == "" || n == "" || f == "") print "torn"; else print m, n, f }' "$file"
}

results="$work/results"
: >"$results"
endings=(term hup int alt-f4 exit-command x-term x-kill kill-after-exit)
[ "$have_sway" = 1 ] && endings+=(wayland-kill)
states=(idle deal taps about)
for ((cycle = 1; cycle <= cycles; cycle++)); do
    ending=${endings[RANDOM % ${#endings[@]}]}
    state=${states[RANDOM % ${#states[@]}]}
    # The About box takes the keys and holds the queue: only signals and the display's end reach the game then.
    case $ending in alt-f4 | exit-command | kill-after-exit) [ "$state" = about ] && state=idle ;; esac
    [ "$ending" = wayland-kill ] && [ "$state" = taps ] && state=idle
    config="$work/config-$cycle"
    runtime="$work/runtime-$cycle"
    mkdir -p "$config/zarnelo/Software"
    mkdir -m 700 "$runtime"
    old_m=${matching[RANDOM % 4]} old_c=$((RANDOM % 4)) old_f=${forms[RANDOM % 4]}
    printf '%s\n' "# Zarnelo settings (read when the game starts, written whole when it closes)" "matching_mode dword $old_m" "num_cards dword ${count_values[old_c]}" "letter_form_mode dword $old_f" \
        "sound_on binary 00000000" >"$(settings_file)"
    new_m=${matching[RANDOM % 4]} new_c=$((RANDOM % 4)) new_f=${forms[RANDOM % 4]}
    log="$work/game-$cycle.log"
    if [ "$ending" = wayland-kill ]; then
        own_compositor
        env --default-signal=INT -u DISPLAY WAYLAND_DISPLAY="$compositor/wayland-1" QT_QPA_PLATFORM=wayland XDG_CONFIG_HOME="$config" \
            XDG_RUNTIME_DIR="$runtime" "$program" >"$log" 2>&1 &
    else
        own_display
        # A game started from a terminal or a desktop has the default SIGINT; a script's background job would ignore it.
        env --default-signal=INT -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$config" \
            XDG_RUNTIME_DIR="$runtime" "$program" >"$log" 2>&1 &
    fi
    game=$!
    pids+=("$game")
    socket="$runtime/zarnelo/command-$game.sock"
    for ((i = 0; i < 300; i++)); do [ -S "$socket" ] && break; sleep 0.05; done
    send() { XDG_RUNTIME_DIR="$runtime" "$command_tool" "$@" >/dev/null 2>&1 || true; }
    window=""
    [ "$ending" != wayland-kill ] &&
        window=$(DISPLAY="$display" timeout 20 xdotool search --sync --onlyvisible --pid "$game" --name '^Zarnelo$' |
            head -n 1) || true
    case $state in
        deal) send 9041; send 9010; send 9020; send 9004; sleep 2 ;;
        taps)
            send 9003
            sleep 1.5
            DISPLAY="$display" xdotool mousemove --window "$window" 700 200 click --repeat 30 --delay 50 1 || true ;;
        about) send 9006; sleep 1 ;;
    esac
    # The three changes: in the deal they come after the deal's own (Sound to Sound, 56 cards).
    send "$new_m"; send "${counts[new_c]}"; send "$new_f"
    [ "$state" = deal ] || sleep 0.3
    start=$(now_ms)
    case $ending in
        term) kill -TERM "$game" ;;
        hup) kill -HUP "$game" ;;
        int) kill -INT "$game" ;;
        alt-f4) DISPLAY="$display" xdotool key --window "$window" alt+F4 && DISPLAY="$display" xdotool keyup alt F4 ;;
        exit-command) send 9001 ;;
        x-term) kill -TERM "$display_pid" ;;
        x-kill) kill -KILL "$display_pid" ;;
        kill-after-exit) send 9001; kill -KILL "$game" ;;
        wayland-kill) kill -KILL "$display_pid" ;;
    esac 2>/dev/null || true
    for ((i = 0; i < 400; i++)); do kill -0 "$game" 2>/dev/null || break; sleep 0.025; done
    took=$(($(now_ms) - start))
    if kill -0 "$game" 2>/dev/null; then
        kill -KILL "$game" 2>/dev/null || true
        took=hung
    fi
    status=0
    wait "$game" 2>/dev/null || status=$?
    kill "$display_pid" 2>/dev/null || true
    wait "$display_pid" 2>/dev/null || true
    [ "$ending" = wayland-kill ] && rm -rf "$compositor"
    case $ending in
        term | hup | int | alt-f4 | exit-command) want_status=0 ;;
        x-term | x-kill | wayland-kill) want_status=1 ;;
        kill-after-exit) want_status=any ;;
    esac
    new="$new_m ${count_values[new_c]} $new_f"
    old="$old_m ${count_values[old_c]} $old_f"
    got=$(stored)
    if [ "$got" = "$new" ]; then file=new
    elif [ "$got" = "$old" ]; then file=old
    else file=$got; fi
    [ "$got" = torn ] || [ "$got" = missing ] || [ "$file" != "$got" ] || file=mixed
    socket_left=no
    [ -e "$socket" ] && socket_left=yes
    reports=$(grep -cE "ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer|WARNING: ThreadSanitizer" "$log" || true)
    ok=yes
    [ "$want_status" = any ] || [ "$status" = "$want_status" ] || ok=no
    if [ "$ending" = kill-after-exit ]; then
        [ "$file" = new ] || [ "$file" = old ] || ok=no
    else
        [ "$file" = new ] || ok=no
        [ "$socket_left" = no ] || ok=no
    fi
    [ "$took" != hung ] || ok=no
    [ "$reports" = 0 ] || ok=no
    printf '%3d %-16s %-6s status %-3s file %-6s socket %-3s %5s ms, %s sanitizer reports: %s\n' "$cycle" "$ending" \
        "$state" "$status" "$file" "$socket_left" "$took" "$reports" "$ok"
    echo "$ending $state $status $file $socket_left $took $reports $ok" >>"$results"
    [ "$ok" = yes ] || cp "$log" "${TMPDIR:-/tmp}/zarnelo-ending-$cycle.log"
    rm -rf "$config" "$runtime"
done

echo
echo "ending            cycles  as expected  exit status  file new/old/other  socket left  sanitizer reports  slowest end"
for ending in "${endings[@]}"; do
    awk -v e="$ending" '$1 == e {
            n++; ok += ($8 == "yes"); statuses[$3]++; if ($4 == "new") fn++; else if ($4 == "old") fo++; else fx++
            sl += ($5 == "yes"); rep += $7; if ($6 == "hung") hung++; else if ($6 + 0 > slow) slow = $6 + 0 }
        END { if (n == 0) exit
            s = ""; for (k in statuses) s = s (s == "" ? "" : ",") k "x" statuses[k]
            printf "%-17s %6d  %11d  %-11s  %6d/%d/%d  %11d  %17d  %8d ms%s\n", e, n, ok, s, fn, fo, fx, sl, rep, slow,
                   hung ? " (" hung " hung)" : "" }' "$results"
done
