#!/usr/bin/env bash
# Synthesises the three game cues (match, mismatch, game over) into resources/cues/<n>.wav with sox.
#
# Usage: tools/make-cues.sh [--out DIR]
# Each cue: 16-bit mono PCM at 22050 Hz with a 44-byte RIFF header, 250-700 ms, peak -6 dBFS
# (the soft mismatch tone -10 dBFS), faded at both ends. Needs sox and python3.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out="$(cd "$here/.." && pwd)/resources/cues"
if [ "${1:-}" = "--out" ]; then out=$2; fi
for tool in sox python3; do
    command -v "$tool" >/dev/null || { echo "make-cues: $tool is needed" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-cues.XXXXXX")
trap 'rm -rf "$work"' EXIT

rate=22050
audio=(-r "$rate" -b 16 -c 1 -e signed-integer)

# Cuts or pads raw samples to the exact length, fades the ends (3 ms in, 10 ms out) and
# writes the 44-byte RIFF header by hand.
cat >"$work/write_wav.py" <<'EOF'
import array, math, struct, sys
raw, path, rate, length = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
s = array.array('h')
s.frombytes(open(raw, 'rb').read())
want = round(length * rate)
s = s[:want]
s.extend([0] * (want - len(s)))
fade_in, fade_out = rate * 3 // 1000, rate * 10 // 1000
for i in range(fade_in):
    s[i] = round(s[i] * (0.5 - 0.5 * math.cos(math.pi * i / fade_in)))
for i in range(fade_out):
    s[want - 1 - i] = round(s[want - 1 - i] * (0.5 - 0.5 * math.cos(math.pi * i / fade_out)))
data = s.tobytes()
header = struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', 36 + len(data), b'WAVE', b'fmt ', 16,
                     1, 1, rate, rate * 2, 2, 16, b'data', len(data))
open(path, 'wb').write(header + data)
EOF

# note FILE START_S LENGTH_S FREQ_HZ: a bell-like note (a sine with a quieter octave partial
# and a fast decay) that starts START_S seconds into the cue.
note() {
    local file=$1 start=$2 length=$3 freq=$4
    sox -R -n "${audio[@]}" "$work/partial1.wav" synth "$length" sine "$freq"
    sox -R -n "${audio[@]}" "$work/partial2.wav" synth "$length" sine "$(python3 -c "print($freq * 2)")" vol 0.25
    sox -R -m "$work/partial1.wav" "$work/partial2.wav" "$work/mix.wav"
    sox -R "$work/mix.wav" "$file" fade q 0.004 "$length" "$(python3 -c "print($length * 0.9)")" \
        fade l 0 "$length" "$(python3 -c "print($length * 0.7)")" pad "$start" 0
}

# finish CODE LENGTH_S PEAK_DB INPUT...: mixes the parts, sets the peak and writes the cue.
finish() {
    local code=$1 length=$2 peak=$3
    shift 3
    if [ $# -gt 1 ]; then
        sox -R -m "$@" "$work/sum.wav"
    else
        cp "$1" "$work/sum.wav"
    fi
    sox -R "$work/sum.wav" "${audio[@]}" -t raw "$work/$code.raw" gain -n "$peak"
    python3 "$work/write_wav.py" "$work/$code.raw" "$out/$code.wav" "$rate" "$length"
    echo "$out/$code.wav: $(soxi -D "$out/$code.wav") s"
}

# 1611, a pair found: two notes rising a fourth (E5, A5), bright and short.
note "$work/m1.wav" 0 0.22 659.25
note "$work/m2.wav" 0.11 0.34 880
finish 1611 0.45 -6 "$work/m1.wav" "$work/m2.wav"

# 1612, no pair: one soft low tone gliding down (G3 to D3), a sine with a faint octave so that
# small speakers still carry it, gentle ends.
sox -R -n "${audio[@]}" "$work/low1.wav" synth 0.38 sine 196-147 fade h 0.03 0.38 0.22
sox -R -n "${audio[@]}" "$work/low2.wav" synth 0.38 sine 392-294 vol 0.3 fade h 0.03 0.38 0.22
finish 1612 0.40 -10 "$work/low1.wav" "$work/low2.wav"

# 1613, the game is over: a rising major arpeggio (C6, E6, G6), the last note ringing longer.
note "$work/g1.wav" 0 0.20 1046.5
note "$work/g2.wav" 0.10 0.20 1318.5
note "$work/g3.wav" 0.20 0.44 1568
finish 1613 0.65 -6 "$work/g1.wav" "$work/g2.wav" "$work/g3.wav"
