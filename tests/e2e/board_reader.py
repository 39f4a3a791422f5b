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
  board_reader.py blocks SHOT.png L T R B  in that part of the picture, the 2 x 2 blocks (on
                                          even coordinates) that hold more than the background,
                                          and those of them that hold more than one colour:
                                          "inked mixed" (a picture doubled has none mixed)
  board_reader.py blocks SHOT.png         the same for each card face up: "x y inked mixed"
  board_reader.py edges SHOT.png          over the cards face up, the letters' dark pixels and
                                          their edges' pixels, between dark and the face:
                                          "dark edge" (a letter drawn at the screen's pixels
                                          has about half the edge of one scaled up to them)
  board_reader.py outlines SHOT.png       one line per card: the widths of the black outlines
                                          crossed going out from its face or panel at the
                                          middle of each side (left, right, top, bottom), the
                                          inner then the outer one of a card face down
  board_reader.py client SHOT.png         where the board's background lies on a screenshot of
                                          the whole screen: "x y width height", or nothing
  board_reader.py extent SHOT.png RRGGBB  the same for the long runs of another colour (a
                                          box's frame)

Cards are found by their colours: a face-up card has a grey face (0xD2D2D2), a face-down
card a light panel (0xE1E1E1) inside its frame. Positions are in the screenshot's pixels.
"""

import struct
import sys

from PIL import Image, ImageChops, ImageFilter

FACE = (210, 210, 210)
BACKGROUND = (200, 200, 200)
BACK_PANEL = (225, 225, 225)
MIN_AREA = 400
MIN_RUN = 64


def mask_of(image, colour):
    """A picture of the image's size, white where the image has exactly colour, black elsewhere."""
    same = [channel.point(lambda value, level=level: 255 if value == level else 0)
            for channel, level in zip(image.split(), colour)]
    return ImageChops.multiply(ImageChops.multiply(same[0], same[1]), same[2])


def regions(image, colour):
    """Bounding boxes (left, top, right, bottom, area) of the 4-connected areas of colour."""
    width, height = image.size
    pixels = image.load()
    seen = bytearray(width * height)
    found = []
    # Only where the colour is at all: a screenshot of the whole screen is mostly elsewhere.
    within = mask_of(image, colour).getbbox()
    if within is None:
        return found
    for y in range(within[1], within[3]):
        for x in range(within[0], within[2]):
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


def extent(image, colour):
    """The bounding box (left, top, right, bottom) of the rows and the columns with at least
    MIN_RUN pixels of colour (a stray pixel of it elsewhere does not count), or None."""
    mask = mask_of(image, colour)
    width, height = mask.size
    rows = [y for y in range(height) if mask.crop((0, y, width, y + 1)).histogram()[255] >= MIN_RUN]
    columns = [x for x in range(width) if mask.crop((x, 0, x + 1, height)).histogram()[255] >= MIN_RUN]
    if not rows or not columns:
        return None
    return columns[0], rows[0], columns[-1] + 1, rows[-1] + 1


def client(image):
    """Where the board's background lies: its extent."""
    return extent(image, BACKGROUND)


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


def blocks(image, left, top, right, bottom):
    """(inked, mixed) 2 x 2 blocks on even coordinates inside the area."""
    pixels = image.load()
    counts = {}
    for y in range(top, bottom):
        for x in range(left, right):
            counts[pixels[x, y]] = counts.get(pixels[x, y], 0) + 1
    background = max(counts, key=counts.get)
    inked = mixed = 0
    for y in range(top + top % 2, bottom - 1, 2):
        for x in range(left + left % 2, right - 1, 2):
            block = (pixels[x, y], pixels[x + 1, y], pixels[x, y + 1], pixels[x + 1, y + 1])
            if any(p != background for p in block):
                inked += 1
            if any(p != block[0] for p in block):
                mixed += 1
    return inked, mixed


DARK = 60    # below: a letter's stroke, on the face's 210
EDGE = 170   # below, and not dark: the stroke's edge


def edges(image):
    """(dark, edge): the pixels of the face-up cards' letters, and those between them and the face."""
    pixels = image.load()
    dark = edge = 0
    for (left, top, right, bottom, _), state in cards(image):
        if state != "up":
            continue
        for y in range(top, bottom):
            for x in range(left, right):
                level = min(pixels[x, y])
                if level < DARK:
                    dark += 1
                elif level < EDGE:
                    edge += 1
    return dark, edge


BLACK = (0, 0, 0)
BACK_FRAME = (250, 250, 250)


def outlines(image, box, state):
    """The widths of the black runs out from the middle of each side of a card's face or panel."""
    left, top, right, bottom, _ = box
    pixels = image.load()
    width, height = image.size

    def run(x, y, dx, dy, colour):
        length = 0
        while 0 <= x < width and 0 <= y < height and pixels[x, y] == colour:
            length += 1
            x, y = x + dx, y + dy
        return length, x, y

    found = []
    middle_x, middle_y = (left + right) // 2, (top + bottom) // 2
    for x, y, dx, dy in ((left - 1, middle_y, -1, 0), (right, middle_y, 1, 0),
                         (middle_x, top - 1, 0, -1), (middle_x, bottom, 0, 1)):
        inner, x, y = run(x, y, dx, dy, BLACK)
        found.append(inner)
        if state == "down":
            _, x, y = run(x, y, dx, dy, BACK_FRAME)
            found.append(run(x, y, dx, dy, BLACK)[0])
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
    elif len(argv) >= 7 and argv[1] == "blocks":
        print(*blocks(load(argv[2]), *(int(v) for v in argv[3:7])))
    elif len(argv) >= 3 and argv[1] == "blocks":
        image = load(argv[2])
        for (left, top, right, bottom, _), state in cards(image):
            if state == "up":
                print(left, top, *blocks(image, left, top, right, bottom))
    elif len(argv) >= 3 and argv[1] == "edges":
        print(*edges(load(argv[2])))
    elif len(argv) >= 3 and argv[1] == "outlines":
        image = load(argv[2])
        for box, state in cards(image):
            print(*outlines(image, box, state))
    elif len(argv) >= 3 and argv[1] in ("client", "extent"):
        image = load(argv[2])
        box = client(image) if argv[1] == "client" else extent(image, tuple(bytes.fromhex(argv[3])))
        if box:
            print(box[0], box[1], box[2] - box[0], box[3] - box[1])
    elif len(argv) >= 4 and argv[1] == "spans":
        for start, length in spans(argv[2], int(argv[3])):
            print(start, length)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
