#!/usr/bin/env bash
# Draws the program's icon (two playing cards, the front one showing the letter beh) as SVG and renders its PNG sizes.
#
# Usage: tools/make-icons.sh [--out DIR]
# Writes zarnelo.svg (the full drawing, used for 32 px and up), zarnelo-small.svg (the same
# picture simplified on a 16-pixel grid, used for 16 px) and icon-16.png ... icon-256.png.
# icon-16.png is the window icon the program carries. Needs rsvg-convert (Debian's
# librsvg2-bin; ImageMagick's own SVG renderer misplaces rotated groups).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out="$(cd "$here/.." && pwd)/resources/icon"
if [ "${1:-}" = "--out" ]; then out=$2; fi
command -v rsvg-convert >/dev/null || {
    echo "make-icons: rsvg-convert is needed (package librsvg2-bin: tools/install-deps.sh --tools)" >&2
    exit 1
}
mkdir -p "$out"

# The letter is drawn as geometry, not text, so it looks the same whatever fonts are
# installed: beh is a shallow bowl, its right end standing a little higher than its left,
# with one dot below. Colours: a blue card back, a cream card face, the letter in deep teal.
cat >"$out/zarnelo.svg" <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<!-- Zarnelo's icon: two playing cards, the front one showing the Arabic letter beh. -->
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <g transform="translate(96 124) rotate(-12) translate(-96 -124)">
    <rect x="36" y="40" width="120" height="168" rx="14" ry="14"
          fill="#2f5d8c" stroke="#17324d" stroke-width="6"/>
    <rect x="52" y="56" width="88" height="136" rx="8" ry="8"
          fill="none" stroke="#9fc0e2" stroke-width="5"/>
    <path d="M 96 84 L 120 124 L 96 164 L 72 124 Z" fill="#9fc0e2" stroke="none"/>
  </g>
  <g transform="translate(160 134) rotate(8) translate(-160 -134)">
    <rect x="96" y="44" width="128" height="180" rx="14" ry="14"
          fill="#fffbea" stroke="#17324d" stroke-width="6"/>
    <path d="M 116 116 C 114 142 122 154 140 154 L 182 154 C 200 154 208 142 206 104"
          fill="none" stroke="#0d5e54" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/>
    <circle cx="160" cy="186" r="11" fill="#0d5e54" stroke="none"/>
  </g>
</svg>
SVG

# At 16 pixels every edge lies on the pixel grid, so nothing blurs: the card back shows at the
# top left, the face holds the bowl (2-pixel strokes) and its dot.
cat >"$out/zarnelo-small.svg" <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<!-- Zarnelo's icon at 16 pixels: the same two cards, upright and on the pixel grid. -->
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <rect x="0" y="0" width="10" height="13" fill="#17324d" stroke="none"/>
  <rect x="1" y="1" width="8" height="11" fill="#2f5d8c" stroke="none"/>
  <rect x="4" y="1" width="12" height="15" fill="#17324d" stroke="none"/>
  <rect x="5" y="2" width="10" height="13" fill="#fffbea" stroke="none"/>
  <rect x="6" y="6" width="2" height="5" fill="#0d5e54" stroke="none"/>
  <rect x="6" y="9" width="8" height="2" fill="#0d5e54" stroke="none"/>
  <rect x="12" y="5" width="2" height="6" fill="#0d5e54" stroke="none"/>
  <rect x="9" y="12" width="2" height="2" fill="#0d5e54" stroke="none"/>
</svg>
SVG

for size in 16 32 48 64 128 256; do
    svg=$out/zarnelo.svg
    [ "$size" -eq 16 ] && svg=$out/zarnelo-small.svg
    rsvg-convert --width "$size" --height "$size" --format png "$svg" --output "$out/icon-$size.png"
    echo "$out/icon-$size.png"
done
