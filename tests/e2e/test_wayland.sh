#!/usr/bin/env bash
# End to end on native Wayland (QT_QPA_PLATFORM=wayland) in a headless sway: the window opens,
# a game of 8 cards deals, its first pair is clicked with the mouse and found, the others are
# played to the game's end from the keyboard, the About and Contact boxes open as dialogs of
# the main window (xdg_toplevel's parent), centred over it, with their exact captions and
# close with Enter and Esc, and the game exits 0. Keys come from wtype, the pointer from
# wayland_pointer.py (a virtual pointer), pictures from grim. Skipped where no headless
# compositor can start.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play_lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
E2E_DISPLAY_LATER=1 play_init "$@"
command=${ZARNELO_COMMAND:?ZARNELO_COMMAND names the zarnelo-command binary}
wayland_start sway
app=org.zarnelo.Zarnelo

# The windows of the game in sway's tree, one line each: name, floating or tiled, x y width height.
windows() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node, floating):
    if node.get("app_id") == sys.argv[1]:
        r = node["rect"]
        print("%s|%s|%d %d %d %d" % (node["name"], "floating" if floating else "tiled", r["x"], r["y"], r["width"], r["height"]))
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)
walk(json.load(sys.stdin), False)' "$app"
}
# Waits up to 20 s until a window named $1 is (with $2 = gone: is no longer) in the tree.
wait_for_window() {
    local i shown
    for ((i = 0; i < 200; i++)); do
        shown=no
        windows | grep -q "^$1|" && shown=yes
        [ "${2:-}" = gone ] && [ $shown = no ] && return 0
        [ "${2:-}" != gone ] && [ $shown = yes ] && return 0
        sleep 0.1
    done
    windows >&2
    e2e_fail "the window \"$1\" did not ${2:+go }${2:-show} in time"
}
# Keys to the focused window. A new virtual keyboard each time: wait until the game has it.
keys() {
    local arguments=(-s 300) key
    for key in "$@"; do arguments+=(-k "$key" -s 150); done
    "${WAYLAND_RUN[@]}" wtype "${arguments[@]}"
}
e2e_log "starting the game on Wayland"
play_write_settings "sound_on binary 00000000" "matching_mode dword 9011" "num_cards dword 8" \
    "letter_form_mode dword 9033" "memory_mode dword 9040" "study_time_mode dword 9060"
wayland_start_game
wait_for_window Zarnelo
e2e_wait_for_command_socket
windows | grep -q "^Zarnelo|tiled|" || e2e_fail "the main window is not a window of its own: $(windows)"

e2e_log "New deals 8 cards; the mouse finds the first pair, the keyboard the others"
"$command" 9004
wayland_wait_for_cards up 8 "$E2E_ARTEFACTS/study.png"
mapfile -t pairs < <(play_reader pairs "$E2E_ARTEFACTS/study.png")
[ ${#pairs[@]} -eq 4 ] || e2e_fail "found ${#pairs[@]} pairs on the board, not 4 (study.png)"
# The positions the keyboard moves over: the top row first, each row from right to left.
mapfile -t positions < <(play_cards "$E2E_ARTEFACTS/study.png" | sort -k2,2n -k1,1nr | awk '{ print int($1 + $3 / 2), int($2 + $4 / 2) }')
position_of() {
    local i x y
    for i in "${!positions[@]}"; do
        read -r x y <<<"${positions[$i]}"
        if [ $(($1 - x)) -ge -10 ] && [ $(($1 - x)) -le 10 ] && [ $(($2 - y)) -ge -10 ] && [ $(($2 - y)) -le 10 ]; then
            echo "$i"
            return
        fi
    done
    e2e_fail "no card at $1 $2"
}
wayland_wait_for_cards down 8 "$E2E_ARTEFACTS/matching.png"
# Home takes the focus to the first card on the table, Left to the next one: a card is
# reached by as many Lefts as cards lie before it.
present=(1 1 1 1 1 1 1 1)
lefts_to() {
    local count=0 i
    for ((i = 0; i < $1; i++)); do count=$((count + present[i])); done
    echo $count
}
read -r x1 y1 x2 y2 <<<"${pairs[0]}"
wayland_click "$x1" "$y1"
wayland_wait_for_cards up 1 "$E2E_ARTEFACTS/clicked.png"
wayland_click "$x2" "$y2"
wayland_wait_for_cards down 6 "$E2E_ARTEFACTS/left-6.png"
[ "$(play_cards "$E2E_ARTEFACTS/left-6.png" | grep -c ' up$')" -eq 0 ] || e2e_fail "the pair clicked is not found (left-6.png)"
present[$(position_of "$x1" "$y1")]=0
present[$(position_of "$x2" "$y2")]=0
left=6
for pair in "${pairs[@]:1}"; do
    read -r x1 y1 x2 y2 <<<"$pair"
    first=$(position_of "$x1" "$y1")
    second=$(position_of "$x2" "$y2")
    moves=(Home)
    for ((i = 0; i < $(lefts_to "$first"); i++)); do moves+=(Left); done
    moves+=(Return Home)
    for ((i = 0; i < $(lefts_to "$second"); i++)); do moves+=(Left); done
    moves+=(Return)
    keys "${moves[@]}"
    present[first]=0
    present[second]=0
    left=$((left - 2))
    sleep 1
    [ $left -gt 0 ] && wayland_wait_for_cards down $left "$E2E_ARTEFACTS/left-$left.png"
done
sleep 1
wayland_screenshot "$E2E_ARTEFACTS/end.png"
text=$(play_read_text "$E2E_ARTEFACTS/end.png")
e2e_log "the end of the game reads: $text"
[[ "$text" == *"Excellent"* && "$text" == *"Score: 4/4"* ]] || e2e_fail "the game did not end Excellent, 4/4 (end.png)"

e2e_log "the boxes: dialogs of the main window, their own captions, closed by Enter and Esc"
main_toplevel=$(grep -m1 -o 'xdg_toplevel@[0-9]*\.set_title("Zarnelo")' "$E2E_LOG" | grep -o 'xdg_toplevel@[0-9]*') ||
    e2e_fail "the main window has no xdg_toplevel titled Zarnelo"
check_box() {
    local number=$1 title=$2 key=$3 toplevel geometry x y width height
    "$command" "$number"
    wait_for_window "$title"
    windows | grep -q "^$title|floating|" || e2e_fail "the box \"$title\" does not float over the window: $(windows)"
    toplevel=$(grep -o "xdg_toplevel@[0-9]*\.set_title(\"$title\")" "$E2E_LOG" | tail -n 1 | grep -o 'xdg_toplevel@[0-9]*')
    grep -q "$toplevel\.set_parent($main_toplevel)" "$E2E_LOG" ||
        e2e_fail "the box \"$title\" ($toplevel) is not made a child of the main window ($main_toplevel)"
    geometry=$(windows | sed -n "s/^$title|floating|//p")
    read -r x y width height <<<"$geometry"
    # Over the main window, on its centre line (sway centres it on the screen, title bars and all).
    read -r main_x main_y main_width main_height <<<"$(windows | sed -n 's/^Zarnelo|tiled|//p')"
    e2e_log "the box lies at $x $y, $width x $height; the main window at $main_x $main_y, $main_width x $main_height"
    offset=$((x + width / 2 - main_x - main_width / 2))
    [ ${offset#-} -le 2 ] && [ "$y" -ge "$main_y" ] && [ $((y + height)) -le $((main_y + main_height)) ] ||
        e2e_fail "the box \"$title\" is not centred over the main window: $(windows)"
    wayland_screenshot "$E2E_WORK/screen.png"
    convert "$E2E_WORK/screen.png" -crop "${width}x${height}+$x+$y" +repage "$E2E_ARTEFACTS/box-$number.png"
    # A margin in the caption's own colour, so that OCR sees the title's first letter whole.
    convert "$E2E_ARTEFACTS/box-$number.png" -bordercolor "$(convert "$E2E_ARTEFACTS/box-$number.png" -format '%[pixel:p{2,2}]' info:)" \
        -border 16 "$E2E_WORK/box.png"
    text=$(play_read_text "$E2E_WORK/box.png")
    e2e_log "the box reads: $text"
    [[ "$text" == "$title "* ]] || e2e_fail "the box's caption is not \"$title\" (box-$number.png)"
    keys "$key"
    wait_for_window "$title" gone
}
check_box 9006 "About Zarnelo" Return
check_box 9025 "Contact the Developer" Escape

"$command" 9001
e2e_expect_exit "$E2E_PID"
grep -q "^onGameOver" "$E2E_LOG" || e2e_fail "the game's trace has no onGameOver"
e2e_log "passed"
