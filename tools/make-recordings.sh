#!/usr/bin/env bash
# Makes the 28 spoken letter names in resources/sounds/<code>.wav with the MBROLA Arabic voice ar2 (or espeak-ng with --espeak).
#
# Usage: tools/make-recordings.sh [--espeak] [--out DIR] [--keep-work]
#   --espeak     speak with espeak-ng's own Arabic voice instead (free parts only; weaker:
#                no emphatic consonants, a weak ayn)
#   --out DIR    write the recordings to DIR instead of resources/sounds
#   --keep-work  keep the working folder (phoneme files, intermediate audio) and print its path
#
# The MBROLA program and the ar2 voice come from Debian's contrib and non-free sections. When
# they are not installed (mbrola in PATH and /usr/share/mbrola/ar2/ar2), the script downloads
# the two packages with a private apt configuration in its working folder, leaving the
# machine's apt sources alone, and unpacks them there. MBROLA_ROOT=DIR reuses such an unpacked
# tree (DIR/usr/bin/mbrola, DIR/usr/share/mbrola/ar2/ar2).
#
# Each recording: 16-bit mono PCM at the letter's rate with a 44-byte RIFF header and exactly
# round(ms * rate / 1000) samples. Needs bash, python3, sox; espeak-ng for --espeak; apt-get
# and dpkg-deb to fetch the voice.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
engine=mbrola
out="$repo/resources/sounds"
keep_work=0
while [ $# -gt 0 ]; do
    case "$1" in
        --espeak) engine=espeak ;;
        --out) out=$2; shift ;;
        --keep-work) keep_work=1 ;;
        -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
        *) echo "make-recordings: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

die() { echo "make-recordings: $*" >&2; exit 1; }
for tool in python3 sox; do
    command -v "$tool" >/dev/null || die "$tool is needed (Debian package: $tool)"
done
[ "$engine" = espeak ] && { command -v espeak-ng >/dev/null || die "espeak-ng is needed"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zarnelo-recordings.XXXXXX")
if [ "$keep_work" = 1 ]; then
    echo "working folder: $work"
else
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$out"

# The letters: code | rate (Hz) | length (ms) | name in the letter table | ar2 phonemes with
# their durations in ms | the fully vowelled spelling for espeak-ng. zaa is spoken zaay.
# ar2's symbols (its README): X is the pharyngeal h (Haa), H the voiced pharyngeal (ayn), G
# ghayn, x khaa, Z the voice's jiim (a fricative, so jiim is spelled d Z), T thaa, D dhaal,
# S shiin, s. d. t. z. the emphatics, whose vowels must be the darker a. i. u.  The voice
# has no long vowels: a long vowel is a long a, i or u. A phoneme marked ^ is where the
# recording starts: ar2 has no diphone from silence into the glottal stop, so alif is spoken
# after a lead-in vowel that is cut off inside the stop's closure, which leaves a glottal onset.
# "+dB" raises one phoneme: ar2's word-final f and its th are very faint.
# Every line's durations plus 50 ms of silence come to about the table length; sox tempo
# makes up the small rest.
letters=$(cat <<'EOF'
1575|22050|574|alif|a:40 ?^:60 a:140 l:90 i:110 f:170+4|أَلِف
1576|22050|410|baa|b:70 a:290|بَا
1578|22050|423|taa|t:80 a:293|تَا
1579|22050|474|thaa|T:120+4 a:304|ثَا
1580|22050|444|jiim|d:35 Z:85 i:190 m:84|جِيم
1581|22050|503|Haa|X:140 a:313|حَا
1582|22050|495|khaa|x:140 a:305|خَا
1583|16000|608|daal|d:70 a:330 l:158|دَال
1584|16000|650|dhaal|D:110 a:330 l:160|ذَال
1585|16000|456|raa|r:80 a:326|رَا
1586|16000|576|zaa|z:120 a:250 j:156|زَايْ
1587|16000|722|siin|s:160 i:330 n:182|سِين
1588|16000|912|shiin|S:200 i:420 n:242|شِين
1589|16000|779|Saad|s.:170 a.:400 d:159|صَاد
1590|16000|679|Daad|d.:90 a.:380 d:159|ضَاد
1591|22050|416|Taa|t.:90 a.:276|طَا
1592|22050|484|DHaa|z.:130 a.:304|ظَا
1593|22050|587|`ayn|H:90 a:200 j:90 n:157|عَيْن
1594|22050|576|ghayn|G:100 a:190 j:90 n:146|غَيْن
1601|22050|583|faa|f:150 a:383|فَا
1602|22050|523|qaaf|q:80 a:250 f:143+8|قَاف
1603|22050|607|kaaf|k:90 a:300 f:167+8|كَاف
1604|22050|802|laam|l:110 a:420 m:222|لَام
1605|22050|609|miim|m:90 i:300 m:169|مِيم
1606|22050|616|nuun|n:90 u:300 n:176|نُون
1607|22050|616|haa|h:130 a:436|هَا
1608|16000|554|waaw|w:90 a:290 w:124|وَاو
1610|22050|508|yaa|j:90 a:368|يَا
EOF
)

# Signal work that sox does not do: phoneme files, the glottal cut, exact length, levelling,
# fades, the 44-byte header and the per-phoneme silence check.
cat >"$work/audio.py" <<'PYEOF'
"""Helpers of make-recordings.sh; stdlib only."""
import array, json, math, struct, sys, wave

LEAD_MS, TAIL_MS = 20, 30
FRAME_MS = 10
PLOSIVES = {'b', 't', 'd', 'k', 'q', '?', 't.', 'd.'}

def pitch_at(t):
    # A citation contour: a small rise onto the stressed vowel, then a long fall.
    points = [(0.0, 112.0), (0.25, 126.0), (1.0, 90.0)]
    for (a, fa), (b, fb) in zip(points, points[1:]):
        if t <= b:
            return fa + (fb - fa) * (t - a) / (b - a)
    return points[-1][1]

def parse_phonemes(phonemes_text):
    """'sym:ms', 'sym^:ms' (the recording starts here) or 'sym:ms+dB' (a gain on the phoneme)."""
    out = []
    for item in phonemes_text.split():
        sym, rest = item.rsplit(':', 1)
        ms, _, gain = rest.partition('+')
        out.append((sym.rstrip('^'), int(ms), sym.endswith('^'), float(gain or 0)))
    return out

def cmd_pho(phonemes_text, pho_path, spans_path):
    """Writes the .pho file and the phoneme spans (ms from the file's start)."""
    phones = parse_phonemes(phonemes_text)
    total = sum(ms for _, ms, _, _ in phones)
    lines, spans, t = ['_ %d' % LEAD_MS], [], 0
    for sym, ms, start_here, gain_db in phones:
        pts = ' '.join('%d %d' % (pc, round(pitch_at((t + ms * pc / 100) / total)))
                       for pc in (0, 50, 100))
        lines.append('%s %d %s' % (sym, ms, pts))
        spans.append({'sym': sym, 'start': LEAD_MS + t, 'end': LEAD_MS + t + ms,
                      'start_here': start_here, 'gain_db': gain_db})
        t += ms
    lines.append('_ %d' % TAIL_MS)
    open(pho_path, 'w').write('\n'.join(lines) + '\n')
    json.dump({'spans': spans, 'total': LEAD_MS + total + TAIL_MS}, open(spans_path, 'w'))

def read_wav(path):
    with wave.open(path, 'rb') as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            sys.exit('%s: not 16-bit mono' % path)
        data = array.array('h', w.readframes(w.getnframes()))
        return w.getframerate(), data

def frame_db(samples, start, n):
    seg = samples[start:start + n]
    if not seg:
        return -120.0
    power = sum(s * s for s in seg) / len(seg)
    return 10 * math.log10(power / 32768.0 ** 2) if power > 0 else -120.0

def apply_phoneme_gains(s, rate, spans):
    """Raises the phonemes given a gain (weak fricatives), ramping up over their first 15 ms
    and down over the 15 ms after them."""
    ramp = rate * 15 // 1000
    for sp in spans:
        if not sp.get('gain_db'):
            continue
        g = 10 ** (sp['gain_db'] / 20)
        a, b = int(rate * sp['start'] / 1000), min(len(s), int(rate * sp['end'] / 1000) + ramp)
        for i in range(a, b):
            w = min(1.0, (i - a) / ramp, (b - i) / ramp)
            s[i] = max(-32767, min(32767, round(s[i] * (1 + (g - 1) * w))))


def cmd_cut(in_path, spans_path, out_path):
    """Starts the recording at the quietest point of the phoneme marked ^ (the closure of a
    glottal stop), and moves the spans to match. Without a mark, copies. Then applies the
    phoneme gains."""
    rate, s = read_wav(in_path)
    info = json.load(open(spans_path))
    apply_phoneme_gains(s, rate, info['spans'])
    marked = [sp for sp in info['spans'] if sp['start_here']]
    cut_ms = 0.0
    if marked:
        sp = marked[0]
        n = rate * 5 // 1000
        best, best_db = None, 1e9
        for ms in range(int(sp['start']), int(sp['end']) - 4):
            db = frame_db(s, rate * ms // 1000, n)
            if db < best_db:
                best, best_db = ms, db
        cut_ms = best + 2.5  # the middle of the quietest 5 ms
        # The word then starts after the same lead of silence as the others.
        s = array.array('h', bytes(2 * (rate * LEAD_MS // 1000))) + s[int(rate * cut_ms / 1000):]
        shift = cut_ms - LEAD_MS
        kept = []
        for x in info['spans']:
            if x['end'] <= cut_ms:
                continue
            kept.append(dict(x, start=max(cut_ms, x['start']) - shift, end=x['end'] - shift))
        info['spans'] = kept
        info['cut_ms'] = cut_ms
    write_plain_wav(out_path, rate, s)
    info['length_ms'] = len(s) * 1000.0 / rate
    json.dump(info, open(spans_path, 'w'))

def write_plain_wav(path, rate, samples):
    with wave.open(path, 'wb') as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate)
        w.writeframes(samples.tobytes())

def cmd_length(path):
    rate, s = read_wav(path)
    print('%.3f' % (len(s) * 1000.0 / rate))

def cmd_fit(in_path, want, out_raw):
    """Cuts or pads (with silence at the end) to exactly want samples."""
    _, s = read_wav(in_path)
    want = int(want)
    s = s[:want]
    s.extend([0] * (want - len(s)))
    open(out_raw, 'wb').write(s.tobytes())

def active_rms_db(s, rate):
    """RMS over the 10 ms frames within 30 dB of the loudest frame: the speech loudness."""
    n = rate * FRAME_MS // 1000
    frames = [frame_db(s, i, n) for i in range(0, len(s) - n + 1, n)]
    top = max(frames)
    act = [f for f in frames if f > top - 30]
    return 10 * math.log10(sum(10 ** (f / 10) for f in act) / len(act))

def peak_db(s):
    p = max(abs(x) for x in s)
    return 20 * math.log10(p / 32768.0) if p else -120.0

def write_riff(path, rate, s):
    data = s.tobytes()
    header = struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', 36 + len(data), b'WAVE', b'fmt ', 16,
                         1, 1, rate, rate * 2, 2, 16, b'data', len(data))
    assert len(header) == 44
    open(path, 'wb').write(header + data)

def cmd_finish(manifest_path, out_dir, target_db, peak_limit_db, fade_ms, min_phone_db):
    """Levels every recording to one speech loudness (lowered together if a peak would pass
    the limit), fades the ends, writes the 44-byte RIFF files and checks that no phoneme's
    stretch is silent. Prints one report line per recording."""
    target_db, peak_limit_db = float(target_db), float(peak_limit_db)
    fade_ms, min_phone_db = float(fade_ms), float(min_phone_db)
    items = [line.split('\t') for line in open(manifest_path).read().splitlines()]
    loaded = []
    for code, rate, raw, spans_path, name in items:
        rate = int(rate)
        s = array.array('h'); s.frombytes(open(raw, 'rb').read())
        loaded.append((code, rate, s, json.load(open(spans_path)), name))
    # One common level that keeps every peak under the limit.
    level = target_db
    for _, rate, s, _, _ in loaded:
        crest = peak_db(s) - active_rms_db(s, rate)
        level = min(level, peak_limit_db - 0.2 - crest)
    failed = []
    print('code  name   rate   samples  ms     peak dBFS  speech RMS dBFS  quietest phoneme')
    for code, rate, s, info, name in loaded:
        gain = 10 ** ((level - active_rms_db(s, rate)) / 20)
        nfade = max(1, int(rate * fade_ms / 1000))
        out = array.array('h', bytes(2 * len(s)))
        for i, x in enumerate(s):
            g = gain
            if i < nfade:
                g *= 0.5 - 0.5 * math.cos(math.pi * i / nfade)
            elif i >= len(s) - nfade:
                g *= 0.5 - 0.5 * math.cos(math.pi * (len(s) - 1 - i) / nfade)
            out[i] = max(-32767, min(32767, round(x * g)))
        # Every phoneme's stretch must hold sound: its loudest 10 ms frame above the floor. A
        # plosive's closure is silent by nature, so a plosive is judged on its whole stretch;
        # any other phoneme on its middle 60%, where the neighbours' sound does not reach.
        n = rate * FRAME_MS // 1000
        quietest = None
        for sp in info['spans']:
            a, b = int(rate * sp['start'] / 1000), int(rate * sp['end'] / 1000)
            if sp['sym'] not in PLOSIVES:
                a, b = a + (b - a) * 2 // 10, b - (b - a) * 2 // 10
            loudest = max([frame_db(out, i, n) for i in range(a, max(a + 1, b - n + 1), max(1, n // 2))])
            if quietest is None or loudest < quietest[1]:
                quietest = (sp['sym'], loudest)
            if loudest < min_phone_db:
                failed.append('%s %s: phoneme %s at %.0f-%.0f ms is silent (%.1f dBFS)'
                              % (code, name, sp['sym'], sp['start'], sp['end'], loudest))
        write_riff('%s/%s.wav' % (out_dir, code), rate, out)
        print('%s  %-6s %5d  %7d  %4.0f   %6.2f     %6.2f           %s %.1f dBFS'
              % (code, name, rate, len(out), len(out) * 1000.0 / rate, peak_db(out),
                 active_rms_db(out, rate), quietest[0], quietest[1]))
        if peak_db(out) >= peak_limit_db:
            failed.append('%s: peak %.2f dBFS is not under %.1f' % (code, peak_db(out), peak_limit_db))
    if failed:
        sys.exit('\n'.join(failed))

def cmd_trim_spans(in_path, spans_path):
    """For espeak-ng: no phoneme timing is known, so the whole spoken stretch is one span."""
    rate, s = read_wav(in_path)
    json.dump({'spans': [{'sym': 'word', 'start': 0, 'end': len(s) * 1000.0 / rate,
                          'start_here': False}]}, open(spans_path, 'w'))

def cmd_scale_spans(spans_path, factor, offset_ms):
    """Moves the spans through sox tempo (times divided by the factor) and the added lead."""
    info = json.load(open(spans_path))
    f, off = float(factor), float(offset_ms)
    for sp in info['spans']:
        sp['start'] = sp['start'] / f + off
        sp['end'] = sp['end'] / f + off
    json.dump(info, open(spans_path, 'w'))

if __name__ == '__main__':
    globals()['cmd_' + sys.argv[1]](*sys.argv[2:])
PYEOF
py() { python3 "$work/audio.py" "$@"; }

# Finds or fetches mbrola and the ar2 voice; sets mbrola_bin and ar2_voice.
find_mbrola() {
    if [ -n "${MBROLA_ROOT:-}" ]; then
        mbrola_bin=$MBROLA_ROOT/usr/bin/mbrola
        ar2_voice=$MBROLA_ROOT/usr/share/mbrola/ar2/ar2
        ar2_copyright=$MBROLA_ROOT/usr/share/doc/mbrola-ar2/copyright
    elif command -v mbrola >/dev/null && [ -f /usr/share/mbrola/ar2/ar2 ]; then
        mbrola_bin=$(command -v mbrola)
        ar2_voice=/usr/share/mbrola/ar2/ar2
        ar2_copyright=/usr/share/doc/mbrola-ar2/copyright
    else
        fetch_mbrola
        return
    fi
    if [ ! -x "$mbrola_bin" ] || [ ! -f "$ar2_voice" ]; then
        die "no mbrola or ar2 voice under ${MBROLA_ROOT:-/usr}"
    fi
}

# The machine's Debian mirror, from its deb822 or one-line sources.
debian_mirror() {
    local uri=""
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        uri=$(awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }' \
              /etc/apt/sources.list.d/debian.sources)
    fi
    if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
        uri=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^(http|https|ftp|file):/ && $i !~ /security/) { print $i; exit } }' \
              /etc/apt/sources.list)
    fi
    echo "${uri:-http://deb.debian.org/debian}"
}

fetch_mbrola() {
    local apt="$work/apt" suite mirror
    # shellcheck disable=SC1091
    suite=$(. /etc/os-release 2>/dev/null; echo "${VERSION_CODENAME:-bookworm}")
    mirror=$(debian_mirror)
    mkdir -p "$apt/state/lists/partial" "$apt/cache/archives/partial" "$apt/etc/sources.list.d" \
             "$apt/etc/preferences.d" "$apt/debs" "$work/mbrola"
    echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main contrib non-free" \
        >"$apt/etc/sources.list"
    local opts=(-o "Dir::State=$apt/state" -o "Dir::Cache=$apt/cache"
                -o "Dir::Etc::sourcelist=$apt/etc/sources.list"
                -o "Dir::Etc::sourceparts=$apt/etc/sources.list.d"
                -o "Dir::Etc::preferencesparts=$apt/etc/preferences.d"
                -o "APT::Sandbox::User=$(id -un)" -q)
    echo "fetching mbrola and mbrola-ar2 from $mirror $suite (private apt configuration)"
    apt-get "${opts[@]}" update >"$work/apt-update.log" 2>&1 \
        || { cat "$work/apt-update.log" >&2; die "apt-get update failed"; }
    (cd "$apt/debs" && apt-get "${opts[@]}" download mbrola mbrola-ar2) >"$work/apt-download.log" 2>&1 \
        || { cat "$work/apt-download.log" >&2; die "apt-get download failed"; }
    for deb in "$apt"/debs/*.deb; do
        dpkg-deb -x "$deb" "$work/mbrola"
        echo "  $(basename "$deb")"
    done
    mbrola_bin=$work/mbrola/usr/bin/mbrola
    ar2_voice=$work/mbrola/usr/share/mbrola/ar2/ar2
    ar2_copyright=$work/mbrola/usr/share/doc/mbrola-ar2/copyright
    if [ ! -x "$mbrola_bin" ] || [ ! -f "$ar2_voice" ]; then
        die "the packages did not hold mbrola and the ar2 voice"
    fi
}

# Speaks one letter into $work/<code>.voice.wav (22050 Hz) and its spans file.
speak_mbrola() {
    local code=$1 phonemes_text=$2
    local log="$work/$code.mbrola.log"
    py pho "$phonemes_text" "$work/$code.pho" "$work/$code.spans"
    if ! "$mbrola_bin" "$ar2_voice" "$work/$code.pho" "$work/$code.synth.wav" >"$log" 2>&1; then
        cat "$log" >&2
        die "mbrola failed on $code (a diphone the voice lacks?)"
    fi
    # mbrola recovers from some missing diphones with only a warning: none is acceptable.
    if grep -Eqi 'unknown|warning|error|recovery|not found' "$log"; then
        cat "$log" >&2
        die "mbrola reported a problem for $code (see above)"
    fi
    py cut "$work/$code.synth.wav" "$work/$code.spans" "$work/$code.voice.wav"
}

# Speaks one letter with espeak-ng into $work/<code>.voice.wav (22050 Hz): a first pass at
# 130 words a minute measures the word, a second one at the rate that gives the table length.
speak_espeak() {
    local code=$1 ms=$2 text=$3 speed=130 _ spoken
    for _ in 1 2; do
        espeak-ng -v ar -s "$speed" -w "$work/$code.raw-espeak.wav" "$text"
        [ "$(soxi -r "$work/$code.raw-espeak.wav")" = 22050 ] || die "espeak-ng did not speak at 22050 Hz"
        # espeak-ng pads with silence: keep the spoken stretch.
        sox -R "$work/$code.raw-espeak.wav" "$work/$code.trim.wav" \
            silence 1 0.005 -50d reverse silence 1 0.005 -50d reverse
        spoken=$(py length "$work/$code.trim.wav")
        speed=$(python3 -c "print(max(80, min(300, round($speed * ($spoken + 50) / $ms))))")
    done
    py trim_spans "$work/$code.trim.wav" "$work/$code.spans"
    # The same 20 ms before and 30 ms after the word as the MBROLA recordings have.
    sox -R "$work/$code.trim.wav" "$work/$code.voice.wav" pad 0.020 0.030
    py scale_spans "$work/$code.spans" 1 20
}

if [ "$engine" = mbrola ]; then
    find_mbrola
    echo "voice: $ar2_voice"
fi

: >"$work/manifest"
while IFS='|' read -r code rate ms name phonemes_text text; do
    [ -n "$code" ] || continue
    if [ "$engine" = mbrola ]; then
        speak_mbrola "$code" "$phonemes_text"
    else
        speak_espeak "$code" "$ms" "$text"
    fi
    have=$(py length "$work/$code.voice.wav")
    factor=$(python3 -c "print('%.4f' % ($have / $ms))")
    # The phoneme durations give the length; tempo only makes up a small rest.
    python3 -c "import sys; f = $factor; sys.exit(0 if 0.85 <= f <= 1.18 else 1)" \
        || die "$code $name: the phonemes give $have ms for $ms ms (tempo $factor): fix the durations"
    sox -R "$work/$code.voice.wav" "$work/$code.tempo.wav" tempo -s "$factor"
    py scale_spans "$work/$code.spans" "$factor" 0
    if [ "$rate" = 22050 ]; then
        sox -R "$work/$code.tempo.wav" -r 22050 "$work/$code.rate.wav"
    else
        sox -R "$work/$code.tempo.wav" -r "$rate" "$work/$code.rate.wav" rate -v
    fi
    samples=$(( (ms * rate * 2 + 1000) / 2000 ))   # round(ms * rate / 1000), halves up
    py fit "$work/$code.rate.wav" "$samples" "$work/$code.fit.raw"
    printf '%s\t%s\t%s\t%s\t%s\n' "$code" "$rate" "$work/$code.fit.raw" "$work/$code.spans" "$name" \
        >>"$work/manifest"
    printf '%s %-6s %s ms spoken, tempo %s\n' "$code" "$name" "$have" "$factor"
done <<<"$letters"

# One loudness for all: -18 dBFS speech RMS (lowered together if a peak would reach -1 dBFS),
# 5 ms fades, and no phoneme quieter than -50 dBFS at its loudest.
py finish "$work/manifest" "$out" -18 -1.0 5 -50

if [ "$engine" = mbrola ] && [ -n "${ar2_copyright:-}" ] && [ -f "$ar2_copyright" ] \
   && [ "$out" = "$repo/resources/sounds" ]; then
    cp "$ar2_copyright" "$out/LICENSE.mbrola-ar2"
fi
echo "wrote 28 recordings to $out ($engine)"
if [ "$engine" = espeak ] && [ -f "$out/LICENSE.mbrola-ar2" ]; then
    echo "note: $out/LICENSE.mbrola-ar2 and README.md describe the MBROLA set; this set needs neither the licence nor its limits"
fi
