#!/usr/bin/python3
"""Compares the boards of two screenshots of the game's client area, one from each build.

  compare_boards.py LINUX.png WINDOWS.png

The same layout: the same face-up cards (as the board reader finds them) at the same places
and of the same sizes. The same deal: the cards that hold one letter in one build hold one
letter in the other (each card's nearest picture is its pair's, in both), and each card's
letter, drawn by the other build, is nearest to its own or its pair's. The builds draw text
with different font engines, which scale a letter differently inside its card: a letter is
compared by its strokes' shape, cut to their bounds and brought to one size.
Prints what differs and exits 1, or prints the cards and exits 0.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import board_reader  # noqa: E402  (the Linux tests' board reader)

SHAPE_SIZE = 24   # a letter's strokes are compared on a square of this many pixels a side
DARK = 300        # a pixel darker than this (the sum of its channels) is a stroke, as board_reader has it


def shape_of(image, box):
    """The letter's strokes on the card, cut to their bounds and scaled to SHAPE_SIZE square."""
    left, top, right, bottom, _ = box
    card = image.crop((left, top, right, bottom)).convert("L")
    strokes = card.point(lambda value: 255 if value * 3 < DARK else 0)
    bounds = strokes.getbbox()
    if bounds is None:
        return bytes(SHAPE_SIZE * SHAPE_SIZE)
    scaled = strokes.crop(bounds).resize((SHAPE_SIZE, SHAPE_SIZE))
    return bytes(1 if value > 127 else 0 for value in scaled.getdata())


def difference(a, b):
    return sum(x != y for x, y in zip(a, b))


def nearest(shape, shapes, leaving_out=None):
    return min((j for j in range(len(shapes)) if j != leaving_out), key=lambda j: difference(shape, shapes[j]))


def main(linux_path, windows_path):
    linux, windows = board_reader.load(linux_path), board_reader.load(windows_path)
    linux_cards = [box for box, state in board_reader.cards(linux) if state == "up"]
    windows_cards = [box for box, state in board_reader.cards(windows) if state == "up"]
    places = lambda cards: [box[:4] for box in cards]
    if not linux_cards or places(linux_cards) != places(windows_cards):
        print("the layouts differ:\n  linux   %s\n  windows %s" % (places(linux_cards), places(windows_cards)))
        return 1
    linux_shapes = [shape_of(linux, box) for box in linux_cards]
    windows_shapes = [shape_of(windows, box) for box in windows_cards]
    linux_pairs = [nearest(shape, linux_shapes, i) for i, shape in enumerate(linux_shapes)]
    windows_pairs = [nearest(shape, windows_shapes, i) for i, shape in enumerate(windows_shapes)]
    if linux_pairs != windows_pairs:
        print("the pairs differ:\n  linux   %s\n  windows %s" % (linux_pairs, windows_pairs))
        return 1
    for i, shape in enumerate(windows_shapes):
        found = nearest(shape, linux_shapes)
        if found not in (i, linux_pairs[i]):
            print("card %d holds on Windows the letter card %d holds on Linux" % (i, found))
            return 1
    for i, box in enumerate(linux_cards):
        print("card %d at %d %d, %d x %d, the pair of card %d" % (i, box[0], box[1], box[2] - box[0], box[3] - box[1],
                                                                   linux_pairs[i]))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
