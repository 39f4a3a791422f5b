#!/usr/bin/python3
"""What a screen reader finds on the page, read from Chromium's accessibility tree: the board a
listbox named "Cards" with an option for each card by its place and face, the keyboard's card
its active option, the banners read out by a status line, found cards leaving the list; after
the About box the keyboard is back on the board."""

import re
import time

import web_session as web

SETTINGS = ["sound_on binary 00000000", "matching_mode dword 9011", "num_cards dword 8",
            "letter_form_mode dword 9033", "memory_mode dword 9040", "study_time_mode dword 9060"]
CARD_NAME = re.compile(r"^Row (\d), column (\d): (.*)$")


def tree(browser):
    """The accessibility tree's board: its name, its options' names, the status line's text."""
    nodes = browser.cdp("Accessibility.getFullAXTree")["nodes"]
    shown = [n for n in nodes if not n.get("ignored")]
    role = lambda n: n.get("role", {}).get("value")
    name = lambda n: n.get("name", {}).get("value", "")
    boards = [name(n) for n in shown if role(n) == "listbox"]
    options = [name(n) for n in shown if role(n) == "option"]
    return boards, options


def spoken(browser):
    return browser.script("return document.getElementById('status').textContent")


def active(browser):
    """The name of the option a screen reader follows: the focused board's active descendant."""
    return browser.script("const board = document.getElementById('client');"
                          "if (document.activeElement !== board) return null;"
                          "const id = board.getAttribute('aria-activedescendant');"
                          "return id ? document.getElementById(id).getAttribute('aria-label') : ''")


def main():
    web.start("web.test_web_screen_reader")
    server = web.SiteServer()
    try:
        with web.Browser() as browser:
            browser.store_settings(server, SETTINGS)
            browser.open(server.url())
            browser.keys("F2")
            browser.wait_for_cards("up", 8, "study.png")
            boards, options = tree(browser)
            web.log(f"while studying: {options}")
            web.check(boards == ["Cards"], f"the board is {boards}, not one listbox named Cards")
            web.check(len(options) == 8 and all(CARD_NAME.match(o) and o.endswith(", isolated form") for o in options),
                      f"the face-up cards are named {options}")
            browser.wait_for_cards("down", 8, "matching.png")
            browser.wait(lambda: spoken(browser) == "Match the cards!", 5, f"the status line says \"{spoken(browser)}\"")
            _, options = tree(browser)
            web.check(all(o.endswith(": face down") for o in options), f"the face-down cards are named {options}")

            browser.keys("Home")
            web.check(active(browser) == "Row 1, column 1: face down", f"after Home the board's active card is {active(browser)}")
            browser.keys("ArrowLeft")
            web.check(active(browser) == "Row 1, column 2: face down", f"after the left arrow it is {active(browser)}")

            pairs = web.board_reader.pairs(web.board_reader.load(web.artefact("study.png")))
            first, second = pairs[0]
            browser.click(*first)
            time.sleep(0.3)
            browser.click(*second)
            browser.wait(lambda: len(tree(browser)[1]) == 6, 5, "a found pair did not leave the board's list")
            browser.wait(lambda: spoken(browser).startswith("Score: 1/1") or "Good" in spoken(browser), 5,
                         f"after a pair the status line says \"{spoken(browser)}\"")
            web.log(f"after a pair: {spoken(browser)}")

            browser.keys("Home")
            framed = active(browser)
            browser.keys("alt+a", "Enter")
            browser.wait(lambda: browser.script("return !document.getElementById('boxes').hidden"), 5, "About did not open")
            browser.keys("Enter")
            browser.wait(lambda: browser.script("return document.getElementById('boxes').hidden"), 5, "About did not close")
            web.check(active(browser) == framed, f"after the About box the board's active card is {active(browser)}, not {framed}")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
