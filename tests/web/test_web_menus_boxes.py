#!/usr/bin/python3
"""The menus and the boxes of the page, as a person uses them: by mouse, by touch, by pen and
by keyboard. The menu bar and its menus are HTML with their ARIA roles; a greyed item does
nothing; a chosen item moves its menu's check mark. About and Contact open as modal dialogs
over the window, captioned as on the desktop, and close by their button, by Enter and by
Esc, leaving the board as it was. While a menu is open the game waits, as on the desktop: a
study time runs on only once it has closed. Keyboard play turns a card up."""

import time

import web_session as web

BOX_CAPTION = (0x00, 0x78, 0xD7)   # the caption bar's highlight colour (zarnelo.css)


def title_point(browser, name):
    """The centre of the menu bar title whose text is name, in page coordinates."""
    box = browser.script("const t = [...document.querySelectorAll('#menubar .title')]"
                         ".find((e) => e.textContent === arguments[0]);"
                         "if (!t) return null; const b = t.getBoundingClientRect(); return [b.x + b.width / 2, b.y + b.height / 2]",
                         name)
    web.check(box is not None, f"no menu title \"{name}\"")
    return box


def item_point(browser, name):
    box = browser.script("const i = [...document.querySelectorAll('#menubar [data-item]')]"
                         ".find((e) => e.querySelector('.label').textContent === arguments[0] && !e.closest('[hidden]'));"
                         "if (!i) return null; const b = i.getBoundingClientRect(); return [b.x + b.width / 2, b.y + b.height / 2]",
                         name)
    web.check(box is not None, f"no item \"{name}\" shows")
    return box


def item_state(browser, name):
    return browser.script("const i = [...document.querySelectorAll('#menubar [data-item]')]"
                          ".find((e) => e.querySelector('.label').textContent === arguments[0]);"
                          "return [i.getAttribute('role'), i.getAttribute('aria-checked'), i.getAttribute('aria-disabled')]",
                          name)


def open_box(browser):
    """The open box's role, caption and whether it is modal, or None."""
    return browser.script("const b = document.querySelector('#boxes .box');"
                          "return b && !document.getElementById('boxes').hidden ? [b.getAttribute('role'), "
                          "document.getElementById('box-title').textContent, b.getAttribute('aria-modal')] : null")


def wait_for_box(browser, caption, name):
    box = browser.wait(lambda: open_box(browser), 10, f"no box opened for \"{caption}\"")
    web.check(box == ["dialog", caption, "true"], f"the box is {box}, not a modal dialog captioned \"{caption}\"")
    shot = browser.screenshot(name)
    captions = sum(1 for pixel in shot.getdata() if pixel == BOX_CAPTION)
    web.check(captions > 1000, f"the box \"{caption}\" does not show on the screen ({name})")


def wait_for_no_box(browser, how):
    browser.wait(lambda: open_box(browser) is None, 10, f"{how} did not close the box")


def ok_point(browser):
    box = browser.script("const b = document.querySelector('#boxes .button').getBoundingClientRect();"
                         "return [b.x + b.width / 2, b.y + b.height / 2]")
    return box


def main():
    web.start("web.test_web_menus_boxes")
    server = web.SiteServer()
    try:
        with web.Browser() as browser:
            browser.store_settings(server, ["sound_on binary 00000000", "matching_mode dword 9011", "num_cards dword 8",
                                            "letter_form_mode dword 9033", "study_time_mode dword 9060"])
            browser.open(server.url())
            roles = browser.script("return [document.getElementById('menubar').getAttribute('role'), "
                                   "[...document.querySelectorAll('#menubar .popup')].map((p) => p.getAttribute('role'))]")
            web.check(roles[0] == "menubar" and set(roles[1]) == {"menu"}, f"the menus' roles are {roles}")
            before = browser.client_image("before.png")

            web.log("mouse: About > About Zarnelo..., closed by its OK button")
            browser.click_page(*title_point(browser, "About"))
            web.check(browser.script("return ZarneloPage.menuOpen()"), "a click on About opened no menu")
            browser.click_page(*item_point(browser, "About Zarnelo..."))
            wait_for_box(browser, "About Zarnelo", "about-mouse.png")
            browser.click_page(*ok_point(browser))
            wait_for_no_box(browser, "OK, clicked,")
            web.check(browser.client_image("after-about.png").tobytes() == before.tobytes(),
                      "the window does not show what it showed before the box (after-about.png)")

            web.log("touch: About > Contact the Software Developer..., closed by a tap on OK")
            browser.tap_page(*title_point(browser, "About"))
            browser.tap_page(*item_point(browser, "Contact the Software Developer..."))
            wait_for_box(browser, "Contact the Developer", "contact-touch.png")
            browser.tap_page(*ok_point(browser))
            wait_for_no_box(browser, "a tap on OK")

            web.log("keyboard: Alt+A, the arrows and Enter; Enter and Esc close")
            browser.keys("alt+a", "Enter")
            wait_for_box(browser, "About Zarnelo", "about-keyboard.png")
            browser.keys("Enter")
            wait_for_no_box(browser, "Enter")
            browser.keys("F10", "ArrowLeft", "ArrowDown", "ArrowDown", "Enter")
            wait_for_box(browser, "Contact the Developer", "contact-keyboard.png")
            browser.keys("Escape")
            wait_for_no_box(browser, "Esc")

            web.log("a greyed item does nothing; a chosen one moves its menu's check mark (pen)")
            web.check(item_state(browser, "End Game")[2] == "true", f"End Game is not greyed before a game: {item_state(browser, 'End Game')}")
            browser.click_page(*title_point(browser, "Game"))
            browser.click_page(*item_point(browser, "End Game"))
            web.check(browser.script("return ZarneloPage.menuOpen()"), "a click on the greyed End Game closed its menu")
            browser.keys("Escape", "Escape")
            web.check(item_state(browser, "Isolated")[:2] == ["menuitemcheckbox", "true"],
                      f"Isolated is not the checked letter form: {item_state(browser, 'Isolated')}")
            browser.click_page(*title_point(browser, "Letter Forms"), pointer="pen")
            browser.click_page(*item_point(browser, "Initial"), pointer="pen")
            browser.wait(lambda: item_state(browser, "Initial")[1] == "true", 5, "a pen's choice of Initial checked nothing")
            web.check(item_state(browser, "Isolated")[1] == "false", "Isolated keeps its check mark beside Initial")
            browser.keys("alt+l", "o")
            browser.wait(lambda: item_state(browser, "Isolated")[1] == "true", 5, "Alt+L O did not choose Isolated")

            web.log("an open menu holds the game: the 2 s study time runs on once it has closed")
            browser.keys("F2")
            browser.wait_for_cards("up", 8, "study.png")
            browser.keys("alt+s")
            time.sleep(3.5)
            web.check(sum(1 for _, s in browser.cards("study-menu-open.png") if s == "up") == 8,
                      "the cards turned down while a menu was open (study-menu-open.png)")
            browser.keys("Escape", "Escape")
            browser.wait_for_cards("down", 8, "matching.png")

            web.log("keyboard play: Enter turns the card the keyboard is on")
            browser.keys("Home", "Enter")
            browser.wait_for_cards("up", 1, "keyboard-turned.png", seconds=5)
    finally:
        server.stop()


if __name__ == "__main__":
    main()
