#!/usr/bin/python3
"""The page's language: the browser's languages choose it (the first one Zarnelo has, by
language and region or language alone), ?lang= overrides them, and a language it lacks
leaves the English texts. Arabic and Urdu run right to left: the page says so, its menu bar
starts at the right and a box's contents are mirrored, while the board keeps its own
layout, alif at the top right, card for card as in English."""

import web_session as web


def page_state(browser):
    return browser.script(
        "const titles = [...document.querySelectorAll('#menubar .title')];"
        "const first = titles[0].getBoundingClientRect();"
        "return {lang: document.documentElement.lang, dir: document.documentElement.dir,"
        " titles: titles.map((t) => t.textContent), firstLeft: first.left, firstRight: first.right,"
        " width: document.documentElement.clientWidth, clientDir: getComputedStyle(document.getElementById('client')).direction}")


def explorer_cards(browser, name):
    # F10, the first menu, its second item (Explore Alphabet): the same keys in every language.
    browser.keys("F10", "ArrowDown", "ArrowDown", "Enter")
    return [box[:4] for box, _ in browser.wait_for_cards("up", 28, name)]


def about_box_mirrored(browser):
    """Whether the About box's picture sits at its right, as a mirrored box puts it."""
    browser.script("zarnelo.command(9006)")   # About
    browser.wait(lambda: browser.script("return !document.getElementById('boxes').hidden"), 10, "About did not open")
    sides = browser.script("const box = document.querySelector('#boxes .box').getBoundingClientRect();"
                           "const icon = document.querySelector('#boxes img').getBoundingClientRect();"
                           "return [icon.left - box.left, box.right - icon.right]")
    browser.keys("Escape")
    return sides[1] < sides[0]


def main():
    web.start("web.test_web_languages")
    server = web.SiteServer()
    try:
        with web.Browser() as browser:
            browser.open(server.url())
            english = page_state(browser)
            web.check(english["lang"] == "en" and english["dir"] == "ltr", f"the English page says {english}")
            web.check(english["titles"][0] == "Game", f"the English menu bar reads {english['titles']}")
            web.check(english["firstLeft"] < 10, "the English menu bar does not start at the left")
            web.check(not about_box_mirrored(browser), "the English About box is mirrored")
            english_cards = explorer_cards(browser, "explorer-en.png")

        cases = [("ar", "ar", server.url(), "اللعبة"), ("ur", "en-US", server.url("?lang=ur"), "کھیل")]
        for language, browser_languages, url, game in cases:
            with web.Browser(languages=browser_languages) as browser:
                browser.open(url)
                state = page_state(browser)
                web.log(f"{language}: {state}")
                web.check(state["lang"] == language and state["dir"] == "rtl", f"the {language} page says {state}")
                web.check(state["titles"][0] == game, f"the {language} menu bar reads {state['titles']}")
                web.check(state["width"] - state["firstRight"] < 10, f"the {language} menu bar does not start at the right")
                web.check(state["clientDir"] == "ltr", f"the {language} board's area runs {state['clientDir']}")
                web.check(about_box_mirrored(browser), f"the {language} About box is not mirrored")
                cards = explorer_cards(browser, f"explorer-{language}.png")
                web.check(cards == english_cards, f"the {language} board is not laid out as the English one")
                image = browser.client_image(f"explorer-{language}.png")
                title = image.crop((0, 0, image.width, image.height // 10))
                web.check(sum(1 for p in title.getdata() if sum(p) < 300) > 200, f"the {language} title band holds no text")

        for browser_languages, expected in [("fr-CA,fr", "Jeu"), ("pt-BR,xx", "Game")]:
            with web.Browser(languages=browser_languages) as browser:
                browser.open(server.url())
                titles = page_state(browser)["titles"]
                web.check(titles[0] == expected, f"with the browser's languages {browser_languages} the menu bar reads {titles}")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
