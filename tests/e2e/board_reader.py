#!/usr/bin/python3
"""Reads the game's board from a screenshot as a player would, and measures recorded sound.

  board_reader.py cards SHOT.png          one line per card: x y width height state
  board_reader.py pairs SHOT.png          the face-up cards grouped by identical pictures:
                                          one line per pair "x1 y1 x2 y2" (card centres)
  board_reader.py letters SHOT.png ATLAS.png
                                          the face-up cards' letters, one line per card
                                          "x y index" (centre, and the letter's place in the
                                          table), by likeness to the cards of ATLAS.png, a
                                          screenshot of Explore Alphabet in the same form
  board_reader.py spans RECORDING.raw RATE  the non-silent stretches of a 16-bit mono
                                          recording, one line each: start_ms length_ms

Cards are found by their colours: a face-up card has a grey face (0xD2D2D2), a face-down
card a light panel (0xE1E1E1) inside its frame. Positions are in the screenshot's pixels.
"""

import struct
import sys

from PIL import Image, ImageFilter

FACE = (210, 210, 210)
BACK_PANEL = (225, 225, 225)
MIN_AREA = 400


def regions(image, colour):
    """Bounding boxes (left, top, right, bottom, area) of the 4-connected areas of colour."""
    width, height = image.size
    pixels = image.load()
    seen = bytearray(width * height)
    found = []
    for y in range(height):
        for x in range(width):
            if seen[y * width + x] or pixels[x, y] != colour:
                continue
            stack = [(x, y)]
            seen[y * width + x] = 1
            left, top, right, bottom, area = x, y, x, y, 0
            while stack:
                px, py = stack.pop()
                area += 1
                left, right = min(left, px), max(right, px)
                top, bottom = min(top, py), max(bottom, py)
                for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                    if 0 <= nx < width and 0 <= ny < height and not seen[ny * width + nx] \
                            and pixels[nx, ny] == colour:
                        seen[ny * width + nx] = 1
                        stack.append((nx, ny))
            if area >= MIN_AREA:
                found.append((left, top, right + 1, bottom + 1, area))
    return found


def load(path):
    return Image.open(path).convert("RGB")


def cards(image):
    found = [(box, "up") for box in regions(image, FACE)]
    found += [(box, "down") for box in regions(image, BACK_PANEL)]
    # Reading order of the board: top row first, each row from the right.
    found.sort(key=lambda item: (item[0][1] // 10, -item[0][0]))
    return found


def picture_of(image, box):
    """The card's dark strokes as a tuple of rows of 0/1, relative to the card's face."""
    left, top, right, bottom, _ = box
    pixels = image.load()
    return tuple(
        tuple(1 if sum(pixels[x, y]) < 300 else 0 for x in range(left, right))
        for y in range(top, bottom))


def difference(a, b):
    if len(a) != len(b) or len(a[0]) != len(b[0]):
        return float("inf")
    return sum(pa != pb for ra, rb in zip(a, b) for pa, pb in zip(ra, rb))


def pairs(image):
    """Pairs of face-up cards whose pictures match best, greedily by smallest difference."""
    faces = [box for box, state in cards(image) if state == "up"]
    pictures = [picture_of(image, box) for box in faces]
    candidates = sorted(
        (difference(pictures[i], pictures[j]), i, j)
        for i in range(len(faces)) for j in range(i + 1, len(faces)))
    taken = set()
    result = []
    for _, i, j in candidates:
        if i in taken or j in taken:
            continue
        taken.update((i, j))
        result.append((centre(faces[i]), centre(faces[j])))
    return result


def ink(image, box, size=(40, 48)):
    """The card's strokes as grey levels (0 paper, 255 ink) on a face scaled to size: a letter
    is drawn to the scale of its card, so two cards of the same letter match at any size."""
    left, top, right, bottom, _ = box
    face = image.crop((left, top, right, bottom)).convert("L").point(lambda v: 255 - v)
    return face.resize(size, Image.BILINEAR).filter(ImageFilter.GaussianBlur(1))


def letters(image, atlas):
    """Each face-up card of image with the place in the table of the atlas card it looks most like."""
    references = [ink(atlas, box) for box, state in cards(atlas) if state == "up"]
    found = []
    for box, state in cards(image):
        if state != "up":
            continue
        strokes = ink(image, box).tobytes()
        distances = [sum(abs(a - b) for a, b in zip(strokes, reference.tobytes())) for reference in references]
        found.append((centre(box), distances.index(min(distances))))
    return found


def centre(box):
    left, top, right, bottom, _ = box
    return (left + right) // 2, (top + bottom) // 2


def spans(path, rate, threshold=300, gap_ms=60):
    """Non-silent stretches (start, length) in ms; gaps shorter than gap_ms are bridged."""
    data = open(path, "rb").read()
    samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
    window = max(1, rate // 200)  # 5 ms windows
    loud = []
    for start in range(0, len(samples) - window + 1, window):
        chunk = samples[start:start + window]
        loud.append(max(abs(s) for s in chunk) >= threshold)
    found = []
    begin = None
    quiet = 0
    gap = gap_ms // 5
    for index, is_loud in enumerate(loud):
        if is_loud:
            if begin is None:
                begin = index
            quiet = 0
        elif begin is not None:
            quiet += 1
            if quiet > gap:
                found.append((begin * 5, (index - quiet + 1 - begin) * 5))
                begin = None
                quiet = 0
    if begin is not None:
        found.append((begin * 5, (len(loud) - quiet - begin) * 5))
    return found


def main(argv):
    if len(argv) >= 3 and argv[1] == "cards":
        for (left, top, right, bottom, _), state in cards(load(argv[2])):
            print(left, top, right - left, bottom - top, state)
    elif len(argv) >= 3 and argv[1] == "pairs":
        for (x1, y1), (x2, y2) in pairs(load(argv[2])):
            print(x1, y1, x2, y2)
    elif len(argv) >= 4 and argv[1] == "letters":
        for (x, y), index in letters(load(argv[2]), load(argv[3])):
            print(x, y, index)
    elif len(argv) >= 4 and argv[1] == "spans":
        for start, length in spans(argv[2], int(argv[3])):
            print(start, length)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
