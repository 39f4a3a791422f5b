#!/usr/bin/python3
"""The page's settings and its life offline. A menu change survives a reload, a closed tab
(the page is left without the game's Exit), the browser's restart and Game > Exit, after
which the page starts the game again; the settings are kept in the desktop's text format. After one visit the site works with its server stopped: the
page reloads, deals and draws its letters, in another language too. The site is installable
(Chromium finds no fault with its manifest), and nothing on it is fetched from elsewhere."""

import time

import web_session as web


def checked(browser, label):
    return browser.script("const i = [...document.querySelectorAll('#menubar [data-item]')]"
                          ".find((e) => e.querySelector('.label').textContent === arguments[0]);"
                          "return i ? i.getAttribute('aria-checked') : null", label)


def settings_survive(server):
    profile = web.tempfile.mkdtemp(prefix="zarnelo-chromium-")
    browser = web.Browser(profile=profile)
    try:
        browser.open(server.url())
        web.check(checked(browser, "Very Few Cards") == "true", "a new page does not start with 8 cards")
        browser.keys("alt+n", "y")
        browser.wait(lambda: checked(browser, "Many Cards") == "true", 5, "Alt+N Y did not choose Many Cards")
        web.log("a reload keeps the menu's choice")
        browser.driver.refresh()
        browser.wait_until_running()
        web.check(checked(browser, "Many Cards") == "true", "after a reload the menu no longer checks Many Cards")
        stored = browser.stored_settings()
        web.check("num_cards dword 28\n" in stored, f"the stored settings are not the desktop's text with 28 cards:\n{stored}")

        web.log("a closed tab keeps it: the page is left, never exited")
        browser.keys("alt+m", "s")
        browser.wait(lambda: checked(browser, "Sound to Sound") == "true", 5, "Alt+M S did not choose Sound to Sound")
        old = browser.driver.current_window_handle
        browser.driver.switch_to.new_window("tab")
        fresh = browser.driver.current_window_handle
        browser.driver.switch_to.window(old)
        browser.driver.close()
        browser.driver.switch_to.window(fresh)
        browser.open(server.url())
        web.check(checked(browser, "Sound to Sound") == "true", "after the tab was closed Sound to Sound is not checked")
    finally:
        browser.quit()
    web.log("and so does the browser's restart")
    with web.Browser(profile=profile) as again:
        again.open(server.url())
        web.check(checked(again, "Sound to Sound") == "true" and checked(again, "Many Cards") == "true",
                  "after the browser's restart the choices are gone")
        web.log("Game > Exit keeps them too, and the page offers to start again")
        again.keys("alt+l", "i")
        again.wait(lambda: checked(again, "Initial") == "true", 5, "Alt+L I did not choose Initial")
        again.keys("alt+g", "x")
        again.wait(lambda: again.script("return !document.getElementById('ended').hidden"), 10,
                   "after Game > Exit the page does not say the game has closed")
        web.check("letter_form_mode dword 9030\n" in again.stored_settings(), "Game > Exit did not keep the settings")
        again.driver.find_element("css selector", "#ended a").click()
        again.wait_until_running()
        web.check(checked(again, "Initial") == "true", "the game started again does not check Initial")
    web.shutil.rmtree(profile, ignore_errors=True)


def works_offline():
    server = web.SiteServer()
    port = server.port
    with web.Browser(performance_log=True) as browser:
        browser.open(server.url())
        site_files = browser.script("return fetch('sw.js').then((r) => r.text())")
        listed = site_files.split("const FILES = [", 1)[1].split("];", 1)[0].count("'") // 2
        web.log(f"the service worker keeps {listed} files")
        browser.wait(lambda: browser.script("return navigator.serviceWorker.controller !== null"), 20,
                     "no service worker took the page")
        cached = browser.wait(lambda: browser.script(
            "return caches.keys().then((names) => names.length === 1 ? caches.open(names[0]).then((c) => c.keys())"
            ".then((k) => k.length) : 0)") == listed or None, 20, "the service worker never kept the whole site")
        web.check(cached, "the site is not kept whole")

        manifest = browser.cdp("Page.getAppManifest")
        web.check(not manifest.get("errors"), f"the manifest has errors: {manifest.get('errors')}")
        installability = browser.cdp("Page.getInstallabilityErrors").get("installabilityErrors", [])
        web.check(installability == [], f"Chromium would not install the site: {installability}")

        # The browser's own pages (chrome://) are no network's.
        elsewhere = [url for url in browser.requested_urls()
                     if url.startswith(("http:", "https:", "ws:", "wss:")) and not url.startswith(server.url())]
        web.check(elsewhere == [], f"the page fetched from outside the site: {elsewhere}")

        web.log("the server stopped, the page reloaded")
        server.stop()
        browser.driver.refresh()
        browser.wait_until_running()
        browser.keys("F2")
        browser.wait_for_cards("up", 8, "offline-deal.png")
        image = browser.client_image("offline-deal.png")
        faces = [box for box, state in web.board_reader.cards(image) if state == "up"]
        strokes = [sum(1 for row in web.board_reader.picture_of(image, box) for dark in row if dark) for box in faces]
        web.check(min(strokes) > 50, f"offline, a card shows no letter: dark pixels per face {strokes}")

        web.log("offline in French, asked for in the address")
        browser.driver.get(f"http://127.0.0.1:{port}/?lang=fr")
        browser.wait_until_running()
        titles = browser.script("return [...document.querySelectorAll('#menubar .title')].map((t) => t.textContent)")
        web.check("Jeu" in titles, f"offline with ?lang=fr the menu bar reads {titles}")


def main():
    web.start("web.test_web_settings_offline")
    server = web.SiteServer()
    try:
        settings_survive(server)
    finally:
        server.stop()
    works_offline()


if __name__ == "__main__":
    main()
