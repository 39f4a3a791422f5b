#!/usr/bin/env bash
# Measures what reaches the X server: damage and time of a 56-card letter-form refresh and of a New, and resident memory.
#
#   tools/measure-screen.sh [-n RUNS] [-w WIDTHxHEIGHT] [PROGRAM]
#
# PROGRAM defaults to build/zarnelo; measure-damage and zarnelo-command are taken from the
# same build (tools/, command/). The program is started with settings in a temporary
# folder and its window sized to WIDTHxHEIGHT (the whole window; default: as it opens,
# a 784 x 542 client area). An open game of 56 picture cards is dealt through
# zarnelo-command, then:
#  - RUNS letter-form changes (medial and isolated in turn): the rectangles X DAMAGE reports
#    on the root window, summed and given as a multiple of the client area, and the time
#    from the command to the first and the last of them;
#  - RUNS New commands in the memory game (which places the cards one a tick): the same, and
#    the time until the first card placed (the top row's rightmost) shows on the screen,
#    read back from the server after each damage event, and the page faults the program
#    took over the New and its deal (minor faults, /proc/PID/stat);
#  - VmRSS idle before the deal and once the open game is dealt, and VmRSS and VmHWM after
#    the runs.
# Uses $DISPLAY when set, else the test session (tools/test-session.sh) with a screen large
# enough.
set -euo pipefail

runs=5
size=
while getopts "n:w:" option; do
    case $option in
        n) runs=$OPTARG ;;
        w) size=$OPTARG ;;
        *) echo "usage: $0 [-n RUNS] [-w WIDTHxHEIGHT] [PROGRAM]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
program=${1:-"$(dirname "$0")/../build/zarnelo"}
build=$(dirname "$program")
damage_tool="$build/tools/measure-damage"
command_tool="$build/command/zarnelo-command"
for needed in "$program" "$damage_tool" "$command_tool"; do
    if [ ! -x "$needed" ]; then
        echo "measure-screen: no $needed (build it first; measure-damage needs libxdamage-dev)" >&2
        exit 1
    fi
done

source "$(dirname "$0")/test-session.sh"
work=$(mktemp -d)
chmod 700 "$work"
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
    stop_own_test_session
    rm -rf "$work"
}
trap cleanup EXIT

ZARNELO_TEST_SCREEN=${size:-1280x1024} start_test_session_unless_display || { echo "measure-screen: no test session" >&2; exit 1; }
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"

status_kb() { awk -v key="$2:" '$1 == key { print $2 }' /proc/"$1"/status; }
# Minor page faults so far (the tenth field of /proc/PID/stat, after the parenthesised name).
minor_faults() { sed 's/.*) //' /proc/"$1"/stat | awk '{ print $8 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

"$program" >"$work/out" 2>&1 &
program_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Zarnelo$' | head -1)
sleep 1
# The client area lies below the menu bar: 542 rows high in the window as it opens.
read -r width height < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
menu_height=$((height - 542))
idle_rss=$(status_kb "$program_pid" VmRSS)
if [ -n "$size" ]; then
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    sleep 1
    read -r width height < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
fi
client="${width}x$((height - menu_height))"

for command in 9020 9011 9041 9004; do "$command_tool" "$command" >/dev/null; done   # 56, pictures, open, New
sleep 3
dealt_rss=$(status_kb "$program_pid" VmRSS)

# The first card placed: the rightmost grey card face (0xD2D2D2) of the top row.
import -window root "$work/board.png"
# Rows are searched below the top band (a tenth of the client area), whose text is anti-aliased.
below_band=$((menu_height + (height - menu_height) / 10 + 1))
read -r watch_x watch_y background < <(/usr/bin/python3 - "$work/board.png" "$below_band" "$height" <<'EOF'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
width, height = image.size
face = bytes((210, 210, 210))
for y in range(int(sys.argv[2]), height):
    row = image.crop((0, y, width, y + 1)).tobytes()
    at = row.rfind(face)
    while at >= 0 and at % 3:
        at = row.rfind(face, 0, at + 2)
    if at >= 0:
        r, g, b = image.getpixel((2, int(sys.argv[3]) - 3))   # the window's bottom left corner: background
        print(at // 3 - 10, y + 10, "%02X%02X%02X" % (r, g, b))
        break
EOF
)

echo "on $DISPLAY, window ${width}x${height}, client $client, first card watched at $watch_x,$watch_y, load $(cut -d' ' -f1-3 /proc/loadavg):"
form=9031
for run in $(seq "$runs"); do
    echo "  letter form $form: $("$damage_tool" -a "$client" root "$command_tool" "$form")"
    form=$((form == 9031 ? 9033 : 9031))
    sleep 0.5
done
# The memory game places its cards one a tick: the first shows after the cleared board.
for command in 9060 9040; do "$command_tool" "$command" >/dev/null; done   # 2 s of study, the memory game
for run in $(seq "$runs"); do
    faults=$(minor_faults "$program_pid")
    damage=$("$damage_tool" -a "$client" -q 300 -p "$watch_x,$watch_y" -b "$background" root "$command_tool" 9004)
    sleep 4
    echo "  New: $damage; page faults $(($(minor_faults "$program_pid") - faults))"
done
echo "  VmRSS idle at 784x542 $(mib "$idle_rss") MiB; open game dealt $(mib "$dealt_rss") MiB; after the runs $(mib "$(status_kb "$program_pid" VmRSS)") MiB, VmHWM $(mib "$(status_kb "$program_pid" VmHWM)") MiB"
