#!/usr/bin/python3
"""A sound the game plays on its window thread holds that thread until it has been heard, in
the browser as on the desktop: dealt Sound to Sound, each card speaks its letter as it is
placed, and the next card waits for it. The eight recordings reach the output one after
another, each whole, never over one another."""

import os
import subprocess
import time

import web_session as web

RATE = 16000
SETTINGS = ["sound_on binary 00000000", "matching_mode dword 9010", "num_cards dword 8",
            "letter_form_mode dword 9033", "memory_mode dword 9040", "study_time_mode dword 9060"]


def main():
    web.start("web.test_web_blocking_sound")
    web.check(os.environ.get("PULSE_SERVER"), "no sound server (PULSE_SERVER unset): run under tools/test-session.sh")
    server = web.SiteServer()
    try:
        with web.Browser() as browser:
            browser.store_settings(server, SETTINGS)
            browser.open(server.url())
            raw = web.artefact("deal.raw")
            recorder = subprocess.Popen(["parec", "-d", "test.monitor", "--format=s16le", f"--rate={RATE}", "--channels=1",
                                         "--latency-msec=20"], stdout=open(raw, "wb"))
            try:
                browser.wait(lambda: os.path.getsize(raw) > 0, 5, "parec recorded nothing from test.monitor")
                browser.keys("F2")   # the page's first input: it lets the page make sound
                browser.wait_for_cards("down", 8, "matching.png", seconds=30)
                time.sleep(0.5)
            finally:
                recorder.terminate()
                recorder.wait()
            spans = web.board_reader.spans(raw, RATE)
            web.log(f"sound spans while dealing (start_ms length_ms): {spans}")
            web.check(len(spans) == 8, f"dealing eight sound cards sounded {len(spans)} stretches, not 8 one after another: {spans}")
            web.check(all(200 <= length <= 1200 for _, length in spans),
                      f"a stretch is no letter's recording, whole: {spans}")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
