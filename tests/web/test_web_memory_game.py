#!/usr/bin/python3
"""The memory game in the browser, played as a person plays it: the page shows the window,
Shift+F2 and Ctrl+F2 deal nothing, F2 deals, the cards are looked at while they lie face up
and every pair is clicked from memory. A clean game ends "Excellent" with a full score, a
game with one deliberate mismatch first "Very Good". A card turned up puts only its own
rectangle on the canvas."""

import time

from PIL import Image

import web_session as web

SETTINGS = ["sound_on binary 00000000", "matching_mode dword 9011", "num_cards dword 8",
            "letter_form_mode dword 9033", "memory_mode dword 9040", "study_time_mode dword 9060"]


def play(browser, server, name, mismatch_first, rating, score):
    browser.store_settings(server, SETTINGS)
    browser.open(server.url())
    empty = browser.client_image(f"{name}-start.png")
    web.check(len(set(empty.getdata())) == 1, f"the window shows more than its background before a deal ({name}-start.png)")
    if name == "clean":
        browser.keys("shift+F2", "ctrl+F2")
        time.sleep(0.5)
        web.check(browser.cards(f"{name}-modified-f2.png") == [], "Shift+F2 or Ctrl+F2 dealt cards")
    browser.keys("F2")
    study = browser.wait_for_cards("up", 8, f"{name}-study.png")
    # The pairs from the picture that showed the cards face up: the study may be over by the
    # time OCR has read its message from a later one.
    pairs = web.board_reader.pairs(Image.open(web.artefact(f"{name}-study.png")).convert("RGB"))
    browser.wait_for_text("Wait 2", f"{name}-study-text.png", seconds=1.5)
    web.check(len(pairs) == 4, f"found {len(pairs)} pairs on the board, not 4")
    browser.wait_for_cards("down", 8, f"{name}-matching.png")
    browser.wait_for_text("Match the cards!", f"{name}-matching.png")

    if mismatch_first:
        browser.click(*pairs[0][0])
        time.sleep(0.3)
        browser.click(*pairs[1][0])
        time.sleep(1)
        browser.wait_for_cards("down", 8, f"{name}-after-mismatch.png")
        browser.wait_for_text("Score: 0/1", f"{name}-after-mismatch.png")

    left = 8
    for first, second in pairs:
        browser.script("ZarneloPage.stats.pixelsPut = 0")
        browser.click(*first)
        time.sleep(0.3)
        if left == 8 and not mismatch_first:
            put = browser.script("return ZarneloPage.stats.pixelsPut")
            box = next(b for b, _ in study if web.centre(b) == first)
            card = (box[2] - box[0] + 2) * (box[3] - box[1] + 2)   # the face and its outline
            web.log(f"turning one card up put {put} pixels; the card covers {card}")
            web.check(0 < put <= card, f"turning one card up put {put} pixels on the canvas, more than its {card}")
        browser.click(*second)
        time.sleep(1)
        left -= 2
        if left > 0:
            browser.wait_for_cards("down", left, f"{name}-left-{left}.png")
    text = browser.wait_for_text(rating, f"{name}-end.png")
    web.log(f"{name} ends with: {text}")
    web.check(score in text, f"{name}: expected \"{score}\" on the final screen, read \"{text}\"")


def main():
    web.start("web.test_web_memory_game")
    server = web.SiteServer()
    try:
        with web.Browser() as browser:
            play(browser, server, "clean", False, "Excellent", "Score: 4/4")
            play(browser, server, "one-miss", True, "Very Good", "Score: 4/5")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
