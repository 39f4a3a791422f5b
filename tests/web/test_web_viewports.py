#!/usr/bin/python3
"""The board laid out for the viewport the page has, at its device pixel ratio: the client
area is the canvas in device pixels, so a screen of twice the density gets a board of twice
the pixels, with crisp glyphs, and a click lands on the card under it; a phone held upright
plays by taps; a window made smaller lays the next game out for its new size."""

import time

import web_session as web

SETTINGS = ["sound_on binary 00000000", "matching_mode dword 9011", "num_cards dword 8",
            "letter_form_mode dword 9033", "memory_mode dword 9040", "study_time_mode dword 9064"]   # 15 s: reading a large screen takes a while


def play_pair(browser, name, tap=False):
    """Deals, reads the board while it lies face up and turns one pair by clicks or taps."""
    browser.keys("F2")
    study = browser.wait_for_cards("up", 8, f"{name}-study.png")
    pairs = browser.pairs(f"{name}-study.png")
    browser.wait_for_cards("down", 8, f"{name}-matching.png")
    for point in pairs[0]:
        (browser.tap if tap else browser.click)(*point)
        time.sleep(0.3)
    browser.wait_for_cards("down", 6, f"{name}-pair.png", seconds=5)
    return study


def letters_ink(browser, name):
    """The dark pixels of the explorer's 28 faces: its letters' ink, the same letters always."""
    browser.script("zarnelo.command(9003)")
    cards = browser.wait_for_cards("up", 28, name)
    image = web.board_reader.load(web.artefact(name))
    return sum(dark for box, _ in cards for row in web.board_reader.picture_of(image, box) for dark in row)


def inside(cards, width, height):
    return all(0 <= box[0] and box[2] <= width and 0 <= box[1] and box[3] <= height for box, _ in cards)


def main():
    web.start("web.test_web_viewports")
    server = web.SiteServer()
    try:
        with web.Browser() as browser:
            browser.store_settings(server, SETTINGS)
            browser.open(server.url())
            single = play_pair(browser, "ratio-1")
            single_ink = letters_ink(browser, "ratio-1-explorer.png")
        with web.Browser(scale=2) as browser:
            browser.store_settings(server, SETTINGS)
            browser.open(server.url())
            web.check(browser.client_size() == (2 * web.CLIENT_WIDTH, 2 * web.CLIENT_HEIGHT),
                      f"at a device pixel ratio of 2 the client is {browser.client_size()} pixels")
            double = play_pair(browser, "ratio-2")
            sizes = [(b[2] - b[0], b[3] - b[1]) for b, _ in single], [(b[2] - b[0], b[3] - b[1]) for b, _ in double]
            web.check(all(abs(w2 - 2 * w1) <= 3 and abs(h2 - 2 * h1) <= 3 for (w1, h1), (w2, h2) in zip(*sizes)),
                      f"the cards at a ratio of 2 are not twice as large: {sizes}")
            # Crisp: a face's strokes hold twice the dark pixels across, not a blur of grey.
            image = web.board_reader.load(web.artefact("ratio-2-study.png"))
            box = double[0][0]
            greys = sum(1 for y in range(box[1], box[3]) for x in range(box[0], box[2])
                        if 80 < sum(image.getpixel((x, y))) / 3 < 180)
            dark = sum(1 for y in range(box[1], box[3]) for x in range(box[0], box[2]) if sum(image.getpixel((x, y))) < 300)
            web.check(dark > 4 * greys, f"the glyph at a ratio of 2 is blurred: {dark} dark pixels, {greys} grey")
            # Drawn at the device pixels' size: the letters' ink covers four times the pixels.
            double_ink = letters_ink(browser, "ratio-2-explorer.png")
            web.check(3.2 * single_ink < double_ink < 4.8 * single_ink,
                      f"the letters' ink is {double_ink} pixels at a ratio of 2, {single_ink} at 1: not four times as much")

        web.log("a phone held upright, by taps")
        with web.Browser(scale=3) as phone:
            phone.store_settings(server, SETTINGS)
            phone.open(server.url(), width=360, height=640)
            phone.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            cards = play_pair(phone, "phone", tap=True)
            width, height = phone.client_size()
            web.check(inside(cards, width, height), f"on the phone the cards leave the {width} x {height} client: {cards}")

            web.log("a smaller window: the next game is laid out for it")
            phone.size_viewport(300, 420)
            phone.wait(lambda: phone.client_size() == (900, 1260), 5, f"the client stays {phone.client_size()}")
            phone.keys("Escape")
            cards = play_pair(phone, "smaller", tap=True)
            width, height = phone.client_size()
            web.check((width, height) == (900, 1260), f"the smaller client is {width} x {height}")
            web.check(inside(cards, width, height), f"in the smaller window the cards leave its client: {cards}")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
