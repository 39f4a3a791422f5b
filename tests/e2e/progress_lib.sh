# Helpers for the tests of the My Letters box, on Linux and under Wine: the shades of its
# letter cells read back from a screenshot. Sourced after play_lib.sh.

# Shades of the My Letters box, as the picture fills a letter's cell.
NOT_PLAYED="228 228 228" TO_PRACTISE="244 170 160" LEARNING="250 222 140"

# The shade of each of the 28 letter cells in the box's screenshot $1, in table order (alif
# at the top right, as on the board): one "r g b" line each.
cell_shades() {
    /usr/bin/python3 - "$1" "$(dirname "${PLAY_READER[1]}")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
import board_reader
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
shades = [(228, 228, 228), (244, 170, 160), (250, 222, 140), (160, 214, 160)]
cells = []
for shade in shades:
    for box in board_reader.regions(image, shade):
        left, top, right, bottom, area = box
        # A letter's cell is square; the legend's chips are wide.
        if abs((right - left) - (bottom - top)) <= 3:
            cells.append((box, shade))
# Only the cells themselves, not what a letter's strokes enclose.
widest = max((c[0][2] - c[0][0] for c in cells), default=0)
cells = [c for c in cells if c[0][2] - c[0][0] >= widest * 3 // 5]
cells.sort(key=lambda c: (c[0][1] // 10, -c[0][0]))
for _, shade in cells:
    print(*shade)
PY
}
