#!/usr/bin/python3
"""zarnelo.command, zarnelo-command's numbers for a page that embeds the game: a command the
game takes is answered true and done (9004 deals); a number that is no command is a
RangeError; of a burst of 150 commands the game takes the 100 the command channel lets
through. A page that frames the game sends the same by postMessage and hears the answer;
a message from anywhere else is ignored."""

import os
import tempfile
import time

import web_session as web

# A teacher's page on another site (another port: another origin) that frames the game.
FRAMING_PAGE = """<!DOCTYPE html><iframe id="game" src="{url}" width="800" height="600"></iframe>
<script>
window.answers = [];
addEventListener('message', (e) => window.answers.push(e.data));
</script>"""


def main():
    web.start("web.test_web_command")
    server = web.SiteServer()
    try:
        with web.Browser() as browser:
            browser.store_settings(server, ["sound_on binary 00000000", "matching_mode dword 9011", "num_cards dword 8",
                                            "study_time_mode dword 9065"])
            browser.open(server.url())
            web.check(browser.script("return zarnelo.command(9004)") is True, "zarnelo.command(9004) was not taken")
            browser.wait_for_cards("up", 8, "command-new.png")
            for bad in ("70000", "-1", "1.5", "'9004'"):
                error = browser.script(f"try {{ zarnelo.command({bad}); return null; }} catch (e) {{ return e.name; }}")
                web.check(error == "RangeError", f"zarnelo.command({bad}) gave {error}, not a RangeError")
            time.sleep(1.1)   # the New above is out of the last second's count
            taken = browser.script("let n = 0; for (let i = 0; i < 150; ++i) if (zarnelo.command(9065)) ++n; return n")
            web.check(taken == 100, f"of 150 commands at once the game took {taken}, not 100")

            web.log("from a page that frames the game")
            teacher = tempfile.mkdtemp(prefix="zarnelo-teacher-")
            with open(os.path.join(teacher, "index.html"), "w") as page:
                page.write(FRAMING_PAGE.format(url=server.url()))
            teacher_server = web.SiteServer(site=teacher)
            browser.driver.get(teacher_server.url())
            browser.driver.switch_to.frame("game")
            browser.wait_until_running()
            browser.driver.switch_to.default_content()
            browser.script("document.getElementById('game').contentWindow.postMessage({zarnelo: 'command', id: 9003}, '*')")
            answers = browser.wait(lambda: browser.script("return window.answers") or None, 10, "the framed game never answered")
            web.check(answers == [{"zarnelo": "answer", "id": 9003, "taken": True}], f"the framed game answered {answers}")
            browser.driver.switch_to.frame("game")
            browser.wait_for_cards("up", 28, "framed-explorer.png")
            # The game's own page is not the one that frames it: its messages count for nothing.
            browser.script("window.postMessage({zarnelo: 'command', id: 9024}, '*')")
            time.sleep(1)
            web.check(len([1 for _, state in browser.cards("framed-after-own.png") if state == "up"]) == 28,
                      "a message from the game's own page ended the game")
            teacher_server.stop()
            web.shutil.rmtree(teacher, ignore_errors=True)
    finally:
        server.stop()


if __name__ == "__main__":
    main()
