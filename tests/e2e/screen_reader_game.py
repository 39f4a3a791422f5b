#!/usr/bin/python3
# Plays a memory game by keyboard as a screen reader user would, through AT-SPI only: reads the
# board from the accessible tree while the cards lie face up, then moves the focus and turns
# cards with the keys, and checks what the screen reader is told on the way: a frame named
# Zarnelo, the cards as the list's items by place and face, the focus events following the red
# frame, found cards removed, and the banners and the score announced on the status line.
#   screen_reader_game.py GAME_PID WINDOW_ID EVENT_LOG
# Waits by polling with deadlines, never by a fixed pause; exits 1 with the reason on failure.
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

DEADLINE = 20   # seconds for anything the game is asked to do, on a loaded machine too
STUDY = "Remember where each card is! (Wait 6 seconds)"
PLACE = re.compile(r"^Row (\d+), column (\d+): (.*)$")

game_pid, window_id, log_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
# The game answers on its window thread, which a sound or a pause holds for a second or more
# (longer on a loaded machine): wait for its answers longer than the library's 0.8 s.
Atspi.set_timeout(DEADLINE * 1000, DEADLINE * 1000)
log = open(log_path, "w", buffering=1)
events = []   # (kind, role, name, data), in the order the screen reader got them


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition):
    end = time.monotonic() + DEADLINE
    while True:
        pump()
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            fail("waited %d s for %s" % (DEADLINE, what))
        time.sleep(0.05)


def name_of(accessible):
    try:
        accessible.clear_cache()
        return accessible.name
    except Exception as error:
        log.write("could not read a name: %s\n" % error)
        return None


def on_event(event):
    kind = event.type
    try:
        role = event.source.getRoleName()
    except Exception as error:
        log.write("could not read a role: %s\n" % error)
        role = "?"
    name = name_of(event.source)
    data = event.any_data if isinstance(event.any_data, str) else ""
    events.append((kind, role, name, data))
    log.write("%s [%s] %r %r\n" % (kind, role, name, data))


def find(parent, role, name=None):
    for i in range(parent.childCount):
        child = parent.getChildAtIndex(i)
        if child is not None and child.getRole() == role and (name is None or name_of(child) == name):
            return child
    return None


def the_game():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == game_pid:
                return app
        except Exception:
            pass
    return None


def press(key):
    subprocess.run(["xdotool", "key", "--window", window_id, key], check=True)


for kind in ("focus:", "object:state-changed:focused", "object:property-change:accessible-name",
             "object:text-changed:insert", "object:children-changed"):
    pyatspi.Registry.registerEventListener(on_event, kind)

app = wait_for("the game on the accessibility bus", the_game)
frame = wait_for("a frame named Zarnelo", lambda: find(app, pyatspi.ROLE_FRAME, "Zarnelo"))
board = wait_for("the list of cards named Cards", lambda: find(frame, pyatspi.ROLE_LIST, "Cards"))
status = wait_for("the status line", lambda: find(frame, pyatspi.ROLE_STATUS_BAR))
if board.childCount != 0:
    fail("the board holds %d children before a game" % board.childCount)


def cards():
    """The cards as the screen reader reads them now: (row, column, face) by child index."""
    board.clear_cache()
    read = []
    for i in range(board.childCount):
        item = board.getChildAtIndex(i)
        if item is None or item.getRole() != pyatspi.ROLE_LIST_ITEM:
            fail("child %d of the board is no list item" % i)
        match = PLACE.match(name_of(item) or "")
        if not match:
            fail("card %d is named %r" % (i, name_of(item)))
        read.append((int(match.group(1)), int(match.group(2)), match.group(3)))
    return read


def announced():
    return [data for kind, role, _, data in events if kind == "object:text-changed:insert" and role == "status bar"]


press("F2")
wait_for("the study line", lambda: STUDY in announced())
dealt = wait_for("8 cards face up", lambda: (lambda c: c if len(c) == 8 and all(f != "face down" for _, _, f in c) else None)(cards()))
columns = max(column for row, column, _ in dealt if row == 1)
letters = {}   # position -> the letter's name and form, as the screen reader read it
for position, (row, column, face) in enumerate(dealt):
    if (row - 1) * columns + column - 1 != position:
        fail("card %d is named by the place of another: row %d, column %d" % (position, row, column))
    letters[position] = face
wait_for("every card face down", lambda: all(f == "face down" for _, _, f in cards()) and len(cards()) == 8)
wait_for("Match the cards!", lambda: "Match the cards!" in announced())

present = set(range(8))
focus = None


def place_of(position):
    return "Row %d, column %d: " % (position // columns + 1, position % columns + 1)


def item_at(position):
    """The list item of a card on the table."""
    return board.getChildAtIndex(sorted(present).index(position))


def move(key, to):
    """Presses key and waits until the screen reader is told the focus is on the card at `to`."""
    global focus
    start = len(events)
    press(key)
    wait_for("the focus on %s after %s" % (place_of(to), key),
             lambda: any(kind == "focus:" and (name or "").startswith(place_of(to)) for kind, _, name, _ in events[start:]))
    item = item_at(to)
    item.clear_cache()
    if not item.getState().contains(pyatspi.STATE_FOCUSED):
        fail("the card at %s does not say it is focused" % place_of(to))
    focus = to


def go_to(target):
    """From the focus (or from Home), Down while a lower row brings it nearer, else Left, as the keys move it."""
    if focus not in present or focus > target:
        move("Home", min(present))
    while focus != target:
        below = next((q for q in range(focus + columns, 8, columns) if q in present), None)
        if below is not None and below <= target and target // columns > focus // columns:
            move("Down", below)
        else:
            move("Left", min(q for q in present if q > focus))


def turn_first(position):
    """Enter on the first card of a try, and its letter on the screen reader's list."""
    press("Return")
    wait_for("the turned card's name", lambda: name_of(item_at(position)) == place_of(position) + letters[position])


def through_the_about_box():
    """Opens the About box (as another program may) and closes it with Esc: the screen reader's
    focus comes back to the framed card. (Not Enter: an Enter pressed the moment after the one
    that closed the box does not reach the board here; the test's keys come faster than a hand's.)"""
    subprocess.run([os.environ["ZARNELO_COMMAND"], "9006"], check=True)

    def the_box():
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(game_pid),
                                "--name", "^About Zarnelo$"], capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    box = wait_for("the About box", the_box)
    start = len(events)
    subprocess.run(["xdotool", "key", "--window", box, "Escape"])
    wait_for("the focus back on the framed card after the About box",
             lambda: any(kind == "focus:" and (name or "").startswith(place_of(focus)) for kind, _, name, _ in events[start:]))
    # The X server's keyboard too: the test's X server has no window manager to give it back.
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id])


# The frame on the first card, then a box over the board and back.
go_to(0)
through_the_about_box()

# A miss first: the first card and the first one of another letter.
first = 0
other = min(q for q in present if letters[q] != letters[first])
go_to(first)
turn_first(first)
go_to(other)
press("Return")
wait_for("the score of a miss", lambda: "Score: 0/1" in announced())
wait_for("both cards face down again", lambda: all(f == "face down" for _, _, f in cards()))

# Then every pair, the first card of each from the top right.
tries = 1
while present:
    first = min(present)
    second = next(q for q in present if q != first and letters[q] == letters[first])
    go_to(first)
    turn_first(first)
    go_to(second)
    before = len(events)
    press("Return")
    tries += 1
    present -= {first, second}
    wait_for("the pair taken off the board", lambda: board.childCount == len(present))
    if present:
        wait_for("the score %d/%d" % (tries - 1, tries), lambda: "Score: %d/%d" % (tries - 1, tries) in announced())
        wait_for("the focus back on the board",
                 lambda: any(kind == "focus:" and role == "list" for kind, role, _, _ in events[before:]))

wait_for("the rating and the score", lambda: "Very Good\nScore: 4/5" in announced())
expected = ["I'm placing the cards down.", STUDY, "Match the cards!", "Score: 0/1"]
for found in range(1, 4):
    expected += ["Good work", "Score: %d/%d" % (found, found + 1)]
expected += ["Good work", "Very Good\nScore: 4/5"]
if announced() != expected:
    fail("the status line announced %r, not %r" % (announced(), expected))
if name_of(status) != expected[-1]:
    fail("the status line reads %r after the game" % name_of(status))
removed = sum(1 for kind, _, _, _ in events if kind == "object:children-changed:remove")
if removed != 8:
    fail("%d cards were told removed, not 8" % removed)
renamed = sum(1 for kind, role, _, _ in events if kind == "object:property-change:accessible-name" and role == "list item")
print("the screen reader followed the game: %d focus moves, %d card names changed, %d texts announced"
      % (sum(1 for kind, *_ in events if kind == "focus:"), renamed, len(announced())))
