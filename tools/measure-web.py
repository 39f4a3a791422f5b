#!/usr/bin/python3
"""Measures the browser build in headless Chromium (docs/performance.md gives the targets):

  tools/measure-web.py [-n RUNS] [SITE]        SITE defaults to build-web/site

  bytes     what a first visit transfers, from a server that compresses (gzip), the service
            worker's copy of the site included, and the same uncompressed
  paint     page load to the frame that first shows the window's pixels, against a page that
            only shows a canvas of the same size (to the frame after it is filled), the two
            measured turn about, the cache off, each from a server process of its own
            (python3 -m http.server, as the README's trial)
  click     a click on a face-down card to the frame that shows its face: the pointer's
            release to the animation frame after the face was put on the canvas
  refresh   a 56-card letter-form refresh at 784 x 542: the main loop's pass that handles the
            command, from its start to the last pixels put on the canvas
  memory    after a 56-card deal: the program's memory (the wasm heap) and the JavaScript heap
  idle      CPU of the browser's processes over 10 s with the window idle, in % of one core

Sounds go to PULSE_SERVER when set. Figures move by 20 % from one minute to the next on a
shared machine: take the median of several runs.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import web_session as web  # noqa: E402

CANVAS_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>canvas</title>
<style>html, body { margin: 0; background: #c8c8c8; } canvas { display: block; }</style></head>
<body><canvas id="canvas" width="784" height="542"></canvas>
<script>const c = document.getElementById('canvas').getContext('2d');
c.fillStyle = '#c8c8c8'; c.fillRect(0, 0, 784, 542); c.fillStyle = '#000'; c.fillRect(10, 10, 20, 20);
requestAnimationFrame(() => performance.mark('zarnelo-first-paint'));</script>
</body></html>"""

GAME_8 = ["sound_on binary 00000000", "matching_mode dword 9011", "num_cards dword 8",
          "letter_form_mode dword 9033", "memory_mode dword 9040", "study_time_mode dword 9060"]
GAME_56 = ["sound_on binary 00000000", "matching_mode dword 9011", "num_cards dword 56",
           "letter_form_mode dword 9033", "memory_mode dword 9040", "study_time_mode dword 9065"]
LETTER_FORMS = [9031, 9032, 9030, 9033]


def first_visit_bytes():
    server = web.SiteServer(compress=True)
    try:
        with web.Browser() as browser:
            browser.open(server.url())
            listed = browser.script("return fetch('sw.js').then((r) => r.text())").split("const FILES = [", 1)[1].split("];", 1)[0].count("'") // 2
            browser.wait(lambda: browser.script(
                "return caches.keys().then((names) => names.length === 1 ? caches.open(names[0]).then((c) => c.keys())"
                ".then((k) => k.length) : 0)") == listed, 30, "the service worker never kept the site")
            time.sleep(1)
        compressed = server.counter["bytes"]
        requests = len(server.counter["requests"])
    finally:
        server.stop()
    whole = sum(os.path.getsize(os.path.join(root, name)) for root, _, names in os.walk(web.SITE) for name in names)
    return compressed, whole, requests


def first_paint(browser, url):
    browser.cdp("Network.enable")
    browser.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
    browser.driver.get("about:blank")
    browser.driver.get(url)
    return browser.wait(lambda: browser.script(
        "const p = performance.getEntriesByName('zarnelo-first-paint')[0]; return p ? p.startTime : null"),
        20, f"{url} never painted")


def serve(folder):
    """python3 -m http.server on folder, at a free port; the process and its address."""
    import socket
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    server = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", str(port), "--bind", "127.0.0.1", "-d", folder],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    return server, f"http://127.0.0.1:{port}/"


def paints(runs):
    work = tempfile.mkdtemp(prefix="zarnelo-canvas-")
    with open(os.path.join(work, "index.html"), "w") as page:
        page.write(CANVAS_PAGE)
    (game_server, game_url), (canvas_server, canvas_url) = serve(web.SITE), serve(work)
    game, canvas = [], []
    try:
        with web.Browser() as browser:
            browser.size_viewport(menu_height=20)
            for _ in range(runs):
                game.append(first_paint(browser, game_url))
                canvas.append(first_paint(browser, canvas_url))
    finally:
        game_server.kill()
        canvas_server.kill()
        web.shutil.rmtree(work, ignore_errors=True)
    return statistics.median(game), statistics.median(canvas)


HOOKS = """
window.measured = {clicks: [], passes: [], puts: []};
const page = window.ZarneloPage;
const put = page.putPixels, size = page.clientSize;
page.clientSize = function () { window.measured.passes.push(performance.now()); return size.apply(this, arguments); };
page.putPixels = function () {
    const at = performance.now();
    window.measured.puts.push(at);
    if (window.clickAt !== undefined) {
        const clicked = window.clickAt;
        window.clickAt = undefined;
        requestAnimationFrame(() => window.measured.clicks.push({put: at - clicked, frame: performance.now() - clicked}));
    }
    return put.apply(this, arguments);
};
document.getElementById('canvas').addEventListener('pointerup', (e) => { window.clickAt = e.timeStamp; }, true);
"""


def clicks(browser, server):
    browser.store_settings(server, GAME_8)
    browser.open(server.url())
    browser.script(HOOKS)
    browser.keys("F2")
    browser.wait_for_cards("up", 8, "measure-study.png")
    cards = browser.wait_for_cards("down", 8, "measure-matching.png")
    for box, _ in cards[:6:2]:   # the first card of a try each time: no judgement follows
        browser.click(*web.centre(box))
        time.sleep(1)
        browser.keys("Escape")   # End Game, then a new deal for the next click
        browser.keys("F2")
        browser.wait_for_cards("down", 8, "measure-matching.png")
    return browser.script("return window.measured.clicks")


def refresh_and_memory(browser, server):
    browser.store_settings(server, GAME_56)
    browser.open(server.url())
    browser.script(HOOKS)
    browser.keys("F2")
    browser.wait_for_cards("up", 56, "measure-56.png", seconds=30)
    times = []
    for command in LETTER_FORMS:
        browser.script("window.measured.puts = []; window.measured.passes = []")
        browser.script(f"zarnelo.command({command})")
        time.sleep(0.5)
        puts = browser.script("return window.measured.puts")
        passes = browser.script("return window.measured.passes")
        if puts:
            # The pass that put the refresh: from its start to its last put, before the next pass.
            start = max(p for p in passes if p <= puts[0])
            following = [p for p in passes if p > start]
            end = min(following) if following else float("inf")
            times.append(max(p for p in puts if p < end) - start)
    browser.cdp("HeapProfiler.collectGarbage")
    javascript = browser.cdp("Runtime.getHeapUsage")["usedSize"]
    program = browser.script("return ZarneloPage.programMemory()")
    return times, program, javascript


def process_cpu_seconds(profile):
    """CPU time of every process of the browser that uses profile, and of its renderers."""
    total = renderers = 0.0
    tick = os.sysconf("SC_CLK_TCK")
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            command = open(f"/proc/{pid}/cmdline", "rb").read().decode(errors="replace")
            if profile not in command and f"--user-data-dir={profile}" not in command:
                continue
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        seconds = (int(fields[11]) + int(fields[12])) / tick
        total += seconds
        if "--type=renderer" in command:
            renderers += seconds
    return total, renderers


def idle(browser, server, seconds=10):
    browser.open(server.url())
    time.sleep(3)
    before, before_renderer = process_cpu_seconds(browser.profile)
    time.sleep(seconds)
    after, after_renderer = process_cpu_seconds(browser.profile)
    return 100 * (after - before) / seconds, 100 * (after_renderer - before_renderer) / seconds


def main(argv):
    runs = 5
    if len(argv) >= 3 and argv[1] == "-n":
        runs = int(argv[2])
        argv = [argv[0]] + argv[3:]
    if len(argv) > 1:
        web.SITE = os.path.abspath(argv[1])
    web.start("measure-web")
    compressed, whole, requests = first_visit_bytes()
    print(f"bytes:   first visit {compressed / 1e6:.2f} MB compressed ({requests} requests); the site is {whole / 1e6:.2f} MB")
    game, canvas = paints(runs)
    print(f"paint:   first paint {game:.0f} ms, a page of only a canvas {canvas:.0f} ms: {game / canvas:.2f} x (medians of {runs})")
    server = web.SiteServer()
    try:
        with web.Browser() as browser:
            measured = clicks(browser, server)
            frames = [m["frame"] for m in measured]
            puts = [m["put"] for m in measured]
            print(f"click:   to the face put on the canvas {statistics.median(puts):.1f} ms (median), {max(puts):.1f} ms (most); "
                  f"to the frame that shows it {statistics.median(frames):.1f} ms, {max(frames):.1f} ms; of {len(frames)} "
                  f"clicks; the bound is 20 + 16.7 ms")
        with web.Browser() as browser:
            times, program, javascript = refresh_and_memory(browser, server)
            print(f"refresh: 56-card letter-form refresh {statistics.median(times):.1f} ms (median), {max(times):.1f} ms (most)")
            print(f"memory:  after a 56-card deal, the program {program / 2**20:.1f} MiB + JavaScript {javascript / 2**20:.1f} MiB "
                  f"= {(program + javascript) / 2**20:.1f} MiB")
        with web.Browser() as browser:
            everything, renderer = idle(browser, server)
            print(f"idle:    {everything:.2f} % of one core for the whole browser, {renderer:.2f} % for the page's renderer (10 s)")
    finally:
        server.stop()


if __name__ == "__main__":
    main(sys.argv)
