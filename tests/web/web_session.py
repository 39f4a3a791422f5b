"""The browser tests' common steps: the browser build's site served on localhost, headless
Chromium driven through chromium-driver, input as a person gives it (mouse, touch, pen,
keys, through Chromium's own input pipeline), and the canvas read back from the screen with
the desktop tests' board reader.

Each tests/web/test_*.py is one ctest test. It finds the site in ZARNELO_WEB_SITE (default
build-web/site of the source tree) and keeps its screenshots in ZARNELO_ARTEFACTS; without a
site it is skipped (exit 77). The sound the page plays goes to the PulseAudio server of
PULSE_SERVER, the test session's.
"""

import functools
import gzip
import http.server
import io
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image

SOURCE_DIR = os.environ.get("ZARNELO_SOURCE_DIR") or os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SITE = os.environ.get("ZARNELO_WEB_SITE") or os.path.join(SOURCE_DIR, "build-web", "site")
ARTEFACTS = None   # set by start()
SKIPPED = 77
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# The client area of the desktop's default window, which the tests give the page too.
CLIENT_WIDTH, CLIENT_HEIGHT = 784, 542

sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))
import board_reader  # noqa: E402  (the desktop tests' reader of the board)


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr, flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def start(name):
    """The test's beginning: skips without a site or a browser, makes the artefacts folder."""
    global ARTEFACTS
    ARTEFACTS = os.environ.get("ZARNELO_ARTEFACTS") or os.path.join(tempfile.gettempdir(), "zarnelo-web-artefacts", name)
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        print(f"SKIP: no browser build at {SITE}; tools/test.sh makes it (tools/build-web.sh)")
        sys.exit(SKIPPED)
    for program in (CHROMIUM, CHROMEDRIVER):
        check(os.access(program, os.X_OK), f"{program} is missing: run bash tools/install-deps.sh --test")
    shutil.rmtree(ARTEFACTS, ignore_errors=True)
    os.makedirs(ARTEFACTS)


def artefact(name):
    return os.path.join(ARTEFACTS, name)


class _Handler(http.server.SimpleHTTPRequestHandler):
    """A static server that counts what it sends and, when asked, compresses it (gzip)."""

    def __init__(self, *args, site, counter, compress, **kwargs):
        self.counter = counter
        self.compress = compress
        super().__init__(*args, directory=site, **kwargs)

    def log_message(self, *args):
        pass

    def send_head(self):
        self.counter["requests"].append(self.path)
        if not self.compress or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        with open(path, "rb") as source:
            body = gzip.compress(source.read(), compresslevel=9)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(os.path.getmtime(path))))
        self.end_headers()
        return io.BytesIO(body)

    def copyfile(self, source, destination):
        data = source.read()
        self.counter["bytes"] += len(data)
        destination.write(data)


class SiteServer:
    """The site on 127.0.0.1 at a free port (or the port given), in a thread of this process."""

    def __init__(self, site=SITE, port=0, compress=False):
        self.counter = {"bytes": 0, "requests": []}
        handler = functools.partial(_Handler, site=site, counter=self.counter, compress=compress)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path}"

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()


# Keys by their KeyboardEvent names: code and Windows virtual-key code, as Chromium wants them.
_KEYS = {
    "F2": ("F2", 113), "F10": ("F10", 121), "Escape": ("Escape", 27), "Enter": ("Enter", 13), "Tab": ("Tab", 9),
    "ArrowLeft": ("ArrowLeft", 37), "ArrowUp": ("ArrowUp", 38), "ArrowRight": ("ArrowRight", 39),
    "ArrowDown": ("ArrowDown", 40), "Home": ("Home", 36), "End": ("End", 35), " ": ("Space", 32),
}
_MODIFIERS = {"alt": 1, "ctrl": 2, "meta": 4, "shift": 8}


class Browser:
    """Headless Chromium on a page of the site, its viewport set so that the client area is
    width x height CSS pixels below the menu bar, at the device pixel ratio given."""

    def __init__(self, profile=None, languages="en-US", scale=1, performance_log=False):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.profile = profile or tempfile.mkdtemp(prefix="zarnelo-chromium-")
        self.own_profile = profile is None
        self.scale = scale
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        arguments = ["--headless=new", f"--user-data-dir={self.profile}", f"--lang={languages.split(',')[0]}",
                     f"--force-device-scale-factor={scale}", "--force-color-profile=srgb", "--no-first-run",
                     "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-features=Translate,MediaRouter,OptimizationHints",
                     "--window-size=1280,1024",
                     "--disable-dev-shm-usage"]   # a container's /dev/shm is often too small for it
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")   # Chromium refuses to run as root with its sandbox
        for argument in arguments:
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": languages})
        logs = {"browser": "ALL"}
        if performance_log:
            logs["performance"] = "ALL"   # the network's requests, for requested_urls
        options.set_capability("goog:loggingPrefs", logs)
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.console = []

    def quit(self):
        try:
            self.driver.quit()
        finally:
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.quit()

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def script(self, source, *arguments):
        return self.driver.execute_script(source, *arguments)

    def size_viewport(self, width=CLIENT_WIDTH, height=CLIENT_HEIGHT, menu_height=None):
        """Makes the viewport hold a client area of width x height CSS pixels below the menu bar."""
        if menu_height is None:
            menu_height = self.script("return document.getElementById('menubar').getBoundingClientRect().height") or 0
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height + round(menu_height), "deviceScaleFactor": self.scale, "mobile": False})

    def open(self, url, width=CLIENT_WIDTH, height=CLIENT_HEIGHT):
        """Loads the page with a client area of the given size, and waits until it shows the window."""
        self.size_viewport(width, height, menu_height=0)
        self.driver.get(url)
        self.wait_until_running()
        self.size_viewport(width, height)
        self.wait(lambda: self.client_size() == (width * self.scale, height * self.scale), 10,
                  f"the client area never became {width} x {height}")

    def wait_until_running(self, seconds=20):
        self.wait(lambda: self.script("const bar = document.getElementById('menubar');"
                                      "return !!bar && !!bar.firstChild && !document.getElementById('window').hidden"),
                  seconds, "the page never showed the window with its menu bar")

    def client_size(self):
        size = self.script("const c = document.getElementById('canvas'); return [c.width, c.height]")
        return tuple(size)

    def requested_urls(self):
        """Every address the page has asked the network for since the last call (performance_log)."""
        import json
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def logs(self):
        self.console += [entry["message"] for entry in self.driver.get_log("browser")]
        return self.console

    def wait(self, predicate, seconds, message):
        """Waits until predicate answers something other than None or False, and returns it."""
        end = time.monotonic() + seconds
        while True:
            value = predicate()
            if value is not None and value is not False:
                return value
            if time.monotonic() > end:
                fail(message)
            time.sleep(0.1)

    # --- reading the screen -------------------------------------------------------------

    def client_box(self):
        """The canvas's place on the page in CSS pixels: left, top, width, height."""
        return self.script("const b = document.getElementById('canvas').getBoundingClientRect();"
                           "return [b.left, b.top, b.width, b.height]")

    def screenshot(self, name=None):
        """The page as the compositor shows it, in device pixels."""
        import base64
        shot = self.cdp("Page.captureScreenshot", {"format": "png"})
        image = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
        if name:
            image.save(artefact(name))
        return image

    def client_image(self, name=None):
        """The client area as shown on the screen, in device pixels."""
        left, top, width, height = self.client_box()
        image = self.screenshot()
        s = self.scale
        client = image.crop((round(left * s), round(top * s), round((left + width) * s), round((top + height) * s)))
        if name:
            client.save(artefact(name))
        return client

    def read(self, reading, image):
        """board_reader's reading of a screenshot of this page: at a device pixel ratio above 1
        its least area grows with the pixels, so that the inside of a large letter is no card."""
        least = board_reader.MIN_AREA
        board_reader.MIN_AREA = least * self.scale * self.scale
        try:
            return reading(image)
        finally:
            board_reader.MIN_AREA = least

    def cards(self, name=None):
        return self.read(board_reader.cards, self.client_image(name))

    def pairs(self, name):
        """The face-up cards of the screenshot kept as name, paired by their pictures."""
        return self.read(board_reader.pairs, board_reader.load(artefact(name)))

    def wait_for_cards(self, state, count, name, seconds=15):
        def shown():
            found = self.cards(name)
            return found if sum(1 for _, s in found if s == state) == count else None
        return self.wait(shown, seconds, f"the client never showed {count} cards {state} (see {artefact(name)})")

    def text(self, image, languages="eng"):
        """The text in a picture, read by OCR on one line."""
        work = tempfile.mkdtemp(prefix="zarnelo-ocr-")
        try:
            path = os.path.join(work, "ocr.png")
            image.convert("L").resize((image.width * 2, image.height * 2)).save(path)
            result = subprocess.run(["tesseract", path, "-", "-l", languages], capture_output=True, text=True)
            return " ".join(result.stdout.split())
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def bottom_name(self, image):
        """The name in the black box of the bottom band, read by OCR; "" when no box shows."""
        from PIL import ImageOps
        bottom = image.height - 1
        columns = [x for x in range(image.width) if image.getpixel((x, bottom)) == (0, 0, 0)]
        if not columns:
            return ""
        top = bottom
        while top > 0 and image.getpixel((columns[0], top - 1)) == (0, 0, 0):
            top -= 1
        box = ImageOps.expand(ImageOps.invert(image.crop((columns[0], top, columns[-1] + 1, image.height)).convert("L")),
                              border=30, fill=255)
        work = tempfile.mkdtemp(prefix="zarnelo-ocr-")
        try:
            path = os.path.join(work, "name.png")
            box.save(path)
            result = subprocess.run(["tesseract", path, "-", "--psm", "7"], capture_output=True, text=True)
            return "".join(result.stdout.split())
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def wait_for_text(self, wanted, name, seconds=15):
        read = [""]

        def shows():
            read[0] = self.text(self.client_image(name))
            return wanted in read[0]
        self.wait(lambda: shows(), seconds, f"the client never showed \"{wanted}\"; it read \"{read[0]}\" (see {artefact(name)})")
        return read[0]

    # --- input as a person gives it ----------------------------------------------------

    def page_point(self, x, y):
        """A client point in device pixels as a page point in CSS pixels."""
        left, top, _, _ = self.client_box()
        return left + x / self.scale, top + y / self.scale

    def click_page(self, x, y, pointer="mouse"):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                  "buttons": 1 if kind == "mousePressed" else 0,
                                                  "clickCount": 1, "pointerType": pointer})

    def click(self, x, y, pointer="mouse"):
        """A click (mouse, or a pen's tap) at client point x, y (device pixels)."""
        self.click_page(*self.page_point(x, y), pointer=pointer)

    def tap_page(self, x, y):
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap(self, x, y):
        """A finger's tap at client point x, y (device pixels)."""
        self.tap_page(*self.page_point(x, y))

    def key(self, name, *modifiers):
        """Presses and releases a key by its KeyboardEvent name ("F2", "Escape", "g" ...)."""
        bits = sum(_MODIFIERS[m] for m in modifiers)
        if name in _KEYS:
            code, virtual = _KEYS[name]
            text = {" ": " ", "Enter": "\r"}.get(name, "")   # the keys that type a character
        else:
            code, virtual = f"Key{name.upper()}", ord(name.upper())
            text = "" if bits & (_MODIFIERS["alt"] | _MODIFIERS["ctrl"]) else name
        down = {"type": "keyDown" if text else "rawKeyDown", "key": name, "code": code,
                "windowsVirtualKeyCode": virtual, "nativeVirtualKeyCode": virtual, "modifiers": bits}
        if text:
            down["text"] = text
        self.cdp("Input.dispatchKeyEvent", down)
        self.cdp("Input.dispatchKeyEvent", {"type": "keyUp", "key": name, "code": code, "windowsVirtualKeyCode": virtual,
                                            "nativeVirtualKeyCode": virtual, "modifiers": bits})

    def keys(self, *names, pause=0.3):
        for name in names:
            if "+" in name and len(name) > 1:
                *modifiers, key = name.split("+")
                self.key(key, *modifiers)
            else:
                self.key(name)
            time.sleep(pause)

    # --- the page's settings ------------------------------------------------------------

    def store_settings(self, server, lines):
        """Puts a settings file (lines "name type data", as the desktop's file) into the page's
        storage, from a page of the site that does not run the game."""
        self.driver.get(server.url("licences/LICENSE.txt"))
        text = "".join(line + "\n" for line in lines)
        self.script("localStorage.clear();"
                    "localStorage.setItem('zarnelo/files', 'Software/Zarnelo.reg\\n');"
                    "localStorage.setItem('zarnelo/file/Software/Zarnelo.reg', arguments[0]);", text)

    def stored_settings(self):
        return self.script("return localStorage.getItem('zarnelo/file/Software/Zarnelo.reg')") or ""


def centre(box):
    left, top, right, bottom, _ = box
    return (left + right) // 2, (top + bottom) // 2
