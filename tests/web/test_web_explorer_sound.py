#!/usr/bin/python3
"""Explore Alphabet in the browser: opened by zarnelo.command, the 28 letters face up, three
of them clicked while the sound server's output is recorded, the first click being the
page's first input, which lets it make sound. What reaches the output must be each letter's
recording, whole: a stretch of sound as long as the recording, whose samples follow the
recording's. Its name shows in the bottom band meanwhile. Then Letter Forms > Medial redraws
every card, and End Game (Esc) leaves an empty window."""

import math
import os
import struct
import subprocess
import time

import web_session as web

RATE = 16000
TOLERANCE_MS = 25
# Table index, code point, name: recordings of clearly different lengths (912, 410, 802 ms).
LETTERS = [(12, 1588, "shiin"), (1, 1576, "baa"), (22, 1604, "laam")]
SOUNDS = os.path.join(web.SOURCE_DIR, "resources", "sounds")


def samples_of(path):
    data = open(path, "rb").read()
    return struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])


def recording(code):
    raw = web.artefact(f"{code}.raw")
    subprocess.run(["sox", os.path.join(SOUNDS, f"{code}.wav"), "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16",
                    "-c", "1", raw], check=True)
    return raw


def likeness(heard, wanted):
    """The best normalised correlation of wanted against heard, over small shifts around the
    places where both first rise above the silence."""
    def onset(samples):
        return next((i for i, s in enumerate(samples) if abs(s) >= 300), 0)
    start_heard, start_wanted = onset(heard), onset(wanted)
    wanted = wanted[start_wanted:]
    energy_wanted = math.sqrt(sum(s * s for s in wanted)) or 1
    best = 0.0
    for shift in range(-40, 41):
        begin = start_heard + shift
        if begin < 0:
            continue
        part = heard[begin:begin + len(wanted)]
        if len(part) < len(wanted):
            continue
        energy = math.sqrt(sum(s * s for s in part)) or 1
        best = max(best, sum(a * b for a, b in zip(part, wanted)) / (energy * energy_wanted))
    return best


def main():
    web.start("web.test_web_explorer_sound")
    web.check(os.environ.get("PULSE_SERVER"), "no sound server (PULSE_SERVER unset): run under tools/test-session.sh")
    server = web.SiteServer()
    try:
        with web.Browser() as browser:
            browser.store_settings(server, ["sound_on binary 00000000", "letter_form_mode dword 9033"])
            browser.open(server.url())
            # Opened by the page's command, no click nor key before: the first click on a
            # card is the one that lets the page make sound, and its letter must sound whole.
            web.check(browser.script("return zarnelo.command(9003)"), "zarnelo.command(9003) was not taken")
            cards = browser.wait_for_cards("up", 28, "explorer.png")
            text = browser.wait_for_text("The Arabic Alphabet", "explorer.png")
            web.check("Alphabet (" not in text, f"the isolated forms' title names a form: \"{text}\"")

            raw = web.artefact("explorer.raw")
            recorder = subprocess.Popen(["parec", "-d", "test.monitor", "--format=s16le", f"--rate={RATE}", "--channels=1",
                                         "--latency-msec=20"], stdout=open(raw, "wb"))
            try:
                browser.wait(lambda: os.path.getsize(raw) > 0, 5, "parec recorded nothing from test.monitor")
                for index, code, name in LETTERS:
                    box, _ = cards[index]
                    browser.click(*web.centre(box))
                    time.sleep(0.35)
                    shown = browser.bottom_name(browser.client_image(f"explorer-{name}.png"))
                    web.check(shown == name, f"the bottom band shows \"{shown}\" while {name} sounds (explorer-{name}.png)")
                    time.sleep(1.25)
                time.sleep(0.5)
            finally:
                recorder.terminate()
                recorder.wait()
            heard = samples_of(raw)
            spans = web.board_reader.spans(raw, RATE)
            web.log(f"sound spans (start_ms length_ms): {spans}")
            web.check(len(spans) == 3, f"recorded {len(spans)} stretches of sound, not 3: {spans}")
            for (start, length), (_, code, name) in zip(spans, LETTERS):
                wanted_raw = recording(code)
                wanted_length = web.board_reader.spans(wanted_raw, RATE)[0][1]
                stretch = heard[max(0, (start - 50) * RATE // 1000):(start + length + 100) * RATE // 1000]
                alike = likeness(stretch, samples_of(wanted_raw))
                web.log(f"{name}: heard {length} ms, the recording sounds for {wanted_length} ms; likeness {alike:.3f}")
                web.check(abs(length - wanted_length) <= TOLERANCE_MS,
                          f"{name} sounded for {length} ms; its recording sounds for {wanted_length} ms")
                web.check(alike >= 0.95, f"what sounded for {name} is not its recording (likeness {alike:.3f})")

            browser.keys("alt+l", "m")
            browser.wait_for_text("The Arabic Alphabet (Medial Forms)", "explorer-medial.png")
            medial = web.board_reader.load(web.artefact("explorer-medial.png"))
            isolated = web.board_reader.load(web.artefact("explorer.png"))
            changed = sum(isolated.crop(box[:4]).tobytes() != medial.crop(box[:4]).tobytes() for box, _ in cards)
            web.check(changed == 28, f"{changed} of the 28 cards changed for the medial forms (explorer-medial.png)")

            browser.keys("Escape")
            browser.wait_for_cards("up", 0, "explorer-ended.png")
            ended = browser.client_image("explorer-ended.png")
            web.check(len(set(ended.getdata())) == 1, "after End Game the window shows more than its background")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
