#!/usr/bin/python3
"""The browser build deals as the desktop build does: for one seed (the clock both read at
start-up, held at the same second), with the same settings and a client area of the same
size, the board read from the page's canvas and from the desktop's window under Xvfb holds
the same cards in the same places, and each face in the page shows the letter the desktop
shows at that place."""

import glob
import os
import signal
import subprocess
import tempfile
import time

from PIL import Image

import web_session as web

SECONDS_SINCE_EPOCH = 1709294400          # the moment both builds start at, frozen
FROZEN_AT = "2024-03-01 12:00:00"         # the same moment, as libfaketime reads it (UTC)
SETTINGS = ["sound_on binary 00000000", "matching_mode dword 9011", "num_cards dword 28",
            "letter_form_mode dword 9033", "memory_mode dword 9040", "study_time_mode dword 9065"]


def desktop_board(program, work):
    """The desktop's client area once its 28 cards lie face up, and the cards read from it."""
    config = os.path.join(work, "config")
    runtime = os.path.join(work, "runtime")
    os.makedirs(os.path.join(config, "zarnelo", "Software"))
    os.makedirs(runtime, mode=0o700)
    with open(os.path.join(config, "zarnelo", "Software", "Zarnelo.reg"), "w") as settings:
        settings.write("".join(line + "\n" for line in SETTINGS))
    faketime = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    web.check(faketime, "libfaketime is missing: run bash tools/install-deps.sh --test")
    environment = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    environment.update({"XDG_CONFIG_HOME": config, "XDG_RUNTIME_DIR": runtime, "LANG": "C.UTF-8",
                        "LD_PRELOAD": faketime[0], "FAKETIME": FROZEN_AT, "TZ": "UTC",
                        "FAKETIME_DONT_FAKE_MONOTONIC": "1",
                        "ASAN_OPTIONS": "detect_leaks=0:verify_asan_link_order=0"})
    game = subprocess.Popen([program], env=environment, stdout=open(os.path.join(web.ARTEFACTS, "desktop.log"), "w"),
                            stderr=subprocess.STDOUT)
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid)],
                               capture_output=True, text=True, timeout=30)
        window = found.stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], timeout=10)
        subprocess.run(["xdotool", "key", "--window", window, "F2"], check=True)
        shot = os.path.join(web.ARTEFACTS, "desktop.png")
        end = time.monotonic() + 20
        while True:
            subprocess.run(["import", "-window", window, shot], check=True)
            image = Image.open(shot).convert("RGB")
            background = image.getpixel((0, image.height - 1))
            top = next(y for y in range(image.height) if image.getpixel((0, y)) == background)
            client = image.crop((0, top, image.width, image.height))
            cards = web.board_reader.cards(client)
            if sum(1 for _, state in cards if state == "up") == 28:
                client.save(os.path.join(web.ARTEFACTS, "desktop-client.png"))
                return client, cards
            web.check(time.monotonic() < end, f"the desktop never showed 28 cards face up (see {shot})")
            time.sleep(0.2)
    finally:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=20)
        except subprocess.TimeoutExpired:
            game.kill()


def page_board(server):
    with web.Browser() as browser:
        browser.store_settings(server, SETTINGS)
        browser.cdp("Page.addScriptToEvaluateOnNewDocument",
                    {"source": f"Date.now = () => {SECONDS_SINCE_EPOCH * 1000};"})
        browser.open(server.url())
        browser.keys("F2")
        cards = browser.wait_for_cards("up", 28, "page-client.png", seconds=20)
        return browser.client_image("page-client.png"), cards


def main():
    web.start("web.test_web_desktop_match")
    if not os.environ.get("DISPLAY"):
        print("SKIP: no DISPLAY for the desktop build; tools/test.sh runs the tests under Xvfb")
        raise SystemExit(web.SKIPPED)
    program = os.environ.get("ZARNELO_DESKTOP_PROGRAM") or os.path.join(web.SOURCE_DIR, "build-test", "zarnelo")
    web.check(os.access(program, os.X_OK), f"no desktop program at {program}")
    work = tempfile.mkdtemp(prefix="zarnelo-desktop-")
    server = web.SiteServer()
    try:
        desktop, desktop_cards = desktop_board(program, work)
        page, page_cards = page_board(server)
    finally:
        server.stop()
        web.shutil.rmtree(work, ignore_errors=True)
    web.check(desktop.size == page.size, f"the client areas differ: desktop {desktop.size}, page {page.size}")
    desktop_boxes = [box[:4] for box, _ in desktop_cards]
    page_boxes = [box[:4] for box, _ in page_cards]
    web.check(desktop_boxes == page_boxes, f"the cards lie elsewhere:\n desktop {desktop_boxes}\n page    {page_boxes}")

    # Each page face is most like the desktop face at the same place (the two rasterisers
    # draw the same glyph a little differently, another letter very differently); the other
    # card of its pair, drawn alike, is as like it.
    desktop_pictures = [web.board_reader.picture_of(desktop, box) for box, _ in desktop_cards]
    for index, (box, _) in enumerate(page_cards):
        picture = web.board_reader.picture_of(page, box)
        differences = [web.board_reader.difference(picture, other) for other in desktop_pictures]
        nearest = min(range(len(differences)), key=differences.__getitem__)
        web.check(differences[index] == differences[nearest],
                  f"the page's card at {web.centre(box)} looks like the desktop's card at "
                  f"{web.centre(desktop_cards[nearest][0])} ({differences[nearest]} pixels apart), not like the one "
                  f"in its place ({differences[index]} apart)")
    web.log(f"the same {len(page_cards)} cards, in the same places, with the same letters")


if __name__ == "__main__":
    main()
