#!/usr/bin/env python3
"""Checks the program's recordings and cues: header fields, format, exact lengths and levels.

Usage: tools/check-recordings.py [--analyse] [REPO]
Reads REPO/resources/sounds/*.wav (the 28 letters) and REPO/resources/cues/*.wav (the three
cues), prints one line per file with its duration, peak and RMS, and exits 1 on any fault.
--analyse also compares the vowel formants of each emphatic letter with its plain partner.
"""
import array
import cmath
import math
import os
import struct
import sys

# code: (name, rate in Hz, length in ms), as the program's letter table gives them.
LETTERS = {
    1575: ('alif', 22050, 574), 1576: ('baa', 22050, 410), 1578: ('taa', 22050, 423),
    1579: ('thaa', 22050, 474), 1580: ('jiim', 22050, 444), 1581: ('Haa', 22050, 503),
    1582: ('khaa', 22050, 495), 1583: ('daal', 16000, 608), 1584: ('dhaal', 16000, 650),
    1585: ('raa', 16000, 456), 1586: ('zaa', 16000, 576), 1587: ('siin', 16000, 722),
    1588: ('shiin', 16000, 912), 1589: ('Saad', 16000, 779), 1590: ('Daad', 16000, 679),
    1591: ('Taa', 22050, 416), 1592: ('DHaa', 22050, 484), 1593: ('`ayn', 22050, 587),
    1594: ('ghayn', 22050, 576), 1601: ('faa', 22050, 583), 1602: ('qaaf', 22050, 523),
    1603: ('kaaf', 22050, 607), 1604: ('laam', 22050, 802), 1605: ('miim', 22050, 609),
    1606: ('nuun', 22050, 616), 1607: ('haa', 22050, 616), 1608: ('waaw', 16000, 554),
    1610: ('yaa', 22050, 508),
}
CUES = {1611: 'match', 1612: 'mismatch', 1613: 'game over'}
# Emphatic letter and its plain partner with the same vowel where the names allow.
EMPHATIC_PAIRS = [(1589, 1583, 'Saad / daal'), (1590, 1583, 'Daad / daal'),
                  (1591, 1578, 'Taa / taa'), (1592, 1584, 'DHaa / dhaal')]
# Letters whose Arabic vowel is backed (after q, kh, gh, r), with letters of plain vowel.
BACKED_PAIRS = [(1602, 1603, 'qaaf / kaaf'), (1582, 1578, 'khaa / taa'),
                (1594, 1578, 'ghayn / taa'), (1585, 1578, 'raa / taa'), (1582, 1576, 'khaa / baa')]
LETTER_PEAK_LIMIT_DB = -1.0
CUE_PEAK_LIMIT_DB = -3.0


def expected_samples(ms, rate):
    return (ms * rate * 2 + 1000) // 2000  # round(ms * rate / 1000), halves up


def read_pcm(path, faults):
    """Checks the 44-byte header and returns (rate, samples) or None."""
    blob = open(path, 'rb').read()
    name = os.path.basename(path)
    if len(blob) < 44:
        faults.append('%s: shorter than a header' % name)
        return None
    (riff, riff_size, wave, fmt, fmt_size, tag, channels, rate, byte_rate, align, bits,
     data, data_size) = struct.unpack('<4sI4s4sIHHIIHH4sI', blob[:44])
    checks = [
        (riff == b'RIFF', 'no RIFF tag'),
        (riff_size == len(blob) - 8, 'RIFF size %d for a file of %d bytes' % (riff_size, len(blob))),
        (wave == b'WAVE', 'not WAVE'),
        (fmt == b'fmt ' and fmt_size == 16, 'the "fmt " chunk is not 16 bytes at offset 12'),
        (tag == 1, 'format tag %d, not PCM' % tag),
        (channels == 1, '%d channels' % channels),
        (bits == 16, '%d bits' % bits),
        (align == 2, 'block align %d' % align),
        (byte_rate == 2 * rate, 'byte rate %d for %d Hz' % (byte_rate, rate)),
        (data == b'data', 'no "data" chunk at offset 36'),
        (data_size == len(blob) - 44, 'data size %d with %d bytes after the header'
         % (data_size, len(blob) - 44)),
    ]
    bad = [text for ok, text in checks if not ok]
    if bad:
        faults.extend('%s: %s' % (name, text) for text in bad)
        return None
    samples = array.array('h')
    samples.frombytes(blob[44:44 + data_size - data_size % 2])
    if sys.byteorder == 'big':
        samples.byteswap()
    return rate, samples


def db(power):
    return 10 * math.log10(power) if power > 0 else -120.0


def peak_db(s):
    return db((max(abs(x) for x in s) / 32768.0) ** 2) if s else -120.0


def rms_db(s):
    return db(sum(x * x for x in s) / len(s) / 32768.0 ** 2) if s else -120.0


def speech_rms_db(s, rate):
    """RMS over the 10 ms frames within 30 dB of the loudest one."""
    n = rate // 100
    frames = [rms_db(s[i:i + n]) for i in range(0, len(s) - n + 1, n)]
    top = max(frames)
    active = [f for f in frames if f > top - 30]
    return db(sum(10 ** (f / 10) for f in active) / len(active))


def fade_ok(s, rate):
    """The first and last sample are near zero: the ends are faded, no click."""
    return abs(s[0]) < 200 and abs(s[-1]) < 200


def lpc(frame, order):
    """Linear prediction coefficients by autocorrelation and Levinson-Durbin."""
    r = [sum(frame[i] * frame[i + k] for i in range(len(frame) - k)) for k in range(order + 1)]
    a, err = [1.0] + [0.0] * order, r[0]
    for i in range(1, order + 1):
        k = -sum(a[j] * r[i - j] for j in range(i)) / err
        a = [a[j] + k * a[i - j] if 0 < j < i else a[j] for j in range(order + 1)]
        a[i] = k
        err *= 1 - k * k
    return a


def vowel_formants(s, rate):
    """F1 and F2 (Hz) of the vowel next to the first consonant: the medians, over 25 ms frames
    every 10 ms through the first half of the loud stretch (the 10 ms frames within 6 dB of
    the loudest), of the first two peaks of the LPC envelope. The first half keeps a
    closing glide (the y of ghayn) out, and is where the consonant colours the vowel most."""
    n = rate // 100
    frames = [rms_db(s[i:i + n]) for i in range(0, len(s) - n + 1, n)]
    loud = [i for i, f in enumerate(frames) if f >= max(frames) - 6]
    first, last = loud[0] * n, (loud[-1] + 1) * n
    size, order = rate * 25 // 1000, 2 + rate // 1000
    f1s, f2s = [], []
    for start in range(first, max(first + 1, (first + last) // 2 - size), n):
        x = [s[start + k] - 0.97 * s[start + k - 1] for k in range(size)]
        x = [v * (0.54 - 0.46 * math.cos(2 * math.pi * k / (size - 1))) for k, v in enumerate(x)]
        a = lpc(x, order)
        grid = range(150, 4000, 10)
        env = [-math.log(abs(sum(c * cmath.exp(-2j * math.pi * f / rate * i)
                                 for i, c in enumerate(a))) + 1e-12) for f in grid]
        peaks = [f for f, left, mid, right in zip(grid[1:], env, env[1:], env[2:])
                 if mid > left and mid >= right]
        if len(peaks) >= 2:
            f1s.append(peaks[0])
            f2s.append(peaks[1])
    if not f2s:
        return float('nan'), float('nan')
    return sorted(f1s)[len(f1s) // 2], sorted(f2s)[len(f2s) // 2]


def main(argv):
    analyse = '--analyse' in argv
    args = [a for a in argv if not a.startswith('--')]
    repo = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    faults = []
    loaded = {}

    sounds = os.path.join(repo, 'resources', 'sounds')
    found = {f for f in os.listdir(sounds) if f.endswith('.wav')} if os.path.isdir(sounds) else set()
    wanted = {'%d.wav' % c for c in LETTERS}
    faults.extend('sounds: %s is missing' % f for f in sorted(wanted - found))
    faults.extend('sounds: %s is not a letter of the table' % f for f in sorted(found - wanted))
    print('code  name   rate   samples  ms    peak dBFS  RMS dBFS  speech RMS dBFS')
    for code, (name, rate, ms) in sorted(LETTERS.items()):
        path = os.path.join(sounds, '%d.wav' % code)
        if not os.path.exists(path):
            continue
        got = read_pcm(path, faults)
        if got is None:
            continue
        got_rate, s = got
        loaded[code] = got
        if got_rate != rate:
            faults.append('%d %s: %d Hz, the table says %d' % (code, name, got_rate, rate))
        if len(s) != expected_samples(ms, rate):
            faults.append('%d %s: %d samples, %d ms at %d Hz needs %d'
                          % (code, name, len(s), ms, rate, expected_samples(ms, rate)))
        if not s:
            continue
        print('%d  %-6s %5d  %7d  %4.0f  %7.2f   %7.2f   %7.2f'
              % (code, name, got_rate, len(s), len(s) * 1000 / got_rate, peak_db(s), rms_db(s),
                 speech_rms_db(s, got_rate)))
        if peak_db(s) >= LETTER_PEAK_LIMIT_DB:
            faults.append('%d %s: peak %.2f dBFS' % (code, name, peak_db(s)))
        if peak_db(s) < -30:
            faults.append('%d %s: nearly silent' % (code, name))
        if not fade_ok(s, got_rate):
            faults.append('%d %s: the ends are not faded' % (code, name))

    levels = [speech_rms_db(s, r) for r, s in loaded.values() if s]
    if levels and max(levels) - min(levels) > 1.0:
        faults.append('letters: speech loudness spreads over %.1f dB' % (max(levels) - min(levels)))

    cues = os.path.join(repo, 'resources', 'cues')
    print('\ncue   what       rate   samples  ms    peak dBFS  RMS dBFS')
    for code, what in sorted(CUES.items()):
        path = os.path.join(cues, '%d.wav' % code)
        if not os.path.exists(path):
            faults.append('cues: %d.wav is missing' % code)
            continue
        got = read_pcm(path, faults)
        if got is None:
            continue
        rate, s = got
        ms = len(s) * 1000 / rate
        print('%d  %-10s %5d  %7d  %4.0f  %7.2f   %7.2f' % (code, what, rate, len(s), ms,
                                                             peak_db(s), rms_db(s)))
        if rate != 22050:
            faults.append('cue %d: %d Hz, not 22050' % (code, rate))
        if not 250 <= ms <= 700:
            faults.append('cue %d: %.0f ms, not 250-700' % (code, ms))
        if peak_db(s) >= CUE_PEAK_LIMIT_DB:
            faults.append('cue %d: peak %.2f dBFS' % (code, peak_db(s)))
        if not fade_ok(s, rate):
            faults.append('cue %d: the ends are not faded' % code)

    if analyse and loaded:
        # An emphatic darkens its vowel: the second formant comes down towards the first.
        print('\nvowel formants after the first consonant, emphatic / plain partner (a lower F2 is a darker vowel)')
        for pair in EMPHATIC_PAIRS + [None] + BACKED_PAIRS:
            if pair is None:
                print('vowel formants after the back consonants / a plain letter')
                continue
            emphatic, plain, label = pair
            if emphatic in loaded and plain in loaded:
                e1, e2 = vowel_formants(loaded[emphatic][1], loaded[emphatic][0])
                p1, p2 = vowel_formants(loaded[plain][1], loaded[plain][0])
                print('  %-13s F1 %4.0f / %4.0f Hz   F2 %4.0f / %4.0f Hz  (F2 %+.0f Hz)'
                      % (label, e1, p1, e2, p2, e2 - p2))

    if faults:
        print('\n' + '\n'.join(faults), file=sys.stderr)
        print('%d faults' % len(faults), file=sys.stderr)
        return 1
    print('\nall %d recordings and %d cues are well formed' % (len(loaded), len(CUES)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
