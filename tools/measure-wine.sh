#!/usr/bin/env bash
# Measures the Windows build under Wine, beside a bare Win32 window built the same way:
#
#   tools/measure-wine.sh [-n RUNS] [-d MEASURE_DAMAGE] [WINDOWS_BUILD]
#
# WINDOWS_BUILD (default build-windows-bench) is a Windows build with -DZARNELO_BENCHMARKS=ON,
# whose zarnelo.exe knows ZARNELO_EXIT_AFTER_FIRST_PAINT and which makes bare-window.exe.
# MEASURE_DAMAGE (default build-bench/tools/measure-damage) comes from a Linux build with
# libxdamage-dev. In a Wine prefix of the build's own (wine-measure-prefix):
#  - start-up to the first painted window, RUNS runs of each program, interleaved, with Wine's
#    server already running (one warm-up run each not counted): min, median, max in ms;
#  - resident memory (VmRSS, and Pss) of the game's process once a 56-card memory game lies
#    dealt face up;
#  - click to face: from a click on a face-down card to the X server showing its face
#    (measure-damage reading the pixel back after each damage event), against a click on the
#    bare window to the server showing its new colour; RUNS clicks each, median in ms.
# Uses $DISPLAY when set, else the test session's Xvfb (tools/test-session.sh).
set -euo pipefail

runs=10
damage=
while getopts "n:d:" option; do
    case $option in
        n) runs=$OPTARG ;;
        d) damage=$OPTARG ;;
        *) echo "usage: $0 [-n RUNS] [-d MEASURE_DAMAGE] [WINDOWS_BUILD]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build-windows-bench}" && pwd)
damage=${damage:-$top/build-bench/tools/measure-damage}
game=$build/zarnelo.exe
bare=$build/bare-window.exe
for program in "$game" "$bare" "$damage"; do
    [ -x "$program" ] || [ -f "$program" ] || { echo "measure-wine: no $program (see docs/performance.md)" >&2; exit 1; }
done

source "$top/tools/test-session.sh"
work=$(mktemp -d)
started=()
cleanup() {
    local pid
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    wineserver -k 2>/dev/null || true
    stop_own_test_session
    rm -rf "$work"
}
trap cleanup EXIT
start_test_session_unless_display || { echo "measure-wine: no test session" >&2; exit 1; }

export WINEPREFIX=$build/wine-measure-prefix WINEDEBUG=-all
wine_run=(bash "$top/tools/wine-run.sh" "$WINEPREFIX")
"${wine_run[@]}" --prepare
# Wine's server, and the service processes the first program starts, stay for the whole run,
# off this script's output; they end with the script.
wineserver -p 600 >/dev/null 2>&1 || true
"${wine_run[@]}" cmd /c exit >/dev/null 2>&1 || true
reader=(/usr/bin/python3 "$top/tests/e2e/board_reader.py")

now_ms() { local now=${EPOCHREALTIME/[.,]/}; echo $((now / 1000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%d", v[int((NR + 1) / 2)] }'; }
summary() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "min %d median %d max %d", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

settings() {
    local file=$work/settings.reg
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[-HKEY_CURRENT_USER\\Software\\Zarnelo]\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zarnelo]\r\n"matching_mode"=dword:%08x\r\n"num_cards"=dword:%08x\r\n"study_time_mode"=dword:%08x\r\n' \
        9011 "$1" "$2" >"$file"
    "${wine_run[@]}" regedit /S "Z:${file//\//\\}" >/dev/null 2>&1
}

# Starts program $1 and sets pid and window (the window named $2).
start() {
    "${wine_run[@]}" "$1" >"$work/program.log" 2>&1 &
    pid=$!
    started+=("$pid")
    window=$(timeout 60 xdotool search --sync --all --onlyvisible --pid "$pid" --name "$2" | head -n 1)
    xdotool windowfocus "$window" 2>/dev/null || true
}

stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Waits until window's screenshot shows $1 cards in state $2; leaves it in $work/shot.png.
wait_for_cards() {
    local i
    for ((i = 0; i < 200; i++)); do
        import -window "$window" "$work/shot.png"
        [ "$("${reader[@]}" cards "$work/shot.png" | grep -c " $2\$")" -eq "$1" ] && return 0
        sleep 0.1
    done
    echo "measure-wine: the game never showed $1 cards $2" >&2
    exit 1
}

echo "start-up to the first painted window under $(wine --version) ($runs runs each)"
settings 8 9060
: >"$work/start-game"
: >"$work/start-bare"
for ((i = 0; i <= runs; i++)); do
    for which in game bare; do
        program=$game
        [ $which = bare ] && program=$bare
        before=$(now_ms)
        ZARNELO_EXIT_AFTER_FIRST_PAINT=1 "${wine_run[@]}" "$program" >/dev/null 2>&1
        after=$(now_ms)
        [ "$i" -gt 0 ] && echo $((after - before)) >>"$work/start-$which"
    done
done
echo "  zarnelo.exe:     $(summary <"$work/start-game") ms"
echo "  bare-window.exe: $(summary <"$work/start-bare") ms"
awk -v g="$(median <"$work/start-game")" -v b="$(median <"$work/start-bare")" \
    'BEGIN { printf "  ratio of the medians: %.2f\n", g / b }'

echo "memory once a 56-card memory game lies dealt face up"
settings 56 9065
start "$game" '^Zarnelo$'
xdotool key --window "$window" F2
wait_for_cards 56 up
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
pss=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null || echo "?")
echo "  zarnelo.exe under Wine: VmRSS $((rss / 1024)) MB, Pss $((pss / 1024)) MB"
# Wine's own processes for the prefix: its server, services and desktop.
helpers=0
for other in /proc/[0-9]*; do
    [ "${other#/proc/}" = "$pid" ] && continue
    { tr '\0' '\n' <"$other/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    kb=$(awk '/^VmRSS/ { print $2 }' "$other/status" 2>/dev/null || true)
    helpers=$((helpers + ${kb:-0}))
done
echo "  Wine's own processes for the prefix beside it: VmRSS $((helpers / 1024)) MB in all"
stop

echo "click to face ($runs clicks each)"
settings 8 9060
start "$game" '^Zarnelo$'
xdotool key --window "$window" F2
wait_for_cards 8 down
: >"$work/click-game"
for ((i = 0; i < runs; i++)); do
    mapfile -t cards < <("${reader[@]}" cards "$work/shot.png" | grep ' down$')
    [ ${#cards[@]} -gt 0 ] || { xdotool key --window "$window" F2; wait_for_cards 8 down; continue; }
    read -r x y w h _ <<<"${cards[0]}"
    cx=$((x + w / 2)) cy=$((y + h / 2))
    # The panel of a card's back, then its face: the time until the server shows the face.
    "$damage" -q 300 -p "$cx,$cy" -b E1E1E1 "$window" xdotool mousemove --window "$window" "$cx" "$cy" click 1 |
        sed -n 's/.*pixel_ms \([0-9.]*\).*/\1/p' | cut -d. -f1 >>"$work/click-game"
    # A second card ends the turn (a pair or not); the board settles again.
    read -r x y w h _ <<<"${cards[1]}"
    xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
    sleep 2.5
    import -window "$window" "$work/shot.png"
done
stop
start "$bare" '^Bare window$'
: >"$work/click-bare"
for ((i = 0; i < runs; i++)); do
    colour=FFFFFF
    [ $((i % 2)) -eq 1 ] && colour=000000
    "$damage" -q 300 -p 100,100 -b "$colour" "$window" xdotool mousemove --window "$window" 100 100 click 1 |
        sed -n 's/.*pixel_ms \([0-9.]*\).*/\1/p' | cut -d. -f1 >>"$work/click-bare"
    sleep 0.3
done
stop
echo "  zarnelo.exe:     $(summary <"$work/click-game") ms"
echo "  bare-window.exe: $(summary <"$work/click-bare") ms"
