#!/usr/bin/python3
"""Plays the web build of the game in headless Chromium shaped like a phone held sideways
(844x390 CSS pixels, pixel ratio 3, touch events), served from 127.0.0.1 only:

  - the logo screen is drawn; touches choose the language and start the guided run;
  - the page's own words (loading line, full-screen control) speak the browser's language (Spanish
    here) until the player chooses one in the game, then that one;
  - the sound waits for the first touch and starts at it;
  - a hidden tab (another one in front) pauses the live run and stops the sound, and the resume
    button goes on with the run;
  - turning the phone upright (the page's hint covers the game) pauses it too, the hint in the
    player's language;
  - the run ends in a recorded death, with no warning logged on the way; a reload keeps it and
    opens without the language choice;
  - touching the hub's promo field focuses a text field of the page (a phone's keyboard comes up),
    a code typed there (a phone keyboard's words and Backspace, a desktop's keys) is redeemed, and
    closing the panel lets go of the field;
  - what the player gets or buys is kept when the page goes at the moment of the touch: a reload
    asked as the finger lifts off the chest's Open, the tab closed as soon as an upgrade's Buy is let go;
  - the second visit is served by the service worker's cache, and a third one plays with the server gone;
  - a browser that refuses the page its storage is told so over the game, in its language;
  - a new build put on the server (its page and game code keeping their old modification times) is
    played whole on the visit after the one that found it, from its own cache only (in a second
    browser without the phone's emulation, under which this Chromium updates no service worker);
  - the first visit stays within the transfer budget (gzip-compressed).

It prints one line per check, the figures (transfer size, frame time), and the closing count.

    tests/web/browser_test.py build/web [--shots DIR]
"""
import argparse
import base64
import gzip
import http.server
import io
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from PIL import Image, ImageChops, ImageStat
from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.remote.remote_connection import RemoteConnection
from urllib3.exceptions import HTTPError as DriverConnectionError

LAYOUT = (1920, 1080)  # the game's reference layout
PHONE = {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True,
         "screenOrientation": {"type": "landscapePrimary", "angle": 90}}
UPRIGHT = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True,
           "screenOrientation": {"type": "portraitPrimary", "angle": 0}}
WIDE_16_9 = {**PHONE, "width": 640, "height": 360}  # a phone of the picture's own shape: no band beside it
BUDGET_BYTES = 6 * 1024 * 1024  # a first visit, gzip-compressed
TABLES = Path(__file__).resolve().parents[2] / "assets" / "i18n"  # the game's language tables
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "webpage"))
import stage  # noqa: E402  (the page's stager: the test stamps a second build with it)
BROWSER_LANGUAGE = "es"  # the phone's own language, one the game knows and not the one chosen in it

# The game's controls in the corners of its picture (layout points): the run's rocket and pause
# buttons and fuel gauge, the hub's gems and settings.
CORNER_CONTROLS = {"rocket": (1816, 975), "pause": (1835, 83), "fuel": (150, 1000), "gems": (426, 82),
                   "settings": (1842, 80)}
# Layout rectangles (x, y, w, h) of what the test looks at or touches.
LOGO_BOX = (560, 200, 800, 380)
LANGUAGE_EN = (960, 382)
PLAY = (960, 780)
RESUME = (960, 635)
RESUME_BOX = (660, 560, 600, 150)
MENU = (960, 655)  # the game-over page's way back to the hub
HUB_TUTORIAL = [(280, 950), (620, 950), (1300, 950)]  # the doors the hub's first visit points at, in turn
SETTINGS = CORNER_CONTROLS["settings"]
PROMO_OPEN, PROMO_FIELD, PROMO_OK, PROMO_CLOSE = (440, 415), (960, 470), (960, 630), (1295, 341)
PROMO_CODE, PROMO_GEMS = "MoonOrbRider", 100  # a code of the game's configuration and its reward
REWARD_CLOSE, SETTINGS_CLOSE = (960, 747), (1689, 149)
HUB_CHEST, CHEST_OPEN, CHEST_GEMS = HUB_TUTORIAL[2], (960, 855), 2000
HUB_UPGRADES, BUY_FUEL, FUEL_PRICE = HUB_TUTORIAL[0], (1589, 436), 400  # the fuel refill's first level
# The page's storage refused, as a browser that blocks the site's data does.
NO_STORAGE = ("Object.defineProperty(window, 'localStorage', {configurable: true,"
              " get() { throw new DOMException('The site may not keep data', 'SecurityError'); }});")
WORKER_IN_CONTROL = "!!navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated'"
WORKER_STATE = ("JSON.stringify({page: document.readyState, controller: navigator.serviceWorker.controller &&"
                " navigator.serviceWorker.controller.state})")
TYPING_FIELD = "document.activeElement && document.activeElement.id === 'saucer-typing'"
SOUND = "Module.SDL2.audioContext"  # the game's sound, as SDL's browser backend plays it


class Failed(Exception):
    pass


# What the driver is doing, for the line that reports a step the browser never answered.
DOING = ["starting the browser"]
DRIVER_ANSWER_SECONDS = 120  # a command the driver has not answered by then has stalled
STALLS = (WebDriverException, DriverConnectionError, TimeoutError)


def doing(what):
    DOING[0] = what


def stalled_line(part, error):
    """One line for a step that stalled in the driver: the part of the test, the step, and the
    driver's own first words."""
    words = (getattr(error, "msg", None) or str(error) or "").strip().splitlines()
    return f"{part}: the browser did not answer while {DOING[0]} ({error.__class__.__name__}" + \
           (f": {words[0][:160]}" if words else "") + ")"


def table(language):
    return json.loads((TABLES / f"{language}.json").read_text(encoding="utf-8"))


# --- the local server ---------------------------------------------------------------------------

class Server:
    """Serves one folder on 127.0.0.1 at a free port; counts what it sends; can play dead."""

    def __init__(self, root: Path):
        self.sent = {}  # path -> bytes sent
        self.offline = False
        self.refused = 0
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                              ".js": "text/javascript", ".data": "application/octet-stream"}

            def __init__(self, *a, **k):
                super().__init__(*a, directory=str(root), **k)

            def do_GET(self):
                if server.offline:
                    server.refused += 1
                    self.send_error(503, "offline")
                    return
                super().do_GET()

            def copyfile(self, source, outputfile):
                data = source.read()
                outputfile.write(data)
                path = self.path.split("?")[0]
                server.sent[path] = server.sent.get(path, 0) + len(data)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()


# --- the phone ----------------------------------------------------------------------------------

class Phone:
    def __init__(self, driver, shots: Path):
        self.driver = driver
        self.shots = shots
        self.cdp("Emulation.setDeviceMetricsOverride", **PHONE)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def cdp(self, command, **params):
        doing(f"asking {command}")
        return self.driver.execute_cdp_cmd(command, params)

    def js(self, expression):
        doing("running " + " ".join(expression.split())[:60])
        return self.driver.execute_script("return (" + expression + ");")

    def wait_for(self, expression, seconds, what):
        doing(f"waiting until {what}")
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                if self.driver.execute_script("return (" + expression + ");"):
                    return
            except Exception:  # the page may be between two documents
                pass
            time.sleep(0.1)
        raise Failed(f"{what}: not within {seconds} s")

    def open(self, url, seconds=90):
        doing(f"opening {url}")
        self.driver.get(url)
        self.wait_started(seconds)

    def reload(self, seconds=90):
        doing("reloading the page")
        self.driver.refresh()
        self.wait_started(seconds)

    def wait_started(self, seconds):
        self.wait_for("window.Module && Module.calledRun === true && window.saucerStartedAt > 0", seconds,
                      "the game starts")

    def since_start(self):
        """Seconds since the game started, by the page's clock."""
        return self.js("(performance.now() - window.saucerStartedAt) / 1000")

    def sleep_until(self, seconds_after_start):
        time.sleep(max(0.0, seconds_after_start - self.since_start()))

    def to_page(self, layout_point):
        """A point of the game's layout as CSS pixels of the page (the picture is letterboxed)."""
        box = self.js("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                      " return [r.left, r.top, r.width, r.height]; })()")
        left, top, w, h = box
        scale = min(w / LAYOUT[0], h / LAYOUT[1])
        ox, oy = (w - LAYOUT[0] * scale) / 2, (h - LAYOUT[1] * scale) / 2
        return left + ox + layout_point[0] * scale, top + oy + layout_point[1] * scale

    def tap(self, layout_point, hold=0.08):
        x, y = self.to_page(layout_point)
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(hold)
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screenshot(self, name) -> Image.Image:
        """The game's picture (the letterboxed 16:9 box), scaled to 480x270."""
        data = base64.b64decode(self.cdp("Page.captureScreenshot", format="png")["data"])
        (self.shots / f"{name}.png").write_bytes(data)
        image = Image.open(io.BytesIO(data)).convert("RGB")
        w, h = image.size
        scale = min(w / LAYOUT[0], h / LAYOUT[1])
        ox, oy = (w - LAYOUT[0] * scale) / 2, (h - LAYOUT[1] * scale) / 2
        return image.crop((round(ox), round(oy), round(ox + LAYOUT[0] * scale), round(oy + LAYOUT[1] * scale))) \
                    .resize((480, 270), Image.BILINEAR)

    def pref(self, key):
        return self.js(f"Module.saucerPref({json.dumps(key)})")

    def switch_away(self, seconds):
        """The player switches to another app and back: another tab in front hides this one, as a
        phone's browser does (the page hears visibilitychange, and its frames stop). Returns the
        visibility states the page went through, and the sound's states as it went through them."""
        self.js("(() => { const seen = window.saucerSeen = [], sound = window.saucerSound = [];"
                " document.addEventListener('visibilitychange', () => seen.push(document.visibilityState));"
                f" const ctx = {SOUND};"
                " ctx.addEventListener('statechange', () => sound.push(document.visibilityState + ' ' + ctx.state));"
                " return true; })()")
        game = self.driver.current_window_handle
        doing("switching to another tab and back")
        self.driver.switch_to.new_window("tab")
        time.sleep(seconds)
        self.driver.close()
        self.driver.switch_to.window(game)
        self.cdp("Page.bringToFront")
        time.sleep(0.2)
        seen = self.js("window.saucerSeen.concat([document.visibilityState])")
        deadline = time.monotonic() + 3  # the sound wakes as soon as the browser lets it
        while self.js(f"{SOUND}.state") != "running" and time.monotonic() < deadline:
            time.sleep(0.1)
        return seen, self.js("window.saucerSound")

    def page_words(self):
        """The page's own words as it shows them: its language, the loading line, the full-screen control."""
        return self.js("[document.documentElement.lang, document.getElementById('status').textContent,"
                       " document.getElementById('fullscreen').title,"
                       " document.getElementById('fullscreen').getAttribute('aria-label')]")

    def log(self):
        return Phone.last_lines(self.driver)

    @staticmethod
    def last_lines(driver):
        """The game's last lines of output, as far as the page still answers."""
        try:
            return driver.execute_script("return (window.saucerLog || []).slice(-30);")
        except Exception:
            return []


# --- pictures -----------------------------------------------------------------------------------

def region(image, layout_box):
    sx, sy = image.size[0] / LAYOUT[0], image.size[1] / LAYOUT[1]
    x, y, w, h = layout_box
    return image.crop((round(x * sx), round(y * sy), round((x + w) * sx), round((y + h) * sy)))


def difference(a, b, layout_box=None):
    """Mean absolute difference of two pictures (0…255), optionally within a layout box."""
    if layout_box:
        a, b = region(a, layout_box), region(b, layout_box)
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def spread(image):
    return sum(ImageStat.Stat(image).stddev) / 3


# --- the checks ---------------------------------------------------------------------------------

class Report:
    def __init__(self):
        self.passed = self.failed = 0

    def check(self, name, ok, detail=""):
        print(f"{'ok  ' if ok else 'FAIL'} {name}" + (f" ({detail})" if detail else ""), flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def transfer_sizes(root: Path):
    files = sorted(p for p in root.rglob("*") if p.is_file() and not p.name.endswith(".txt"))
    return {p.relative_to(root).as_posix(): (p.stat().st_size, len(gzip.compress(p.read_bytes(), 9, mtime=0)))
            for p in files}


FRAME_PROBE = """(() => {
  const probe = window.saucerFrames = {intervals: [], work: [], last: 0, begin: 0};
  const tick = (t) => { if (probe.last) probe.intervals.push(t - probe.last); probe.last = t;
                        if (!probe.stop) requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  Module.preMainLoop = () => { probe.begin = performance.now(); };
  Module.postMainLoop = () => { if (probe.begin) probe.work.push(performance.now() - probe.begin); };
  return true; })()"""


def median(values):
    values = sorted(values)
    return values[len(values) // 2] if values else float("nan")


def speaks(words, language):
    """Whether the page's words (Phone.page_words) are all in `language`."""
    texts = table(language)
    lang, status, title, label = words
    return (lang == language and status in (texts["Page.Loading"], texts["Page.Starting"])
            and title == label == texts["Page.FullScreen"])


def publish_new_build(served: Path) -> str:
    """Puts a second build in place of the served one: its page and its game code each say they are
    build 2, and its worker, written last as stage.py writes it, has the new version and digests. The
    page and the game code keep their old modification times, as two builds within the same second
    of the server's Last-Modified do: a "not modified" answer cannot tell the browser they changed.
    Returns the new version."""
    for name, change in [("index.html", lambda t: t.replace("</head>", "<script>window.saucerTestBuild = 2;</script>\n</head>", 1)),
                         ("game.js", lambda t: t + "\nwindow.saucerTestGame = 2;\n")]:
        path = served / name
        times = path.stat()
        path.write_text(change(path.read_text(encoding="utf-8")), encoding="utf-8")
        os.utime(path, ns=(times.st_atime_ns, times.st_mtime_ns))
    return stage.stamp_worker(served)


WHICH_BUILD = "[window.saucerTestBuild || 1, window.saucerTestGame || 1]"  # of the page, of the game code


def replace_build(driver, server: Server, served: Path, report: Report):
    """A player's browser that has the game installed meets a new build on the server: the visit
    that finds it plays the old build, the next one the new build, each whole (the page and the game
    code of one build), and only the new build's cache is left."""
    def caches_until(done, seconds):
        """The browser's caches once done(caches) holds, or as they are after `seconds`."""
        deadline = time.monotonic() + seconds
        while True:
            doing("asking for the browser's caches")
            names = driver.execute_async_script("const done = arguments[0]; caches.keys().then(done, () => done([]));")
            if done(names) or time.monotonic() > deadline:
                return names
            time.sleep(0.2)

    def started():
        try:
            return driver.execute_script("return !!(window.Module && Module.calledRun && window.saucerStartedAt > 0)")
        except WebDriverException:  # the renderer is still busy with the navigation: ask again
            return False

    def visit(reload=True):
        doing("visiting the game again")
        if reload:
            driver.refresh()
        else:  # the player left the game (closed its tab) and opens it again
            driver.get("about:blank")
            # Opened without the driver's wait on the page's load event, which now and then stalled
            # past its limit here after a new worker had taken over: what a player waits for is
            # the game starting, and that is what is waited for below.
            driver.execute_script("window.location.href = arguments[0]", server.url)
        deadline = time.monotonic() + 60
        while not started():
            if time.monotonic() > deadline:
                raise Failed("the installed game starts again: not within 60 s")
            time.sleep(0.1)
        return driver.execute_script("return " + WHICH_BUILD)

    doing(f"opening {server.url}")
    driver.get(server.url)
    old_version = re.search(r"const VERSION = '([^']+)'", (served / "sw.js").read_text()).group(1)
    caches_until(lambda names: f"saucer-{old_version}" in names, 20)
    new_version = publish_new_build(served)
    found = visit()
    # The new worker fills its cache while the old build plays; it takes over once the player has
    # left that page.
    caches_until(lambda names: f"saucer-{new_version}" in names, 60)
    played = visit(reload=False)
    caches = caches_until(lambda names: names == [f"saucer-{new_version}"], 20)
    report.check("a new build replaces the cached one whole: the old one plays until it is in, then the new one",
                 found == [1, 1] and played == [2, 2] and caches == [f"saucer-{new_version}"],
                 f"page and game of build {found}, then {played}; caches {caches}")


def walk_hub_tutorial(phone: Phone):
    """From the game-over page to the hub, through its first visit's tour (its last step leaves
    the hub covered until the next start)."""
    phone.tap(MENU)
    time.sleep(2.5)  # the hub loads
    for door in HUB_TUTORIAL:
        phone.tap(door)
        time.sleep(0.5)


def type_promo_code(phone: Phone, report: Report):
    """From the start screen to the hub's promo panel. A phone has no keys: touching the game's promo field must raise its keyboard (a text field
    of the page takes the focus), what that keyboard types must reach the game, and the field must
    let go when the panel closes."""
    phone.tap(PLAY)
    time.sleep(2.5)  # the hub loads
    phone.tap(SETTINGS)
    time.sleep(0.8)
    phone.tap(PROMO_OPEN)
    time.sleep(0.8)
    phone.tap(PROMO_FIELD)
    phone.wait_for(TYPING_FIELD, 5, "a touch on the promo field focuses a text field of the page")
    phone.tap(PROMO_CLOSE)
    phone.wait_for(f"!({TYPING_FIELD})", 5, "closing the promo panel lets go of the page's text field")

    gems = phone.pref("Gem")
    phone.tap(PROMO_OPEN)
    time.sleep(0.8)
    phone.tap(PROMO_FIELD)
    phone.wait_for(TYPING_FIELD, 5, "a touch on the promo field focuses the page's text field again")
    field = phone.driver.switch_to.active_element
    # The code comes in pieces: words of a phone's keyboard (written into the field), keys as a
    # desktop's keyboard sends them (each must count once), and a phone's Backspace erasing a slip.
    split = len(PROMO_CODE) // 2
    phone.cdp("Input.insertText", text=PROMO_CODE[:split])
    field.send_keys(PROMO_CODE[split:])
    phone.cdp("Input.insertText", text="X")
    phone.js("document.execCommand('delete')")
    time.sleep(0.3)
    phone.tap(PROMO_OK)
    time.sleep(0.8)
    redeemed, now = phone.pref(PROMO_CODE), phone.pref("Gem")
    report.check("a code typed on a phone's keyboard is redeemed", redeemed == 1 and now == gems + PROMO_GEMS,
                 f"mark {redeemed}, gems {gems} -> {now}")
    phone.screenshot("9b-promo")


def keeps_at_once(phone: Phone, server: Server, report: Report) -> Phone:
    """From the promo panel: what the player gets or buys is kept even when the page goes at the
    moment of the touch: a reload asked in the touch's own handler as the chest opens, the tab
    closed as soon as an upgrade's Buy is let go. Returns the phone on the tab that is left."""
    phone.tap(REWARD_CLOSE)
    time.sleep(0.5)
    phone.tap(PROMO_CLOSE)
    time.sleep(0.5)
    phone.tap(SETTINGS_CLOSE)
    time.sleep(0.5)
    phone.tap(HUB_CHEST)
    time.sleep(0.8)
    phone.screenshot("9c-chest")
    gems = phone.pref("Gem")
    phone.js("(document.addEventListener('touchend', () => location.reload(), {once: true}), true)")
    phone.tap(CHEST_OPEN)
    phone.wait_started(90)
    report.check("the chest's gems are kept by a reload asked as the finger lifts",
                 phone.pref("Gem") == gems + CHEST_GEMS, f"gems {gems} -> {phone.pref('Gem')}")

    phone.sleep_until(3.5)
    phone.tap(PLAY)
    time.sleep(2.5)  # the hub loads
    phone.tap(HUB_UPGRADES)
    time.sleep(0.8)
    phone.screenshot("9d-upgrades")
    gems, level = phone.pref("Gem"), phone.pref("BezUpRegen")
    driver = phone.driver
    game = driver.current_window_handle
    doing("opening a second tab")
    driver.switch_to.new_window("tab")
    other = driver.current_window_handle
    driver.switch_to.window(game)
    phone.cdp("Page.bringToFront")
    time.sleep(0.5)
    phone.tap(BUY_FUEL)
    doing("closing the game's tab")
    driver.close()
    driver.switch_to.window(other)
    phone = Phone(driver, phone.shots)
    phone.open(server.url)
    report.check("an upgrade is kept when its tab is closed as the finger lifts",
                 phone.pref("BezUpRegen") == level + 1 and phone.pref("Gem") == gems - FUEL_PRICE,
                 f"level {level} -> {phone.pref('BezUpRegen')}, gems {gems} -> {phone.pref('Gem')}")
    return phone


def says_storage_refused(phone: Phone, server: Server, report: Report):
    """A browser that refuses the page its storage: the game still plays, and the page says over
    it, in the browser's language, that progress lasts for this visit only, until the first touch."""
    script = phone.cdp("Page.addScriptToEvaluateOnNewDocument", source=NO_STORAGE)["identifier"]
    try:
        phone.open(server.url)
        shown = phone.js("[getComputedStyle(document.getElementById('notice')).display,"
                         " document.getElementById('notice').textContent]")
        phone.screenshot("12-no-storage")
        phone.tap(LOGO_BOX[:2])
        time.sleep(0.3)
        gone = phone.js("getComputedStyle(document.getElementById('notice')).display")
    finally:
        phone.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=script)
    report.check("a browser that refuses the page its storage is told of it over the game, until the first touch",
                 shown == ["block", table(BROWSER_LANGUAGE)["Page.NoStorage"]] and gone == "none",
                 f"notice {shown}, then {gone}")


def play(phone: Phone, server: Server, root: Path, report: Report):
    # First visit: the logo, then the language choice.
    phone.open(server.url)
    words = phone.page_words()
    report.check("before a language is chosen, the page's words are the browser's language",
                 speaks(words, BROWSER_LANGUAGE), f"{words}")
    phone.sleep_until(1.0)
    logo = phone.screenshot("1-logo")
    report.check("the logo screen is drawn", spread(logo) > 8 and difference(logo, Image.new("RGB", logo.size), LOGO_BOX) > 20,
                 f"spread {spread(logo):.1f}")
    # On a phone of the picture's own shape the page's full-screen control stays off the game's
    # corner controls: a touch there reaches the canvas.
    phone.cdp("Emulation.setDeviceMetricsOverride", **WIDE_16_9)
    time.sleep(0.3)
    covered = [name for name, point in CORNER_CONTROLS.items()
               if phone.js("document.elementFromPoint(%f, %f) !== document.getElementById('canvas')" % phone.to_page(point))]
    offered = phone.js("!document.getElementById('fullscreen').hidden")
    phone.cdp("Emulation.setDeviceMetricsOverride", **PHONE)
    report.check("on a screen of the picture's shape the full-screen control covers none of the game's corner controls",
                 not covered and offered, f"covered {covered}")
    phone.wait_for("Module.saucerPref('LanguageFistStart') === 1", 10, "the language choice is offered")
    time.sleep(0.5)
    language = phone.screenshot("2-language")
    panel_change = difference(language, logo, LOGO_BOX)
    report.check("the language choice covers the logo", panel_change > 10, f"change {panel_change:.1f}")

    # Browsers start no sound before the player's first gesture; the first touch wakes it.
    silent = phone.js(f"{SOUND}.state")
    phone.tap(LANGUAGE_EN)
    time.sleep(0.8)
    report.check("the sound waits for the first touch and starts at it",
                 silent == "suspended" and phone.js(f"{SOUND}.state") == "running",
                 f"{silent}, then {phone.js(SOUND + '.state')}")
    chosen = phone.screenshot("3-start")
    report.check("a touch on English closes the language choice",
                 difference(chosen, logo, LOGO_BOX) < panel_change / 3, f"change {difference(chosen, logo, LOGO_BOX):.1f}")
    words = phone.page_words()
    report.check("the page's words follow the language chosen in the game", speaks(words, "en"), f"{words}")

    phone.tap(PLAY)
    # The guided run opens with its hints over a still world; it is live once the picture moves.
    time.sleep(0.7)
    run_a, moving, deadline = phone.screenshot("4-run"), 0.0, time.monotonic() + 40
    while moving <= 0.5 and time.monotonic() < deadline:
        time.sleep(0.7)
        run_b = phone.screenshot("5-run")
        moving, run_a = difference(run_a, run_b), run_b
    report.check("a touch on Play starts the guided run", difference(run_b, chosen) > 5 and moving > 0.5,
                 f"from the start panel {difference(run_b, chosen):.1f}, moving {moving:.1f}")
    phone.js(FRAME_PROBE)
    time.sleep(2.0)
    frames = phone.js("(() => { const p = window.saucerFrames; p.stop = true;"
                      " Module.preMainLoop = Module.postMainLoop = undefined; return p; })()")
    report.check("no death before the run has been played", phone.pref("DeathValue") == 0)

    # The player switches apps: the run must stand still behind its pause page.
    seen, sound = phone.switch_away(1.0)
    report.check("another tab in front hides the game's, and closing it shows it again",
                 seen == ["hidden", "visible", "visible"], f"states {seen}")
    report.check("the sound stops while the tab is hidden and plays again when it is back",
                 sound == ["hidden suspended", "visible running"], f"sound {sound}")
    time.sleep(0.5)
    paused_a = phone.screenshot("6-paused")
    time.sleep(1.5)
    paused_b = phone.screenshot("7-paused-later")
    report.check("a hidden tab pauses the live run",
                 difference(paused_a, paused_b) < 0.1 and difference(paused_a, run_b) > 3,
                 f"still {difference(paused_a, paused_b):.2f} vs moving {moving:.2f}, pause page {difference(paused_a, run_b):.1f}")
    phone.tap(RESUME)
    time.sleep(1.0)
    resumed = phone.screenshot("8-resumed")
    report.check("the resume button goes on with the run", difference(resumed, paused_b) > 1,
                 f"change {difference(resumed, paused_b):.1f}")

    # The player turns the phone upright: the page's hint covers the game, so the run pauses
    # behind it as for a hidden tab, and turning back shows the pause page. The hint speaks the
    # language chosen in the game (German for this once; the choice is put back after).
    language_file = "saucer-file:/saucer/language.txt"
    chosen = phone.js(f"localStorage.getItem('{language_file}')")
    phone.js(f"(localStorage.setItem('{language_file}', btoa('de\\n')), true)")
    phone.cdp("Emulation.setDeviceMetricsOverride", **UPRIGHT)
    time.sleep(1.0)
    hint = phone.js("document.getElementById('rotate').innerText").strip()
    phone.js(f"(localStorage.setItem('{language_file}', {json.dumps(chosen)}), true)" if chosen
             else f"(localStorage.removeItem('{language_file}'), true)")
    german = table("de")["Page.TurnPhone"]
    report.check("the hint to turn the phone speaks the player's language", hint == german, f"\"{hint}\"")
    phone.cdp("Emulation.setDeviceMetricsOverride", **PHONE)
    time.sleep(0.5)
    upright_a = phone.screenshot("8a-upright-and-back")
    time.sleep(1.0)
    upright_b = phone.screenshot("8b-upright-and-back-later")
    report.check("turning the phone upright pauses the live run",
                 phone.pref("DeathValue") == 0 and difference(upright_a, upright_b) < 0.1
                 and difference(upright_a, paused_b, RESUME_BOX) < 3,
                 f"still {difference(upright_a, upright_b):.2f}, resume button {difference(upright_a, paused_b, RESUME_BOX):.1f}"
                 f" from the pause page's, death {phone.pref('DeathValue')}")
    phone.tap(RESUME)

    phone.wait_for("Module.saucerPref('DeathValue') === 1", 90, "the guided run ends in a death")
    time.sleep(1.0)
    phone.screenshot("9-over")
    report.check("the run ends in a recorded death", phone.pref("DeathValue") == 1)
    # Only what matters reaches the game's log: a first visit on a working browser has nothing to say.
    lines = phone.log()
    report.check("a first visit logs no warning", not lines, f"{lines}")
    walk_hub_tutorial(phone)
    first_visit = dict(server.sent)

    # Second visit: from the service worker's cache, the death kept, no language choice. The visit
    # is the cached one only once the worker has its cache filled and controls the page; a reload
    # while it is still installing or activating would be an ordinary network visit.
    phone.wait_for(WORKER_IN_CONTROL, 60, "the service worker controls the page before the reload")
    try:
        phone.reload()
    except Failed as failure:
        try:
            state = phone.js(WORKER_STATE)
        except Exception as e:  # the page may have no document to ask
            state = f"not known: {e.__class__.__name__}"
        raise Failed(f"{failure} (page and worker {state})") from None
    fetched_again = {path: n - first_visit.get(path, 0) for path, n in server.sent.items()
                     if path.startswith("/game.") and n > first_visit.get(path, 0)}
    report.check("the second visit is served by the service worker, downloading none of the game again",
                 phone.js("!!navigator.serviceWorker.controller") and not fetched_again, f"fetched again {fetched_again}")
    version = re.search(r"const VERSION = '([^']+)'", (root / "sw.js").read_text()).group(1)
    doing("asking for the browser's caches")
    names = phone.driver.execute_async_script("const done = arguments[0]; caches.keys().then(done, () => done([]));")
    report.check("the cache holds this build only", names == [f"saucer-{version}"], f"caches {names}")
    report.check("a reload keeps the death", phone.pref("DeathValue") == 1)
    phone.sleep_until(4.0)
    again = phone.screenshot("10-reload")
    report.check("a reload opens on the logo screen without the language choice",
                 difference(again, logo, LOGO_BOX) < panel_change / 3,
                 f"change from the first logo {difference(again, logo, LOGO_BOX):.1f}, the choice made {panel_change:.1f}")

    type_promo_code(phone, report)
    phone = keeps_at_once(phone, server, report)

    # Third visit with the server gone: the installed page plays offline.
    server.offline = True
    phone.reload()
    phone.sleep_until(1.0)
    offline = phone.screenshot("11-offline")
    report.check("the page starts and draws with the server gone", difference(offline, logo, LOGO_BOX) < panel_change / 3,
                 f"change {difference(offline, logo, LOGO_BOX):.1f}, {server.refused} requests refused")
    server.offline = False
    says_storage_refused(phone, server, report)

    sizes = transfer_sizes(root)
    gz = sum(g for _, g in sizes.values())
    report.check("the first visit fits the transfer budget", gz <= BUDGET_BYTES,
                 f"{gz / 1048576:.2f} MiB gzip-compressed, budget {BUDGET_BYTES / 1048576:.0f} MiB")
    print("figures:")
    for name, (raw, packed) in sizes.items():
        print(f"  {name:28} {raw / 1024:9.1f} KiB, {packed / 1024:9.1f} KiB gzip")
    print(f"  first visit: {sum(first_visit.values()) / 1048576:.2f} MiB sent uncompressed by the test server,"
          f" {gz / 1048576:.2f} MiB gzip-compressed")
    if frames["intervals"]:
        print(f"  frames during the run: {len(frames['intervals'])} in 2 s, median interval"
              f" {median(frames['intervals']):.1f} ms, slowest {max(frames['intervals']):.1f} ms")
    if frames["work"]:
        print(f"  the game's own work per frame: median {median(frames['work']):.2f} ms,"
              f" slowest {max(frames['work']):.2f} ms (headless Chromium, software GL)")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", type=Path, help="the staged web build (index.html, game.js, ...)")
    parser.add_argument("--shots", type=Path, help="where the screenshots go (default: a temporary folder)")
    args = parser.parse_args()
    if not (args.root / "index.html").is_file() or not (args.root / "game.js").is_file():
        print(f"browser_test: no web build in {args.root}", file=sys.stderr)
        return 2
    shots = args.shots or Path(tempfile.mkdtemp(prefix="saucer-web-shots-"))
    shots.mkdir(parents=True, exist_ok=True)
    report = Report()
    with tempfile.TemporaryDirectory(prefix="saucer-chromium-") as profile, \
            tempfile.TemporaryDirectory(prefix="saucer-served-") as served:
        # The server serves a copy: the test puts a new build in place of it.
        shutil.copytree(args.root, served, dirs_exist_ok=True)
        run(Path(served), shots, profile, report)
    print(f"screenshots in {shots}")
    print(f"browser: {report.passed} passed, {report.failed} failed")
    return 0 if report.failed == 0 else 1


def chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless=new", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
                 "--disable-dev-shm-usage", "--no-first-run", "--disable-extensions", "--disable-sync",
                 "--disable-component-update", f"--lang={BROWSER_LANGUAGE}", f"--accept-lang={BROWSER_LANGUAGE}",
                 f"--user-data-dir={profile}", "--window-size=844,390"]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_page_load_timeout(60)
    driver.set_script_timeout(90)
    return driver


def end_browser(driver, answering):
    """Ends the browser. One that no longer answers is not asked: its processes are ended, or it
    would outlive the test."""
    if answering:
        driver.quit()
        return
    browsers = subprocess.run(["ps", "-o", "pid=", "--ppid", str(driver.service.process.pid)],
                              capture_output=True, text=True).stdout.split()
    driver.service.stop()
    for pid in browsers:
        try:
            os.kill(int(pid), signal.SIGKILL)
        except ProcessLookupError:
            pass


def in_browser(report, part, profile, body):
    """Runs one part of the test in a browser of its own. A check that fails ends the part; so
    does a step the browser never answers, as a failed check that says which step it was."""
    driver, answering = None, True
    try:
        doing("starting the browser")
        driver = chromium(profile)
        body(driver)
    except Failed as failure:
        report.check(str(failure), False)
        if driver:
            print("the game's last lines:\n  " + "\n  ".join(Phone.last_lines(driver)))
    except STALLS as error:
        answering = False
        report.check(stalled_line(part, error), False)
    finally:
        if driver:
            end_browser(driver, answering)


def run(root: Path, shots: Path, profile, report):
    # A stalled driver command ends after this long instead of holding the test for good.
    RemoteConnection.set_timeout(DRIVER_ANSWER_SECONDS)
    with Server(root) as server:
        in_browser(report, "the phone's visits", profile, lambda driver: play(Phone(driver, shots), server, root, report))
        # A browser of its own, driven without the phone's emulation: this Chromium runs no update
        # of a service worker while a DevTools session emulates a device.
        with tempfile.TemporaryDirectory(prefix="saucer-chromium-") as second:
            in_browser(report, "a new build", second, lambda driver: replace_build(driver, server, root, report))


if __name__ == "__main__":
    sys.exit(main())
