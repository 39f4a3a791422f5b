#!/usr/bin/python3
"""The learner's progress in the browser. A game with one mismatch made on purpose (a card of
the first pair, then one of the second), then Game > My Letters... draws its picture into
the box: the two letters confused shaded "to practise", the two found at once "learning",
the 24 others "not played yet", read from the screen, and the pair confused in a line that
runs left to right as in English on the desktop. Esc at "Forget my progress..." keeps
the record. A reload keeps it (the page's local storage, in the progress file's own text);
Practise these deals the two letters missed and two never played, not the two known. The
browser restarted at a device pixel ratio of 2 shows the same picture at twice the pixels;
Forget my progress... with Yes empties it, at once and for the next visit. With the site's
storage full, Game > Exit says the record could not be saved, and nothing is stored."""

import time

import web_session as web

SETTINGS = ["sound_on binary 00000000", "matching_mode dword 9011", "num_cards dword 8",
            "letter_form_mode dword 9033", "memory_mode dword 9040", "study_time_mode dword 9060"]
STORED = "zarnelo/data/progress"
# The picture's shades, as it fills a letter's cell.
NOT_PLAYED, TO_PRACTISE, LEARNING, KNOWN = (228, 228, 228), (244, 170, 160), (250, 222, 140), (160, 214, 160)
CMD_MY_LETTERS = 9026


def top_box(browser):
    """The top box's title, role and whether it is inert, or None when no box is open."""
    return browser.script("const boxes = [...document.querySelectorAll('#boxes .box')];"
                          "const b = boxes[boxes.length - 1];"
                          "return b ? [b.querySelector('.caption').textContent, b.getAttribute('role'), b.inert] : null")


def accessible(browser):
    """What a screen reader finds of the boxes: (role, name) of each box, picture and button shown to it."""
    nodes = browser.cdp("Accessibility.getFullAXTree")["nodes"]
    role = lambda n: n.get("role", {}).get("value")
    name = lambda n: n.get("name", {}).get("value", "")
    wanted = ("dialog", "alertdialog", "image", "img", "button")
    return [(role(n), name(n)) for n in nodes if not n.get("ignored") and role(n) in wanted]


def press(browser, label):
    """Clicks the top box's button whose text is label, as the mouse does."""
    where = browser.script("const boxes = [...document.querySelectorAll('#boxes .box')];"
                           "const b = boxes[boxes.length - 1];"
                           "const button = b && [...b.querySelectorAll('.button')].find((e) => e.textContent === arguments[0]);"
                           "if (!button) return null;"
                           "const r = button.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]", label)
    web.check(where is not None, f"the top box has no button \"{label}\"")
    browser.click_page(*where)


def open_my_letters(browser, name, by_menu=True):
    """Opens Game > My Letters... and returns the picture's screenshot once it is drawn, and
    how long that took (from the command sent, when by_menu is False)."""
    before = browser.script("return ZarneloPage.boxStats.picturesPut")
    started = browser.script("return performance.now()")
    if by_menu:
        browser.keys("alt+g", "m")
    else:
        web.check(browser.script("return zarnelo.command(arguments[0])", CMD_MY_LETTERS), "the page refused My Letters' command")
    browser.wait(lambda: browser.script("return ZarneloPage.boxStats.picturesPut") > before, 10,
                 "the My Letters box never drew its picture")
    opened = browser.script("return ZarneloPage.boxStats.pictureAt") - started
    web.check(top_box(browser) == ["My Letters", "dialog", False], f"the top box is {top_box(browser)}, not My Letters")
    return picture(browser, name), opened


def picture(browser, name):
    """The picture's canvas as the screen shows it, in device pixels; its canvas holds device pixels."""
    left, top, width, height, pixels = browser.script(
        "const c = document.querySelector('#boxes .box:last-child canvas.picture');"
        "const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height, [c.width, c.height]]")
    s = browser.scale
    web.check(pixels == [round(width * s), round(height * s)],
              f"the picture's canvas holds {pixels} pixels for {width} x {height} CSS pixels at a ratio of {s}")
    image = browser.screenshot().crop((round(left * s), round(top * s), round((left + width) * s), round((top + height) * s)))
    image.save(web.artefact(name))
    return image


def cell_shades(browser, image):
    """The shade of each letter cell of the picture, in reading order (top row first, from the right)."""
    cells = []
    for shade in (NOT_PLAYED, TO_PRACTISE, LEARNING, KNOWN):
        for box in browser.read(lambda i: web.board_reader.regions(i, shade), image):
            left, top, right, bottom, _ = box
            if abs((right - left) - (bottom - top)) <= 3 * browser.scale:   # a cell is square, a legend's chip wide
                cells.append((box, shade))
    widest = max((box[2] - box[0] for box, _ in cells), default=0)
    cells = [(box, shade) for box, shade in cells if box[2] - box[0] >= widest * 3 // 5]   # not a letter's inside
    cells.sort(key=lambda c: (c[0][1] // (10 * browser.scale), -c[0][0]))
    return [shade for _, shade in cells]


def expect_shades(browser, image, wanted, name):
    shades = cell_shades(browser, image)
    counts = {shade: shades.count(shade) for shade in (NOT_PLAYED, TO_PRACTISE, LEARNING, KNOWN)}
    web.log(f"{name}: letter cells {len(shades)}, by shade {counts}")
    web.check(len(shades) == 28, f"the picture shows {len(shades)} letter cells, not 28 (see {web.artefact(name)})")
    web.check(counts == wanted, f"the picture's cells by shade are {counts}, not {wanted} (see {web.artefact(name)})")
    return shades


def stored(browser):
    return browser.script("return localStorage.getItem(arguments[0])", STORED)


def faces(browser, image):
    """Each face-up card of a screenshot of the client: its centre and its picture."""
    return [(web.centre(box), web.board_reader.picture_of(image, box))
            for box, state in browser.read(web.board_reader.cards, image) if state == "up"]


def letter_of(pictures, picture):
    """Which of pictures (a letter's picture each, on a card of the same size) picture shows:
    the same letter draws the same strokes, while letters a dot apart differ by a hundred
    pixels and more."""
    scored = sorted((web.board_reader.difference(p, picture), i) for i, p in enumerate(pictures))
    best, index = scored[0]
    size = len(picture) * len(picture[0])
    return index if best * 1000 < size else None


def play_with_a_mismatch(browser):
    """Plays a game whose first try takes a card of the second pair for the first's; returns
    the pictures of its four letters: the one meant, the one taken, the other two."""
    browser.keys("F2")
    browser.wait_for_cards("up", 8, "first-study.png")
    image = browser.client_image("first-study.png")
    pairs = web.board_reader.pairs(image)
    web.check(len(pairs) == 4, f"found {len(pairs)} pairs on the board, not 4")
    pictures = dict(faces(browser, image))
    letters = [pictures[first] for first, _ in pairs]
    browser.wait_for_cards("down", 8, "first-matching.png")
    browser.wait_for_text("Match the cards!", "first-matching.png")
    browser.click(*pairs[0][0])
    time.sleep(0.3)
    browser.click(*pairs[1][0])
    time.sleep(1)
    browser.wait_for_cards("down", 8, "after-mismatch.png")
    for first, second in pairs:
        browser.click(*first)
        time.sleep(0.3)
        browser.click(*second)
        time.sleep(1)
    browser.wait_for_text("Score: 4/5", "first-end.png")
    return letters


def full_storage(server):
    """With the site's storage full, the record cannot be saved: the game says so, and it is
    not taken for saved."""
    with web.Browser() as browser:
        browser.store_settings(server, SETTINGS)
        browser.script("const block = 'x'.repeat(1 << 20);"
                       "for (let i = 0; ; ++i) { try { localStorage.setItem('filler/' + i, block); } catch (e) { break; } }"
                       "for (let i = 0; ; ++i) { try { localStorage.setItem('filler/small/' + i, 'x'.repeat(1024)); }"
                       " catch (e) { break; } }")
        browser.open(server.url())
        browser.keys("F2")
        browser.wait_for_cards("up", 8, "full-study.png")
        pairs = web.board_reader.pairs(browser.client_image("full-study.png"))
        browser.wait_for_cards("down", 8, "full-matching.png")
        browser.click(*pairs[0][0])
        time.sleep(0.3)
        browser.click(*pairs[1][0])
        time.sleep(1)
        browser.keys("alt+g", "x")
        browser.wait(lambda: browser.script("return !document.getElementById('ended').hidden"), 10,
                     "after Game > Exit the page does not say the game has closed")
        said = [line for line in browser.logs() if "cannot save the learner's progress" in line]
        web.log(f"with the storage full the game says: {said[:1]}")
        # The line goes to standard error, and the program's trace has it too.
        web.check(said and all(STORED in line for line in said), f"with the storage full the game said {browser.logs()}")
        web.check(stored(browser) is None, "with the storage full a progress was stored after all")


def main():
    web.start("web.test_web_progress")
    server = web.SiteServer()
    profile = web.tempfile.mkdtemp(prefix="zarnelo-chromium-")
    missed_and_found = {NOT_PLAYED: 24, TO_PRACTISE: 2, LEARNING: 2, KNOWN: 0}
    try:
        with web.Browser(profile=profile) as browser:
            browser.store_settings(server, SETTINGS)
            browser.open(server.url())
            letters = play_with_a_mismatch(browser)

            image, _ = open_my_letters(browser, "my-letters.png")
            shades = expect_shades(browser, image, missed_and_found, "my-letters.png")
            # "ت ↔ ث, 1 time" runs left to right in English, as on the desktop: "time" ends the line.
            confused = browser.text(image.crop((0, image.height * 3 // 4, image.width, image.height)))
            web.log(f"the confusions read: {confused}")
            after = confused.split("confused:")[-1].strip()
            web.check(after.endswith("time") and not after.startswith("time"),
                      f"the pair confused does not read left to right, \"... 1 time\": \"{confused}\"")

            seen = accessible(browser)
            web.log(f"a screen reader finds {seen}")
            web.check(("dialog", "My Letters") in seen and any(r in ("image", "img") and n == "My Letters" for r, n in seen)
                      and {("button", b) for b in ("Practise these", "Forget my progress...", "OK")} <= set(seen),
                      f"a screen reader finds {seen}, not the box, its picture and its three buttons")

            web.log("Esc at the question answers No: the record stays")
            press(browser, "Forget my progress...")
            browser.wait(lambda: top_box(browser) and top_box(browser)[1] == "alertdialog", 5, "Forget my progress... asked nothing")
            web.check(top_box(browser)[0] == "Forget my progress", f"the question's title is {top_box(browser)[0]}")
            seen = accessible(browser)
            web.log(f"over it, a screen reader finds {seen}")
            web.check(seen[:1] == [("alertdialog", "Forget my progress")] and ("button", "Practise these") not in seen
                      and {("button", "Yes"), ("button", "No")} <= set(seen),
                      f"with the question open a screen reader finds {seen}, not the question alone")
            browser.keys("Escape")
            browser.wait(lambda: top_box(browser) == ["My Letters", "dialog", False], 5, "after Esc the My Letters box is not back on top")
            web.check(cell_shades(browser, picture(browser, "after-no.png")) == shades, "after No the picture changed")
            press(browser, "OK")
            browser.wait(lambda: top_box(browser) is None, 5, "OK did not close the My Letters box")

            web.log("a reload keeps the record, in the page's storage")
            browser.driver.refresh()
            browser.wait_until_running()
            text = stored(browser) or ""
            web.log(f"the stored progress: {len(text.encode())} bytes")
            web.check("\nzarnelo-progress 1\n" in text and "\ngames 1\n" in text and text.count("\nletter ") == 4,
                      f"{STORED} does not hold one game of four letters:\n{text}")
            image, opened = open_my_letters(browser, "after-reload.png", by_menu=False)
            web.log(f"the box showed its picture {opened:.1f} ms after its command")
            web.check(cell_shades(browser, image) == shades, "after a reload the picture is not the same")

            web.log("Practise these deals the two letters missed and two never played")
            press(browser, "Practise these")
            browser.wait(lambda: top_box(browser) is None, 5, "Practise these did not close the box")
            browser.wait_for_cards("up", 8, "practice-study.png")
            dealt = {letter_of(letters, p) for _, p in faces(browser, browser.client_image("practice-study.png"))}
            web.log(f"the practice deal shows the first game's letters {sorted(i for i in dealt if i is not None)}")
            web.check({0, 1} <= dealt and 2 not in dealt and 3 not in dealt,
                      f"the practice deal holds the first game's letters {dealt}, not the two missed (0, 1) without the others")
            browser.wait_for_cards("down", 8, "practice-matching.png")

        web.log("the browser restarted at a device pixel ratio of 2")
        with web.Browser(profile=profile, scale=2) as browser:
            browser.open(server.url())
            image, _ = open_my_letters(browser, "ratio-2.png")
            expect_shades(browser, image, missed_and_found, "ratio-2.png")

            web.log("Forget my progress... with Yes empties the record")
            press(browser, "Forget my progress...")
            browser.wait(lambda: top_box(browser) and top_box(browser)[1] == "alertdialog", 5, "Forget my progress... asked nothing")
            drawn = browser.script("return ZarneloPage.boxStats.picturesPut")
            press(browser, "Yes")
            browser.wait(lambda: top_box(browser) == ["My Letters", "dialog", False], 5, "after Yes the My Letters box is not back on top")
            browser.wait(lambda: browser.script("return ZarneloPage.boxStats.picturesPut") > drawn, 5,
                         "after Yes the picture was not drawn again")
            expect_shades(browser, picture(browser, "forgotten.png"), {NOT_PLAYED: 28, TO_PRACTISE: 0, LEARNING: 0, KNOWN: 0},
                          "forgotten.png")
            browser.keys("Escape")
            browser.wait(lambda: top_box(browser) is None, 5, "Esc did not close the My Letters box")
            browser.driver.refresh()
            browser.wait_until_running()
            text = stored(browser) or ""
            web.check("\nzarnelo-progress 1\n" in text and "\nletter " not in text,
                      f"after Forget and a reload {STORED} still holds letters:\n{text}")
            image, _ = open_my_letters(browser, "forgotten-reload.png")
            expect_shades(browser, image, {NOT_PLAYED: 28, TO_PRACTISE: 0, LEARNING: 0, KNOWN: 0}, "forgotten-reload.png")
        full_storage(server)
    finally:
        server.stop()
        web.shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
