# Helpers for the end-to-end tests that play the game as a person would: stored settings,
# the board read back from screenshots, clicks, text read by OCR and the sound server's output
# recorded. Sourced after lib.sh, by preamble.sh.

PLAY_READER=(/usr/bin/python3 "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/board_reader.py")
PLAY_RECORDERS=()

# e2e_init (the binary and the artefacts folder), with the recorders ended at exit too.
play_init() {
    e2e_init "$@"
    command -v tesseract >/dev/null || e2e_fail "tesseract is missing: run bash tools/install-deps.sh --test"
    trap play_cleanup EXIT
}

# Ends the recorders still running, then does lib.sh's cleanup (which ends the games).
play_cleanup() {
    local status=$? pid
    for pid in "${PLAY_RECORDERS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    e2e_cleanup "$status"
}

play_reader() {
    "${PLAY_READER[@]}" "$@"
}

# Writes the settings file the game reads at start: each argument is "name type data" as in
# the file, e.g. "matching_mode dword 9011". Settings not given keep their start values.
play_write_settings() {
    local folder="$XDG_CONFIG_HOME/zarnelo/Software" line
    (umask 077 && mkdir -p "$folder")
    : >"$folder/Zarnelo.reg"
    for line in "$@"; do
        printf '%s\n' "$line" >>"$folder/Zarnelo.reg"
    done
}

# Gives the game's window the keyboard; Xvfb has no window manager to do it on a click.
play_focus() {
    timeout 5 xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || xdotool windowfocus "$E2E_WINDOW" 2>/dev/null || true
}

# Sends keys to the game's window, e.g. play_keys F2, each released again; menus take
# play_menu. The window has the keyboard first.
play_keys() {
    local key
    play_focus
    for key in "$@"; do
        e2e_key "$E2E_WINDOW" "$key"
        sleep 0.3
    done
}

# Whether the game shows one of its menus (a window of the menu type).
play_menu_shows() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '.*' 2>/dev/null); do
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_\(DROPDOWN\|POPUP\)_MENU' && return 0
    done
    return 1
}

# Chooses a menu item from the keyboard, each key typed into what it is for: the menu's key
# ($1, e.g. alt+l) once the window has the keyboard, the item's ($2, e.g. m) once the menu
# shows, and back once the menu has gone.
play_menu() {
    local end
    play_focus
    e2e_key "$E2E_WINDOW" "$1"
    end=$(($(e2e_now_ms) + 5000))
    until play_menu_shows; do
        [ "$(e2e_now_ms)" -lt $end ] || e2e_fail "$1 opened no menu"
        sleep 0.05
    done
    e2e_key "$E2E_WINDOW" "$2"
    end=$(($(e2e_now_ms) + 5000))
    while play_menu_shows; do
        [ "$(e2e_now_ms)" -lt $end ] || e2e_fail "$2 in the menu of $1 chose nothing: the menu still shows"
        sleep 0.05
    done
    play_focus
}

# Closes the game's window with Alt+F4 and waits up to $1 seconds (default 30) until the
# game has ended with status 0. The window may be gone before the key's release reaches it,
# which xdotool reports. A game that does not end leaves its threads' stacks in the
# artefacts (when gdb is there) before the test fails.
play_close() {
    local seconds=${1:-30} end
    e2e_key "$E2E_WINDOW" alt+F4 2>/dev/null || true
    end=$(($(e2e_now_ms) + seconds * 1000))
    while kill -0 "$E2E_PID" 2>/dev/null && [ "$(e2e_now_ms)" -lt $end ]; do
        sleep 0.1
    done
    if kill -0 "$E2E_PID" 2>/dev/null && command -v gdb >/dev/null; then
        gdb -p "$E2E_PID" -batch -ex "thread apply all bt" >"$E2E_ARTEFACTS/stacks-$E2E_PID.txt" 2>&1 || true
    fi
    e2e_expect_exit "$E2E_PID" 1
}

# A left click at window position $1 $2.
play_click() {
    xdotool mousemove --window "$E2E_WINDOW" "$1" "$2" click 1
}

# Turns two cards as a person does, the card at $1 $2, a moment, the one at $3 $4, and gives
# the game a second to judge the pair.
play_turn_two() {
    play_click "$1" "$2"
    sleep 0.3
    play_click "$3" "$4"
    sleep 1
}

# The cards in screenshot $1, one line each: x y width height state (up or down).
play_cards() {
    play_reader cards "$1"
}

# Waits up to $4 seconds (default 10) until the window shows exactly $2 cards in state $1
# ("up" or "down"); leaves the last screenshot in $3.
play_wait_for_cards() {
    local state=$1 count=$2 shot=$3 seconds=${4:-10} end
    end=$(($(e2e_now_ms) + seconds * 1000))
    while :; do
        e2e_screenshot "$E2E_WINDOW" "$shot"
        [ "$(play_cards "$shot" | grep -c " $state\$")" -eq "$count" ] && return 0
        [ "$(e2e_now_ms)" -ge $end ] && break
        sleep 0.1
    done
    play_cards "$shot" >&2
    e2e_fail "the window never showed $count cards $state within $seconds s (see $shot)"
}

# The text in screenshot $1, read by OCR, on one line; in the tesseract languages of
# PLAY_OCR_LANGUAGES (default eng, e.g. fra).
play_read_text() {
    convert "$1" -colorspace Gray -resize 200% "$E2E_WORK/ocr.png"
    tesseract "$E2E_WORK/ocr.png" - -l "${PLAY_OCR_LANGUAGES:-eng}" 2>/dev/null | tr -s ' \n' ' '
}

# Waits up to $3 ms (default 10000) until the window's text holds $1; leaves the last
# screenshot in $2 and the text read in PLAY_TEXT. Reading takes most of a second.
play_wait_for_text() {
    local want=$1 shot=$2 end
    end=$(($(e2e_now_ms) + ${3:-10000}))
    while :; do
        e2e_screenshot "$E2E_WINDOW" "$shot"
        PLAY_TEXT=$(play_read_text "$shot")
        [[ "$PLAY_TEXT" == *"$want"* ]] && return 0
        [ "$(e2e_now_ms)" -ge $end ] && break
        sleep 0.2
    done
    e2e_fail "the window never showed \"$want\" in time; it read \"$PLAY_TEXT\" (see $shot)"
}

# Starts recording the test sink's monitor into $1 (16-bit mono at 16000 Hz) and waits until
# the recording runs. Needs the test session's sound server (PULSE_SERVER).
play_start_recording() {
    local file=$1 i
    command -v parec >/dev/null || e2e_fail "parec is missing: run bash tools/install-deps.sh --test"
    pactl list short sources 2>/dev/null | grep -q '^[0-9]*[[:space:]]test\.monitor[[:space:]]' ||
        e2e_fail "no sound server with the sink \"test\" (PULSE_SERVER=${PULSE_SERVER:-unset})"
    parec -d test.monitor --format=s16le --rate=16000 --channels=1 --latency-msec=20 >"$file" &
    PLAY_RECORDER=$!
    PLAY_RECORDERS+=("$PLAY_RECORDER")
    for ((i = 0; i < 50; i++)); do
        [ -s "$file" ] && return 0
        sleep 0.1
    done
    e2e_fail "parec recorded nothing from test.monitor within 5 s"
}

# Stops the recording started last, after $1 seconds more (default 0.5) to catch the tail.
play_stop_recording() {
    sleep "${1:-0.5}"
    kill "$PLAY_RECORDER" 2>/dev/null || true
    wait "$PLAY_RECORDER" 2>/dev/null || true
}

# The height of the menu bar at the top of screenshot $1: the rows above the first one whose
# left pixel has the colour of the window's bottom left pixel (the client's background).
play_menu_height() {
    /usr/bin/python3 - "$1" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
background = image.getpixel((0, image.height - 1))
print(next(y for y in range(image.height) if image.getpixel((0, y)) == background))
PY
}

# How many colours the client area of screenshot $1 (below the menu bar) holds: 1 for a
# window that shows nothing but its background.
play_client_colours() {
    local top
    top=$(play_menu_height "$1")
    convert "$1" -crop "+0+$top" +repage -format '%k' info:
}

# The black box of the bottom banner in screenshot $1: prints "left width" of the black run
# along the window's bottom row, or nothing when there is none; saves the box, turned to
# black on white, to $2 for OCR.
play_bottom_box() {
    /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
from PIL import Image, ImageOps
image = Image.open(sys.argv[1]).convert("RGB")
bottom = image.height - 1
columns = [x for x in range(image.width) if image.getpixel((x, bottom)) == (0, 0, 0)]
if columns:
    top = bottom
    while top > 0 and image.getpixel((columns[0], top - 1)) == (0, 0, 0):
        top -= 1
    box = image.crop((columns[0], top, columns[-1] + 1, image.height)).convert("L")
    ImageOps.expand(ImageOps.invert(box), border=30, fill=255).save(sys.argv[2])
    print(columns[0], columns[-1] + 1 - columns[0])
PY
}

# The name in the bottom banner of screenshot $1, read by OCR; empty when no box shows.
play_read_name() {
    rm -f "$E2E_WORK/name.png"
    play_bottom_box "$1" "$E2E_WORK/name.png" >/dev/null
    [ -f "$E2E_WORK/name.png" ] || return 0
    tesseract "$E2E_WORK/name.png" - --psm 7 2>/dev/null | tr -d ' \n'
}

# Whether the card whose face board_reader found at $2 $3 (size $4 x $5) in screenshot $1
# carries the selection frame, a black square outline inset by an eighth of the card's
# width: prints "framed" or "plain".
play_frame_of() {
    /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
x, y, w, h = (int(v) for v in sys.argv[2:6])
# The face lies inside the card's one-pixel outline.
left, top, right, bottom = x - 1, y - 1, x + w + 1, y + h + 1
d = (right - left) // 8
outline = [(left + d, v) for v in range(top + d, bottom - d)] + [(right - d, v) for v in range(top + d, bottom - d)]
outline += [(u, top + d) for u in range(left + d, right - d)] + [(u, bottom - d) for u in range(left + d, right - d)]
print("framed" if all(image.getpixel(p) == (0, 0, 0) for p in outline) else "plain")
PY
}

# How many of the cards in screenshot $1 look different at the same place in screenshot $2.
play_changed_cards() {
    /usr/bin/python3 - "$1" "$2" "$(dirname "${PLAY_READER[1]}")" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
import board_reader
before, after = board_reader.load(sys.argv[1]), board_reader.load(sys.argv[2])
boxes = [box for box, _ in board_reader.cards(before)]
print(sum(before.crop(box[:4]).tobytes() != after.crop(box[:4]).tobytes() for box in boxes))
PY
}

# The lengths in ms of the sound in WAVE file $1, measured as the recordings of the sink's
# monitor are (16000 Hz mono, board_reader's spans): one length per stretch of sound.
play_wave_spans() {
    sox "$1" -t raw -r 16000 -e signed -b 16 -c 1 "$E2E_WORK/wave.raw"
    play_reader spans "$E2E_WORK/wave.raw" 16000 | awk '{ print $2 }'
}

# Copies screenshot $1 to docs/$2 when ZARNELO_UPDATE_DOCS=1, so the pictures in the
# documentation can be made again from the program itself.
play_update_docs() {
    [ "${ZARNELO_UPDATE_DOCS:-0}" = 1 ] || return 0
    local docs="${ZARNELO_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}/docs"
    convert "$1" -strip "$docs/$2"
    e2e_log "updated docs/$2"
}
