#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build in a real browser: builds or reuses build-web/game/site, serves it on
127.0.0.1 and drives headless Chromium through its DevTools protocol, as a child on a tablet
would: first start, the English flag (the menu drawn a changed part at a time equals it drawn
whole), play, a level, game 1 with real touch events, a few
pieces laid, the speaker, a reload that keeps the language, the quit button; a tablet-like
display of two pixels to one whose browser refuses storage;
a school's defaults.ini beside the page; a file missing, also while a second tab waits for its
turn; a class's record brought in through the file
picker, answered to and closed at once, then read back, damaged, or refused by a full storage;
a 4:3 page driven with a mouse and a pen, then started again offline. Skipped (status 77) only when there is no Chromium."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
import cdp  # noqa: E402
import throttle  # noqa: E402

SITE = os.environ.get("CENTJES_WEB_SITE", os.path.join(ROOT, "build-web", "game", "site"))
SETTINGS = "/libsdl/centjes/savevostrelin.ini"

# The page records what it is asked to read aloud, in place of the browser's voices: these
# ones, a network voice first (the one a browser may list first), then one on the device
# itself for each language; NETWORK_VOICES_ONLY leaves out the device's own.
SPEECH = """
(() => {
  window.centjesSpoken = [];
  const s = window.speechSynthesis;
  if (!s) return;
  const voices = [];
  for (const lang of ['nl-NL', 'en-GB', 'fr-FR']) {
    voices.push({name: 'Network ' + lang, lang: lang, localService: false});
    if (%s) voices.push({name: 'Device ' + lang, lang: lang, localService: true});
  }
  s.getVoices = () => voices;
  window.SpeechSynthesisUtterance = class { constructor(text) { this.text = text; } };
  s.speak = (u) => { window.centjesSpoken.push({text: u.text, lang: u.lang, voice: u.voice && u.voice.name}); };
})();
"""
RECORD_SPEECH = SPEECH % "true"
NETWORK_VOICES_ONLY = SPEECH % "false"

# Every breach of the page's Content-Security-Policy, as the page sees it.
RECORD_CSP = """
window.centjesViolations = [];
document.addEventListener('securitypolicyviolation', (e) => {
  window.centjesViolations.push(e.violatedDirective + ' ' + (e.blockedURI || 'inline'));
});
"""

# The settings' record in the page's IndexedDB, read without the game: its text, None when
# there is none, "unreadable" when it is not a settings file.
READ_RECORD = """
new Promise((done) => {
  const r = indexedDB.open('/libsdl');
  r.onerror = () => done('no storage');
  r.onsuccess = () => {
    const db = r.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return done(null); }
    const g = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/libsdl/centjes/savevostrelin.ini');
    g.onsuccess = () => {
      const v = g.result;
      db.close();
      if (v === undefined) return done(null);
      try { done(new TextDecoder().decode(v.contents)); } catch (e) { done('unreadable'); }
    };
  };
})
"""

# Puts `value` (a script expression) as the settings' record, as a broken store might hold it.
PUT_RECORD = """
new Promise((done) => {
  const r = indexedDB.open('/libsdl', 21);
  r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
  r.onsuccess = () => {
    const db = r.result;
    const tx = db.transaction(['FILE_DATA'], 'readwrite');
    tx.objectStore('FILE_DATA').put(%s, '/libsdl/centjes/savevostrelin.ini');
    tx.oncomplete = () => { db.close(); done(true); };
  };
})
"""

SAVED_TO_STORE = ("Module.centjesStore && Module.centjesStore.state === 'kept' && Module.centjesStore.writes > 0"
                  " && !Module.centjesStore.writing && !Module.centjesStore.again")

failures = []
# Where game 1's speaker stands, and how it looked there with a voice on the device.
SPEAKER = (960 + 650 - 40, 540 - 450 - 40, 80, 80)
speaker_seen = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def region_mean(png, x, y, w, h):
    """Mean red, green and blue (0-1) of a region of a PNG, through ImageMagick."""
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        f.write(png)
        f.flush()
        out = subprocess.run(["convert", f.name, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                              "-format", "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", "info:"],
                             capture_output=True, text=True, check=True).stdout
    return [float(v) for v in out.split()]


def table_picture():
    """The game screens' table as the desktop draws it: its SVG rasterised at 1920 x 1080."""
    svg = os.path.join(ROOT, "assets", "img", "bg_spel.svg")
    return subprocess.run(["rsvg-convert", "-w", "1920", "-h", "1080", svg], capture_output=True,
                          check=True).stdout


def differs(a, b, by=0.02):
    return max(abs(p - q) for p, q in zip(a, b)) > by


def tap_until(page, x, y, line, tries=120, pause=0.25, start=None):
    """Taps (x, y) until the console shows `line` (buttons wait for popups to settle)."""
    start = len(page.console) if start is None else start
    for _ in range(tries):
        page.tap(x, y)
        try:
            return page.wait_console(line, start, timeout=pause)
        except TimeoutError:
            pass
    raise TimeoutError("tapping (%d, %d) never gave %r; the last lines: %r" % (x, y, line, page.console[-10:]))


def changes(page, region, before, by=0.02, timeout=20):
    """Waits until `region` of the page looks different from `before`; the last screenshot."""
    deadline = time.monotonic() + timeout
    while True:
        png = page.screenshot()
        if differs(region_mean(png, *region), before, by) or time.monotonic() > deadline:
            return png
        time.sleep(0.2)


def settled(page, region, timeout=20):
    """The mean colour of `region` once two screenshots in a row agree (nothing moves there)."""
    deadline = time.monotonic() + timeout
    last = region_mean(page.screenshot(), *region)
    while time.monotonic() < deadline:
        time.sleep(0.3)
        now = region_mean(page.screenshot(), *region)
        if not differs(now, last, 0.001):
            return now
        last = now
    return last


def still_picture(page, timeout=20):
    """A screenshot once two in a row are the same to the byte (nothing moves on the page)."""
    deadline = time.monotonic() + timeout
    last = page.screenshot()
    while time.monotonic() < deadline:
        time.sleep(0.3)
        now = page.screenshot()
        if now == last:
            return now
        last = now
    return last


def pixels_apart(a, b):
    """How many pixels two PNGs of the same size differ in, through ImageMagick."""
    with tempfile.NamedTemporaryFile(suffix=".png") as fa, tempfile.NamedTemporaryFile(suffix=".png") as fb:
        fa.write(a)
        fb.write(b)
        fa.flush()
        fb.flush()
        out = subprocess.run(["compare", "-metric", "AE", fa.name, fb.name, "null:"], capture_output=True, text=True)
    return int(float(out.stderr.split()[0]))


def spoken(page):
    return page.eval("window.centjesSpoken || []")


def first_start(browser, url):
    page = browser.new_page(1920, 1080)
    page.add_script(RECORD_SPEECH)
    page.add_script(RECORD_CSP)
    page.goto(url)
    i = page.wait_console("Landscape: Other Resolution", timeout=120)
    j = page.wait_console("game_width=1920", i)
    page.wait_console("game_height=1080", j)
    check(True, "first start at 1920 x 1080 traces its view, width and height in order")
    check(page.eval("Module.canvas.width") == 1920 and page.eval("Module.canvas.height") == 1080,
          "the canvas fills the 1920 x 1080 page")

    time.sleep(1.0)
    check(page.eval("!(Module.SDL2 && Module.SDL2.audioContext)"), "before the first tap the page has no sound")
    # The language popup rises; the English flag lies at (-240, 212) from the centre.
    t = tap_until(page, 960 - 240, 540 + 212, "Taal:1")
    check(True, "a tap on the English flag chooses English")
    state = page.wait_for("Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state", 10,
                          "sound after the first tap")
    check(state == "running", "after the first tap the sound runs (%s)" % state)
    # The page is drawn a changed part at a time (the popup gone from over the menu); a whole
    # new picture of the same screen, as after a change of the page's size, is the same.
    pieced = still_picture(page)
    page.resize(1600, 900)
    time.sleep(0.5)
    page.resize(1920, 1080)
    apart = pixels_apart(pieced, still_picture(page))
    check(apart == 0, "the menu drawn a changed part at a time equals it drawn whole (%d pixels apart)" % apart)
    tap_until(page, 480, 640, "Play", start=t)
    check(True, "play answers a tap")
    # Leaving the main menu saves; every copy to lasting storage asked for so far finishes.
    saved = "new TextDecoder().decode(FS.readFile(%r)).includes('\\ntaal=1\\n')" % SETTINGS
    check(bool(page.wait_for(saved, 10, "taal=1 in the settings file")), "the choice is saved: taal=1")
    page.wait_for(SAVED_TO_STORE, 30, "the settings copied to IndexedDB")
    said = len(spoken(page))
    page.tap(800, 640)   # groups 3 and 4
    time.sleep(1.0)
    page.tap(614, 303)   # the game-1 tile
    # At groups 3 and 4 the question is read aloud once it has settled: game 1 asks in English.
    q = page.wait_for("(window.centjesSpoken || []).slice(%d).find(u => u.text.startsWith('Put down'))" % said,
                      30, "game 1's question read aloud")
    check(q["lang"].startswith("en"), "game 1's question is read in English (%s)" % q["lang"])
    check(q["voice"] == "Device en-GB", "by a voice on the device, not the network one listed first (%s)" % q["voice"])
    time.sleep(0.5)

    slot = (415 - 60, 234 - 60, 120, 120)   # where the first piece settles
    before = settled(page, slot)
    for k in (1, 2, 3):                     # three denomination buttons, one after the other
        page.tap(-845 + 210 * k + 960, 680)
        time.sleep(0.4)
    after = changes(page, slot, before)
    check(differs(before, region_mean(after, *slot)), "pieces laid with taps land on the table")
    speaker_seen.append(region_mean(after, *SPEAKER))
    whole = region_mean(after, 0, 0, 1920, 1080)
    check(sum(whole) / 3 > 0.1, "the screenshot is not black (mean %.2f)" % (sum(whole) / 3))
    # Where nothing lies on it, the table shows its own colours: below the money buttons and
    # right of the cloth with the laid pieces.
    table = table_picture()
    for region in ((0, 990, 1920, 80), (1850, 220, 70, 360)):
        page_colour, own = region_mean(after, *region), region_mean(table, *region)
        check(not differs(page_colour, own), "game 1 shows the table at %r (%s, its picture %s)"
              % (region, " ".join("%.2f" % v for v in page_colour), " ".join("%.2f" % v for v in own)))

    n = len(spoken(page))
    page.tap(960 + 650, 540 - 450)          # the speaker beside the count
    asked = page.wait_for("(window.centjesSpoken || []).length > %d && window.centjesSpoken.slice(%d)" % (n, n),
                          10, "a tap on the speaker to read the question")
    # With money on the table the voice goes on with how much lies there.
    check(asked[0]["text"].startswith(q["text"] + " There is "),
          "a tap on the speaker asks the page to speak the question and the money laid (%r)" % asked[0]["text"])

    # A reload finds English kept: no language popup, so play answers at once.
    start = len(page.console)
    page.reload()
    page.wait_console("Landscape: Other Resolution", start, timeout=120)
    check(bool(page.eval(saved)), "after a reload the settings file read from IndexedDB holds taal=1")
    # Under a language popup play would not answer.
    tap_until(page, 480, 640, "Play", start=start)
    check(True, "after a reload no language popup stands over the main menu: play answers")

    # The quit button on the main menu starts the game over, as an app started again.
    page.tap(480, 640)  # back from the level choice: its button stands where play stood
    start = len(page.console)
    tap_until(page, 1440, 640, "End", start=start)
    page.wait_console("Landscape: Other Resolution", start, timeout=60)
    check(True, "the quit button starts the game over")
    check(not page.exceptions, "no script errors (%r)" % page.exceptions[:3])
    check(not page.eval("window.centjesViolations.length"),
          "under a strict Content-Security-Policy nothing is blocked (%r)" % page.eval("window.centjesViolations"))
    page.call("Page.close")


def four_by_three(browser, url, server):
    page = browser.new_page(1024, 768, touch=False)
    page.goto(url)
    page.wait_console("Landscape: Other Resolution", timeout=120)
    check(page.eval("Module.canvas.width") == 1024 and page.eval("Module.canvas.height") == 768,
          "the canvas fills a 1024 x 768 page")
    # The 4:3 view: the layout's full width, its height centred with the scene running on.
    s = 1024 / 1920
    top = (768 - 1080 * s) / 2
    time.sleep(3)
    png = page.screenshot()
    for (x, y) in ((0, 0), (1000, 0), (0, 744), (1000, 744)):
        m = region_mean(png, x, y, 24, 24)
        check(sum(m) / 3 > 0.05, "the 4:3 page's corner at (%d, %d) is drawn, not black" % (x, y))
    # A mouse click on play, then a pen on a level, at their places in the 4:3 view.
    start = len(page.console)
    for _ in range(40):
        page.click(480 * s, top + 640 * s)
        try:
            page.wait_console("Play", start, timeout=0.25)
            break
        except TimeoutError:
            pass
    check("Play" in page.console[start:], "a mouse click on play in the 4:3 view")
    whole = (0, 0, 1024, 768)
    before = settled(page, whole)
    # A pen comes to the glass before it touches: the browser reports where it is first. (SDL
    # takes a press at the pointer's last known place, so a press with no move before it would
    # land where the mouse last was: on the level choice's back button.)
    for t in ("mouseMoved", "mousePressed", "mouseReleased"):
        page.call("Input.dispatchMouseEvent", {"type": t, "x": 800 * s, "y": top + 640 * s, "button": "left",
                                               "clickCount": 1, "pointerType": "pen"})
    after = changes(page, whole, before, 0.005)
    check(differs(before, region_mean(after, *whole), 0.005) and page.eval("Module.centjesScreen") == 4,
          "a pen tap on a level moves on to the game choice")
    check(not page.exceptions, "no script errors at 4:3 (%r)" % page.exceptions[:3])

    # Offline: with the server gone, the service worker's copy starts the game again.
    page.wait_for("navigator.serviceWorker.controller !== null", 30, "the page under the service worker")
    server.terminate()
    server.wait(timeout=10)
    start = len(page.console)
    page.reload()
    page.wait_console("Landscape: Other Resolution", start, timeout=60)
    check(page.eval("Module.canvas.width") == 1024, "with the server gone the page starts the game from its offline copy")
    page.call("Page.close")


def storage_refused(browser, url):
    """Private browsing: IndexedDB refuses. The game runs on and says so on the console."""
    page = browser.new_page(1280, 800)
    page.resize(1280, 800, scale=2)  # a tablet's display: two device pixels to a CSS pixel
    page.add_script("""
      Object.defineProperty(window, 'indexedDB', { configurable: true, get() {
        return { open() { throw new DOMException('refused in private browsing', 'SecurityError'); } };
      } });
    """)
    page.goto(url)
    page.wait_console("Landscape: Other Resolution", timeout=120)
    page.wait_for("Module.centjesFrames > 10", 30, "frames after a refused storage")
    check(page.eval("Module.canvas.width") == 2560 and page.eval("Module.canvas.height") == 1600,
          "on a display of two pixels to one the canvas has every device pixel")
    check(any(l.startswith("Centjes: settings are kept only until the page closes") for l in page.console),
          "a refused storage is one message on the console")
    s = 1280 / 1920
    top = (800 - 1080 * s) / 2
    t = tap_until(page, (960 - 240) * s, top + (540 + 212) * s, "Taal:1")
    tap_until(page, 480 * s, top + 640 * s, "Play", start=t)  # leaving the menu saves
    time.sleep(0.5)
    frames = page.eval("Module.centjesFrames")
    time.sleep(0.5)
    check(page.eval("Module.centjesFrames") > frames and not page.exceptions,
          "without lasting storage the game saves and plays on (%r)" % page.exceptions[:3])
    page.call("Page.close")


def school_defaults(browser, work):
    """A school's defaults.ini beside index.html presets every tablet: French, seven exercises
    locked; the language chooser is skipped and the settings file is made with them."""
    site = os.path.join(work, "school-site")
    shutil.copytree(SITE, site)
    with open(os.path.join(site, "defaults.ini"), "w") as f:
        f.write("[settings]\ntaal=2\nopdrachten=7\n[locked]\nopdrachten\n")
    port_file = os.path.join(work, "school-port")
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web", "serve.py"), site,
                               "0", "--port-file", port_file], stdout=subprocess.DEVNULL)
    try:
        for _ in range(200):
            if os.path.exists(port_file):
                break
            time.sleep(0.05)
        page = browser.new_page(1920, 1080)
        page.goto("http://127.0.0.1:%s/" % open(port_file).read().strip())
        page.wait_console("Landscape: Other Resolution", timeout=120)
        # Under a language popup play would not answer.
        tap_until(page, 480, 640, "Play")
        check(True, "with the school's defaults.ini no language popup stands over the main menu")
        made = "new TextDecoder().decode(FS.readFile(%r))" % SETTINGS
        text = page.wait_for("(() => { const t = %s; return t.includes('\\ntaal=2\\n') && t; })()" % made, 10,
                             "the school's language in the settings file")
        check("\nopdrachten=7\n" in (text or ""), "the settings file starts with the school's values (%r)" % text)
        check(not page.exceptions, "no script errors with a school's defaults (%r)" % page.exceptions[:3])
        page.call("Page.close")
    finally:
        server.terminate()
        server.wait(timeout=10)


def started(page, start=0, timeout=120):
    """Index of the console line that says the game has set up its view."""
    return page.wait_console("Landscape: Other Resolution", start, timeout=timeout)


def open_game(browser, url, width=1920, height=1080, scripts=(), touch=True):
    page = browser.new_page(width, height, touch=touch)
    page.add_script(RECORD_CSP)
    for source in scripts:
        page.add_script(source)
    page.goto(url)
    return page


def record_of(browser, url):
    """The settings' record as another page of the same site reads it (the game not loaded)."""
    reader = browser.new_page(800, 600, touch=False)
    reader.goto(url + "icon.svg")
    reader.wait_for("document.readyState === 'complete'", 10)
    return reader


def touch(page, points, kind):
    """One touch event of fingers given as (id, x, y): a touchStart lists every finger on the
    glass, the new one among them; a touchEnd the fingers that lift."""
    page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
        {"id": i, "x": x, "y": y} for (i, x, y) in points]})


def nothing_lost(chromium, url):
    """A change closed or frozen away within a second is kept, and the page asks to keep its storage."""
    b = cdp.Browser(chromium)
    try:
        asked = "window.centjesPersistAsked = 0; if (navigator.storage && navigator.storage.persist) {" \
                " const p = navigator.storage.persist.bind(navigator.storage);" \
                " navigator.storage.persist = () => { window.centjesPersistAsked++; return p(); }; }"
        page = open_game(b, url, scripts=(asked,))
        started(page)
        tap_until(page, 960 - 240, 540 + 212, "Taal:1")
        check(bool(page.wait_for("window.centjesPersistAsked > 0", 10, "a request for lasting storage")),
              "the page asks the browser to keep its storage (navigator.storage.persist)")
        page.call("Page.close")   # within a second of the change, on the main menu
        reader = record_of(b, url)
        kept = reader.wait_for("(%s).then(t => !!t && t.includes('\\ntaal=1\\n'))" % READ_RECORD, 10,
                               "the language in the stored settings")
        check(bool(kept), "a language chosen and the tab closed within a second: the change is kept")
        reader.call("Page.close")
        page = open_game(b, url)
        started(page)
        saved = "new TextDecoder().decode(FS.readFile(%r)).includes('\\ntaal=1\\n')" % SETTINGS
        check(bool(page.wait_for(saved, 10)), "the tab opened again starts in the language chosen")
        page.call("Page.close")
    finally:
        b.close()
    b = cdp.Browser(chromium)
    try:
        page = open_game(b, url)
        started(page)
        tap_until(page, 960 + 240, 540 + 212, "Taal:2")
        page.call("Page.setWebLifecycleState", {"state": "frozen"})   # as a tablet freezes a tab
        reader = record_of(b, url)
        kept = reader.wait_for("(%s).then(t => !!t && t.includes('\\ntaal=2\\n'))" % READ_RECORD, 10,
                               "the language in the stored settings")
        check(bool(kept), "a language chosen and the tab frozen at once: the change is written")
    except TimeoutError as e:
        check(False, str(e))
    finally:
        b.close()


def one_tab(browser, url):
    """A second tab waits with a message and writes nothing; it plays once the first closes."""
    first = open_game(browser, url)
    started(first)
    second = open_game(browser, url)
    second.wait_console("Centjes: already open in another tab; this one waits", timeout=30)
    time.sleep(1.5)
    check(second.eval("!(window.Module && Module.centjesFrames)") and
          "already open" in second.eval("document.getElementById('problem-text').textContent"),
          "a second tab of the game shows that the game is already open, and runs no game")
    first.call("Page.close")
    started(second, timeout=60)
    check(True, "once the first tab closes, the second one plays")
    second.call("Page.close")


def to_game_one(page, start):
    """From the main menu (its console from `start` on) to game 1 at groups 3 and 4, settled."""
    tap_until(page, 480, 640, "Play", start=start)
    time.sleep(1.0)
    page.tap(800, 640)    # groups 3 and 4
    time.sleep(1.0)
    page.tap(614, 303)    # game 1
    page.wait_for("Module.centjesScreen === 5", 20, "game 1")
    time.sleep(2.0)


def fingers(browser, url):
    """A resting thumb blocks no tap; two fingers tapping at once each lay their piece. The
    browser has only network voices here: no speaker, nothing said."""
    page = open_game(browser, url, scripts=(NETWORK_VOICES_ONLY,))
    to_game_one(page, started(page))
    slots = [(230 + 185 * c - 60, 234 - 60, 120, 120) for c in (1, 2, 3)]
    button = lambda k: (-845 + 210 * k + 960, 680)
    before = [settled(page, r) for r in slots]
    thumb = (7, 6, 1040)  # a thumb holding the tablet by its edge
    touch(page, [thumb], "touchStart")
    time.sleep(0.2)
    x, y = button(1)
    touch(page, [thumb, (8, x, y)], "touchStart")
    time.sleep(0.08)
    touch(page, [(8, x, y)], "touchEnd")            # that finger lifts; the thumb stays
    after = changes(page, slots[0], before[0])
    check(differs(before[0], region_mean(after, *slots[0])), "with a thumb resting on the glass a tap lays a piece")
    time.sleep(1.0)
    # Two children at once: a 2-cent piece pressed first, a 10-cent piece (gold) released first.
    (xa, ya), (xb, yb) = button(2), button(4)
    touch(page, [thumb, (8, xa, ya)], "touchStart")
    time.sleep(0.05)
    touch(page, [thumb, (8, xa, ya), (9, xb, yb)], "touchStart")
    time.sleep(0.08)
    touch(page, [(9, xb, yb)], "touchEnd")
    time.sleep(0.08)
    touch(page, [(8, xa, ya)], "touchEnd")
    time.sleep(2.0)
    png = still_picture(page)
    laid = [differs(before[i], region_mean(png, *slots[i])) for i in (1, 2)]
    check(all(laid), "two fingers tapping two buttons at once lay a piece each (%r)" % laid)
    gold = lambda m: m[1] / max(m[0], 1e-6)   # green over red: gold above copper
    second, third = region_mean(png, *slots[1]), region_mean(png, *slots[2])
    check(gold(second) > gold(third), "the pieces lie in the order of the releases: the 10 cents first "
          "(%.3f over %.3f)" % (gold(second), gold(third)))
    touch(page, [thumb], "touchEnd")
    shown = speaker_seen and not differs(region_mean(png, *SPEAKER), speaker_seen[0], 0.03)
    check(speaker_seen and not shown and page.eval("window.centjesSpoken.length") == 0,
          "with only network voices there is no speaker, and groups 3 and 4 hear nothing (%r)"
          % page.eval("window.centjesSpoken"))
    check(not page.exceptions, "no script errors with several fingers (%r)" % page.exceptions[:3])
    page.call("Page.close")


def view_follows(browser, url):
    """Turned, split or resized, the game sets its view up again and goes on where it was."""
    page = open_game(browser, url)
    start = started(page)
    tap_until(page, 480, 640, "Play", start=start)   # on to the level choice
    time.sleep(0.5)
    screen = page.eval("Module.centjesScreen")
    for (w, h, line) in ((1024, 768, "Landscape: Other Resolution"), (2340 // 2, 1080 // 2, "Landscape: iPhone X Resolution")):
        mark = len(page.console)
        page.resize(w, h)
        i = page.wait_console(line, mark, timeout=10)
        j = page.wait_console("game_width=1920", i, timeout=5)
        page.wait_console("game_height=1080", j, timeout=5)
        time.sleep(0.5)
        check(page.eval("Module.canvas.width") == w and page.eval("Module.centjesScreen") == screen,
              "at %d x %d the view is set up again (%s) and the game stays where it was" % (w, h, line))
    # The 2340 x 1080 shape: the layout's height fills the page, its width centred.
    png = still_picture(page)
    whole = region_mean(png, 0, 0, 2340 // 2, 1080 // 2)
    check(sum(whole) / 3 > 0.1, "the page of the new shape is drawn (mean %.2f)" % (sum(whole) / 3))
    turn = "getComputedStyle(document.getElementById('turn')).display"
    check(page.eval(turn) == "none", "a landscape page shows no turn-your-tablet picture")
    page.resize(600, 900)
    time.sleep(0.5)
    check(page.eval(turn) != "none" and page.eval("document.getElementById('turn-text').textContent") != "",
          "a page held upright shows the turn-your-tablet picture")
    mark = len(page.console)
    page.resize(1920, 1080)
    page.wait_console("Landscape: Other Resolution", mark, timeout=10)
    check(page.eval(turn) == "none", "turned back to landscape the picture goes and the game is there")
    check(not page.eval("window.centjesViolations.length"), "no breach of the page's policy (%r)"
          % page.eval("window.centjesViolations"))
    page.call("Page.close")


def storage_faults(chromium, url):
    """Storage that hangs, is missing or holds a broken record: the game starts with its defaults."""
    hang = "Object.defineProperty(window, 'indexedDB', { configurable: true, get() { return { open() { return {}; } }; } });"
    missing = "Object.defineProperty(window, 'indexedDB', { configurable: true, get() { return undefined; } });"
    for (script, said, what) in ((hang, "did not answer within 3 s", "a storage that never answers"),
                                 (missing, "has no storage for pages", "no window.indexedDB")):
        b = cdp.Browser(chromium)
        try:
            page = open_game(b, url, scripts=(script,))
            started(page, timeout=90)  # 3 s of waiting on the storage, then a load a busy machine slows
            page.wait_for("Module.centjesFrames > 10", 20, "frames")
            check(any(said in l for l in page.console) and not page.exceptions,
                  "%s: the game starts with its defaults and says so (%r)" % (what, page.exceptions[:2]))
        except TimeoutError as e:
            check(False, "%s: %s" % (what, e))
        finally:
            b.close()
    b = cdp.Browser(chromium)
    try:
        for (value, said, what) in (("{timestamp: new Date(), mode: 33206, contents: 'taal=1'}", "not a settings file",
                                     "a malformed record"),
                                    ("{timestamp: new Date(), mode: 33206, contents: new Uint8Array(1 << 20).fill(65)}",
                                     "too large", "an oversized record")):
            reader = record_of(b, url)
            reader.eval(PUT_RECORD % value)
            reader.call("Page.close")
            page = open_game(b, url)
            started(page)
            check(any(said in l for l in page.console), "%s is named on the console" % what)
            # The defaults: no language yet, so the language popup asks; the choice is saved.
            t = tap_until(page, 960 - 240, 540 + 212, "Taal:1")
            tap_until(page, 480, 640, "Play", start=t)
            page.wait_for(SAVED_TO_STORE, 20, "a save")
            page.call("Page.close")
            reader = record_of(b, url)
            text = reader.eval(READ_RECORD) or ""
            check("\ntaal=1\n" in text, "after %s the next save repairs the store" % what)
            reader.call("Page.close")
    except TimeoutError as e:
        check(False, str(e))
    finally:
        b.close()


# Answers that come late, as on a busy tablet: the one-tab lock's after the game's code is
# ready (LOCK_MS), a new store's opening, past its creation, later still (OPEN_MS).
LOCK_MS, OPEN_MS = 800, 2000
SLOW_ANSWERS = """
(() => {
  const ask = navigator.locks.request.bind(navigator.locks);
  navigator.locks.request = (name, opt, fn) => ask(name, opt, (lock) => new Promise((done) =>
    setTimeout(() => { window.centjesLockAnswered = performance.now(); done(fn(lock)); }, %d)));
  const open = indexedDB.open.bind(indexedDB);
  indexedDB.open = (...a) => {
    const r = open(...a);
    let own = null;
    r.addEventListener('success', (e) => setTimeout(() => {
      window.centjesStoreOpened = performance.now();
      if (own) own.call(r, e);
    }, %d));
    Object.defineProperty(r, 'onsuccess', { configurable: true, set(f) { own = f; }, get() { return own; } });
    return r;
  };
})();
""" % (LOCK_MS, OPEN_MS)


def slow_answers(chromium, url):
    """A first visit whose lock answers after the code is ready and whose new store opens later
    still: the game starts once the lock is here, without waiting for the empty store, and
    what it saves meanwhile reaches the store once it is open."""
    b = cdp.Browser(chromium)
    try:
        page = open_game(b, url, scripts=(SLOW_ANSWERS,))
        started(page)
        page.wait_for("Module.centjesFrames > 10", 20, "frames")
        first, lock = page.eval("Module.centjesFirstFrame"), page.eval("window.centjesLockAnswered")
        check(lock is not None and first >= lock, "the first frame waits for the lock's late answer (%s, %s ms)" % (lock, first))
        check(page.eval("!window.centjesStoreOpened && Module.centjesStore.state === 'opening'"),
              "the game plays while its new store is still opening")
        page.wait_for(SAVED_TO_STORE, 30, "the first start's settings written once the store is open")
        reader = record_of(b, url)
        text = reader.eval(READ_RECORD)
        check(bool(text) and text != "unreadable", "the settings saved while the store opened are in it (%r)" % (text or "")[:30])
        reader.call("Page.close")
        tap_until(page, 960 - 240, 540 + 212, "Taal:1")
        reader = record_of(b, url)
        kept = reader.wait_for("(%s).then(t => !!t && t.includes('\\ntaal=1\\n'))" % READ_RECORD, 10,
                               "the language in the stored settings")
        check(bool(kept) and not page.exceptions, "and so is the language chosen after (%r)" % page.exceptions[:2])
    except TimeoutError as e:
        check(False, "slow answers: %s" % e)
    finally:
        b.close()


# The children's record as the page's IndexedDB holds it, read without the game: each file
# put together from its pieces, as base64, by name ({} when there is none).
READ_PROGRESS = """
new Promise((done) => {
  const r = indexedDB.open('/libsdl');
  r.onsuccess = () => {
    const db = r.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return done({}); }
    const os = db.transaction(['FILE_DATA']).objectStore('FILE_DATA');
    const range = IDBKeyRange.bound('/libsdl/centjes/progress.db', '/libsdl/centjes/progress.db\\uffff');
    const keys = os.getAllKeys(range), values = os.getAll(range);
    values.onsuccess = () => {
      db.close();
      const notes = {}, pieces = {};
      keys.result.forEach((k, i) => {
        const name = k.substring('/libsdl/centjes/'.length), h = name.indexOf('#');
        if (h < 0) notes[name] = values.result[i];
        else (pieces[name.substring(0, h)] = pieces[name.substring(0, h)] || [])[+name.substring(h + 1)] = values.result[i];
      });
      const files = {};
      for (const name in notes) {
        const bytes = new Uint8Array(notes[name].size);
        (pieces[name] || []).forEach((p, i) => { if (p) bytes.set(p.subarray(0, Math.max(0, Math.min(p.length, bytes.length - i * 16384))), i * 16384); });
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        files[name] = btoa(text);
      }
      done(files);
    };
  };
})
"""

# Puts a progress.db of the record's form that is no database at all: three pieces of noise.
PUT_DAMAGED_PROGRESS = """
new Promise((done) => {
  const r = indexedDB.open('/libsdl', 21);
  r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
  r.onsuccess = () => {
    const db = r.result;
    const tx = db.transaction(['FILE_DATA'], 'readwrite'), os = tx.objectStore('FILE_DATA');
    const noise = new Uint8Array(40000);
    for (let i = 0; i < noise.length; ++i) noise[i] = (i * 7919 + 13) % 251;
    os.put({timestamp: new Date(), mode: 33206, size: noise.length, piece: 16384}, '/libsdl/centjes/progress.db');
    for (let i = 0; i * 16384 < noise.length; ++i)
      os.put(noise.slice(i * 16384, (i + 1) * 16384), '/libsdl/centjes/progress.db#' + String(i).padStart(6, '0'));
    tx.oncomplete = () => { db.close(); done(true); };
  };
})
"""

# A browser whose storage is full for the children's record (the settings still fit).
FULL_FOR_RECORD = """
(() => {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, key) {
    if (String(key).includes('progress.db')) throw new DOMException('the quota is used up', 'QuotaExceededError');
    return put.call(this, value, key);
  };
})();
"""

RECORD_IDLE = "Module.centjesStore && Module.centjesStore.progress.inFlight === 0"


def record_in_sqlite(files, work):
    """The stored record's children and answers, read by Python's own SQLite from its files."""
    import base64
    import sqlite3
    folder = tempfile.mkdtemp(dir=work)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(base64.b64decode(data))
    if "progress.db" not in files:
        return None
    db = sqlite3.connect(os.path.join(folder, "progress.db"))
    try:
        kids = db.execute("SELECT name FROM child ORDER BY name").fetchall()
        answers = db.execute("SELECT COUNT(*), MAX(CASE WHEN game = 1 THEN 1 ELSE 0 END) FROM answer").fetchone()
        ok = db.execute("PRAGMA integrity_check").fetchone()[0]
        return {"children": [k[0] for k in kids], "answers": answers[0], "game1": answers[1], "check": ok}
    finally:
        db.close()


def open_teacher(page):
    """From the main menu through the parental gate to the teacher's page (the gate names one
    of its eight OK buttons at random: the others close it, and it is opened again)."""
    oks = ((-430, -250), (0, -250), (430, -250), (430, 0), (430, 250), (0, 250), (-430, 250), (-430, 0))
    for attempt in range(80):
        mark = len(page.console)
        tap_until(page, 800, 640, "Settings", start=mark)
        time.sleep(0.8)
        dx, dy = oks[attempt % 8]
        page.tap(960 + dx, 440 + dy)
        time.sleep(0.4)
        if "Goed" in page.console[mark:]:
            break
        time.sleep(0.4)
    else:
        raise TimeoutError("the parental gate never opened")
    still_picture(page)   # the settings popup at rest: a tap beside it would close it
    page.tap(960 + 400, 440 + 360)   # its class button
    page.wait_for("Module.centjesScreen === 12", 10, "the teacher's page")
    still_picture(page)


def class_export(rows, path):
    """A CSV export of another tablet: `rows` answers of Ann the dog."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("answer_id,child,picture,time,game,level,exercise,products,right_cents,given_cents,attempt,correct,"
                "ms,read_aloud\n")
        for i in range(rows):
            f.write("%032x,Ann,1f436,2027-01-%02dT08:%02d:%02dZ,%d,34,\"\u20ac0,%02d + \u20ac1,20\",,%d,%d,1,%d,%d,0\n"
                    % (i + 1, 1 + i % 28, i // 60 % 60, i % 60, 1 + i % 6, i % 100, 120 + i % 100,
                       120 + i % 100 + (i % 3 == 0), int(i % 3 != 0), 900 + i % 700))


def lay_too_much(page, writes):
    """In game 1, notes of the largest kind laid until the store has written an answer more
    than `writes` (laying more than asked is an answer: a wrong one)."""
    for _ in range(12):
        page.tap(1690, 910)   # the 500-euro note
        time.sleep(0.35)
        if page.eval("Module.centjesStore.progress.inFlight + Module.centjesStore.progress.writes") > writes:
            return True
    return False


def children_kept(chromium, url, work):
    """A class's year of answers comes in through the import's file picker, a child answers, the
    tab is closed at once: opened again, the child and every answer are there."""
    rows = 10000
    csv_path = os.path.join(work, "centjes-20270115-080000.csv")
    class_export(rows, csv_path)
    b = cdp.Browser(chromium)
    chooser = []
    b.listeners.append(lambda m: m.get("method") == "Page.fileChooserOpened" and chooser.append(m))
    try:
        page = open_game(b, url)
        started(page)
        tap_until(page, 960 - 240, 540 + 212, "Taal:1")
        time.sleep(1.0)
        open_teacher(page)
        page.call("Page.setInterceptFileChooserDialog", {"enabled": True})
        for _ in range(20):
            page.tap(1220, 190)   # "Import"
            deadline = time.monotonic() + 1
            while not chooser and time.monotonic() < deadline:
                time.sleep(0.05)
            if chooser:
                break
        check(bool(chooser) and chooser[0]["params"].get("mode") == "selectMultiple",
              "the import opens the browser's file picker, for one file or more")
        page.call("DOM.setFileInputFiles", {"files": [csv_path], "backendNodeId": chooser[0]["params"]["backendNodeId"]})
        # The store is made (one write), then the answers merged into it (the next).
        page.wait_for("Module.centjesStore.progress.writes > 1 && " + RECORD_IDLE, 60, "the merged record stored")
        stored = record_in_sqlite(page.eval(READ_PROGRESS), work)
        check(stored and stored["children"] == ["Ann"] and stored["answers"] == rows,
              "the chosen export is merged and the record stored: %r" % stored)
        # Opened again, the game finds the child: "Who is playing?" after the splash.
        mark = len(page.console)
        page.reload()
        started(page, mark)
        page.wait_for("Module.centjesScreen === 11", 30, "Who is playing?")
        check(True, "after a reload the stored record has the child: the game asks who is playing")
        tap_until(page, 960, 600, "Kind:1", start=mark)
        time.sleep(0.3)
        page.tap(960, 600)   # a second tap goes on
        page.wait_for("Module.centjesScreen === 2", 10, "the main menu as Ann")
        to_game_one(page, mark)
        writes = page.eval("Module.centjesStore.progress.writes")
        check(lay_too_much(page, writes), "in game 1 an answer is recorded and stored")
        page.wait_for(RECORD_IDLE, 20, "the answer stored")
        last = page.eval("Module.centjesStore.progress.last")
        size = page.eval("FS.stat('/libsdl/centjes/progress.db').size + (FS.analyzePath('/libsdl/centjes/progress.db-wal')"
                      ".exists ? FS.stat('/libsdl/centjes/progress.db-wal').size : 0)")
        print("figure: record_write_per_answer_ms %.2f (%.2f ms on the game's own time; %d bytes in %d pieces of a"
              " %d-byte record)" % (last["totalMs"], last["captureMs"], last["bytes"], last["pieces"], size), flush=True)
        check(last["bytes"] < size / 4, "an answer writes only the pieces it changed (%d of %d bytes)"
              % (last["bytes"], size))
        # The next answer, and the tab closed the moment it is recorded.
        writes = page.eval("Module.centjesStore.progress.writes")
        lay_too_much(page, writes)
        page.call("Page.close")
        reader = record_of(b, url)
        stored = record_in_sqlite(reader.eval(READ_PROGRESS), work)
        check(stored and stored["children"] == ["Ann"] and stored["answers"] >= rows + 2 and stored["game1"] == 1
              and stored["check"] == "ok",
              "an answer given and the tab closed at once: the child and every answer are kept (%r)" % stored)
        reader.call("Page.close")
        page = open_game(b, url)
        started(page)
        page.wait_for("Module.centjesScreen === 11", 30, "Who is playing? again")
        check(not page.exceptions, "no script errors with a class's record (%r)" % page.exceptions[:3])
        page.call("Page.close")
    except (TimeoutError, RuntimeError) as e:
        check(False, "children kept: %s" % e)
    finally:
        b.close()


def record_faults(chromium, url):
    """A damaged stored record is kept aside and a new one begun; a storage too full for the
    record lets the game play on and says so."""
    b = cdp.Browser(chromium)
    try:
        reader = record_of(b, url)
        reader.eval(PUT_DAMAGED_PROGRESS)
        damaged = reader.eval(READ_PROGRESS)["progress.db"]
        reader.call("Page.close")
        page = open_game(b, url)
        started(page)
        page.wait_for("Module.centjesFrames > 10", 30, "frames")
        page.wait_for(RECORD_IDLE + " && Module.centjesStore.progress.writes > 0", 30, "the record stored")
        said = [l for l in page.console if "progress.db is damaged" in l]
        check(bool(said), "a damaged stored record is named on the console (%r)" % said[:1])
        page.call("Page.close")
        reader = record_of(b, url)
        files = reader.eval(READ_PROGRESS)
        aside = [n for n in files if n.startswith("progress.db.damaged-") and not n.endswith("-wal")]
        check(len(aside) == 1 and files[aside[0]] == damaged and "progress.db" in files,
              "the damaged record is kept aside whole, as %r, and a new one begun (%r)" % (aside, sorted(files)))
        reader.call("Page.close")
    except (TimeoutError, RuntimeError, KeyError) as e:
        check(False, "a damaged stored record: %s" % e)
    finally:
        b.close()
    b = cdp.Browser(chromium)
    try:
        page = open_game(b, url, scripts=(FULL_FOR_RECORD,))
        started(page)
        tap_until(page, 960 - 240, 540 + 212, "Taal:1")
        time.sleep(1.0)
        open_teacher(page)
        page.tap(560, 190)   # "Add a child"
        time.sleep(1.0)
        for (x, y) in ((960 - 4.5 * 128 + 1 * 128, 480), (960 + 520, 540 + 270)):   # "W", then OK
            page.tap(x, y)
            time.sleep(0.4)
        page.wait_for("FS.analyzePath('/libsdl/centjes/progress.db').exists", 10, "the record begun")
        time.sleep(0.5)
        said = [l for l in page.console if "record could not be kept in the browser: QuotaExceededError" in l]
        frames = page.eval("Module.centjesFrames")
        time.sleep(0.5)
        check(bool(said) and page.eval("Module.centjesStore.recordKept()") is False and
              page.eval("Module.centjesFrames") > frames and not page.exceptions,
              "a storage too full for the record: the game plays on and says so (%r)" % said[:1])
        page.call("Page.close")
    except (TimeoutError, RuntimeError) as e:
        check(False, "a storage too full for the record: %s" % e)
    finally:
        b.close()


class Server:
    """serve.py on a folder, on a free port; `url` once it listens."""

    def __init__(self, folder, *args):
        self.work = tempfile.mkdtemp(prefix="centjes-web-serve-")
        port_file = os.path.join(self.work, "port")
        self.proc = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web", "serve.py"), folder, "0",
                                      "--port-file", port_file] + list(args), stdout=subprocess.DEVNULL)
        for _ in range(200):
            if os.path.exists(port_file):
                break
            time.sleep(0.05)
        self.port = int(open(port_file).read().strip())
        self.url = "http://127.0.0.1:%d/" % self.port

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=10)
        shutil.rmtree(self.work, ignore_errors=True)


def copy_site(into, leave_out=()):
    os.makedirs(into)
    for f in os.listdir(SITE):
        if f not in leave_out and not any(f.startswith(x + ".") for x in leave_out):
            shutil.copy2(os.path.join(SITE, f), into)


def cannot_start(chromium, work):
    """A file the server does not give: a plain message in the page's language names it."""
    cases = (("centjes.data", "fr-FR", "Le fichier"), ("centjes.wasm", "nl-NL", "Het bestand"))
    for (gone, language, words) in cases:
        folder = os.path.join(work, "without-" + gone)
        copy_site(folder, (gone,))
        server = Server(folder, "--csp")
        b = cdp.Browser(chromium)
        try:
            lang = "Object.defineProperty(navigator, 'languages', { get: () => [%r] });" % language
            page = open_game(b, server.url, scripts=(lang,))
            text = page.wait_for("!document.getElementById('problem').hidden && "
                                 "document.getElementById('problem-text').textContent", 60, "the message")
            check(gone in text and text.startswith(words),
                  "without %s the page says so in %s, naming the file (%r)" % (gone, language, text[:60]))
        except TimeoutError as e:
            check(False, "without %s: %s" % (gone, e))
        finally:
            b.close()
            server.close()


def failed_while_waiting(chromium, work):
    """A second tab loads the game while it waits for its turn: a start that fails meanwhile
    keeps its message, through the wait and when the turn comes."""
    folder = os.path.join(work, "without-data-waiting")
    copy_site(folder, ("centjes.data",))
    server = Server(folder, "--csp")
    b = cdp.Browser(chromium)
    shown = ("(!document.getElementById('problem').hidden && "
             "document.getElementById('problem-text').textContent)")
    try:
        # Another tab of the site holds the game's turn for 3 s.
        holder = b.new_page(800, 600, touch=False)
        holder.goto(server.url + "icon.svg")
        holder.wait_for("document.readyState === 'complete'", 10)
        holder.eval("navigator.locks.request('centjes-game', () => new Promise((r) => setTimeout(r, 3000))), true")
        page = open_game(b, server.url)
        page.wait_console("Centjes: already open in another tab; this one waits", timeout=30)
        during = page.wait_for("(%s || '').includes('centjes.data') && %s" % (shown, shown), 30,
                               "the message while waiting")
        page.wait_for("navigator.locks.query().then((q) => q.held.length > 0 && q.pending.length === 0)", 30,
                      "this tab's turn")
        time.sleep(0.5)
        after = page.eval(shown)
        check("centjes.data" in during and after == during,
              "a start that failed while the tab waited keeps saying why when its turn comes (%r)" % (after or "")[:50])
    except TimeoutError as e:
        check(False, "a start that failed while the tab waited: %s" % e)
    finally:
        b.close()
        server.close()


def first_visit(chromium, work):
    """On a slow network (a classroom's share of an access point, through a real 2 Mbit/s
    link) the page shows its own picture with a progress bar at once, and the first visit,
    the offline copy included, downloads every file once."""
    log = os.path.join(work, "first-visit.log")
    server = Server(SITE, "--log", log)
    link = throttle.Throttle(server.port, 2, 80)
    b = cdp.Browser(chromium)
    try:
        page = b.new_page(1920, 1080, touch=False)
        page.add_script("window.centjesBar = []; (function look() {"
                        " const f = document.getElementById('fill'); if (f) window.centjesBar.push(f.style.width);"
                        " if (!(window.Module && Module.centjesFirstFrame)) requestAnimationFrame(look); })();")
        page.goto(link.url)
        page.wait_for("window.Module && Module.centjesFirstFrame", 120, "the game's first frame")
        paint = page.eval("(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime || 0")
        first = page.eval("Module.centjesFirstFrame")
        bar = [float(w.rstrip('%') or 0) for w in page.eval("window.centjesBar")]
        check(0 < paint < first and paint < 2000, "on a throttled network the page shows its picture at %.0f ms, the game at %.0f ms"
              % (paint, first))
        check(any(5 < w < 100 for w in bar), "its progress bar shows how far the files have come (%s)"
              % " ".join(sorted(set(w for w in page.eval("window.centjesBar")))[:8]))
        time.sleep(0.5)
        check(page.eval("document.getElementById('loading').classList.contains('gone')"),
              "the picture gives way to the game")
        page.wait_for("navigator.serviceWorker.controller !== null", 60, "the page under the service worker")
        page.wait_for("caches.keys().then(k => k.length === 1 && caches.open(k[0]).then(c => c.keys()))"
                      ".then(l => l && l.length >= 12)", 60, "the offline copy")
        bodies = {}
        for line in open(log):
            method, path, status, _ = line.split()
            if method == "GET" and status == "200":
                path = "/index.html" if path == "/" else path
                bodies[path] = bodies.get(path, 0) + 1
        kept = ["/" + f for f in sw_files(SITE)]
        twice = sorted(f for f, n in bodies.items() if n > 1)
        check(not twice and all(bodies.get(f) == 1 for f in kept),
              "the first visit with its offline copy downloads each of the %d files once (twice: %s; none: %s)"
              % (len(kept), twice, [f for f in kept if f not in bodies]))
    except TimeoutError as e:
        check(False, "first visit: %s" % e)
    finally:
        b.close()
        link.close()
        server.close()


def sw_files(folder):
    """The files the service worker of the site in `folder` keeps."""
    import re
    return re.findall(r"^  '([^']+)': '[0-9a-f]{64}',$", open(os.path.join(folder, "sw.js")).read(), re.M)


def update_arrives(chromium, work):
    """With long-lived caching headers a new release reaches the page within two reloads."""
    folder = os.path.join(work, "release")
    copy_site(folder)
    server = Server(folder, "--cache", "max-age=86400")
    b = cdp.Browser(chromium)
    try:
        page = open_game(b, server.url)
        started(page)
        page.wait_for("navigator.serviceWorker.controller !== null", 30, "the page under the service worker")
        page.wait_for("caches.keys().then(k => k.length === 1 && caches.open(k[0]).then(c => c.keys()))"
                      ".then(l => l && l.length >= 12)", 30, "the offline copy")
        # The second release, built as the build does it: the game says so on its console, the
        # worker lists the new file's SHA-256 under a new cache name.
        for f in os.listdir(folder):
            if f.endswith((".br", ".gz")) and f.startswith(("centjes.js", "sw.js")):
                os.remove(os.path.join(folder, f))
        with open(os.path.join(folder, "centjes.js"), "a") as f:
            f.write('\nconsole.log("Centjes: release two");\n')
        subprocess.run(["cmake", "-DSITE=" + folder, "-DTEMPLATE=" + os.path.join(ROOT, "web", "sw.js"),
                        "-P", os.path.join(ROOT, "web", "stamp.cmake")], check=True)
        arrived = False
        for n in (1, 2):
            mark = len(page.console)
            page.reload()
            started(page, mark)
            if "Centjes: a new version takes over" in page.console[mark:]:
                try:   # the page starts again on the new files
                    page.wait_console("Centjes: release two", mark, timeout=30)
                except TimeoutError:
                    pass
            if "Centjes: release two" in page.console[mark:]:
                arrived = True
                break
            # The check for a new version, made as the game starts, has fetched it by now.
            page.wait_for("window.centjesVersionCheck && window.centjesVersionCheck.then(() =>"
                          " navigator.serviceWorker.getRegistration()).then(r => !!r && !r.installing)", 30,
                          "the new version's download")
            if "Centjes: release two" in page.console[mark:]:
                arrived = True
                break
        check(arrived, "behind max-age=86400 the second release reaches the page within two reloads (%r)"
              % [l for l in page.console if l.startswith("Centjes")][-6:])
    except TimeoutError as e:
        check(False, str(e))
    finally:
        b.close()
        server.close()


def altered_file(chromium, work):
    """A server that sends a file other than the build's (a host that rewrites its pages)
    still gets the offline copy, with the file as the server sends it."""
    folder = os.path.join(work, "altered")
    copy_site(folder, leave_out=("page.css",))
    with open(os.path.join(SITE, "page.css")) as f, open(os.path.join(folder, "page.css"), "w") as out:
        out.write(f.read() + "\n/* rewritten by the host */\n")
    server = Server(folder)
    b = cdp.Browser(chromium)
    try:
        page = open_game(b, server.url)
        started(page)
        page.wait_for("navigator.serviceWorker.controller !== null", 30, "the page under the service worker")
        kept = page.wait_for("caches.keys().then(k => k.length === 1 && caches.open(k[0]).then(c =>"
                             " c.keys().then(l => l.length >= 12 && c.match('page.css')).then(r => r && r.text())))",
                             30, "the offline copy")
        check("rewritten by the host" in kept, "a file the host rewrote is kept as the host sends it: the offline copy is whole")
    except TimeoutError as e:
        check(False, "a file the host rewrote: %s" % e)
    finally:
        b.close()
        server.close()


def precompressed(url):
    """Every large file has .br and .gz siblings, which make serve sends to a browser that
    takes them; the fonts in the data file are cut down to the game's characters."""
    import gzip
    import urllib.request
    for name in ("centjes.js", "centjes.wasm", "centjes.data"):
        plain = open(os.path.join(SITE, name), "rb").read()
        for enc, ext in (("br", ".br"), ("gzip", ".gz")):
            req = urllib.request.Request(url + name, headers={"Accept-Encoding": enc})
            with urllib.request.urlopen(req, timeout=30) as r:
                body, got = r.read(), r.headers.get("Content-Encoding")
            sibling = os.path.join(SITE, name + ext)
            same = os.path.exists(sibling) and body == open(sibling, "rb").read()
            if enc == "gzip":
                same = same and gzip.decompress(body) == plain
            check(got == enc and same and len(body) < len(plain),
                  "%s comes as %s (%d of %d bytes)" % (name, enc, len(body), len(plain)))
    with urllib.request.urlopen(url + "centjes.wasm", timeout=30) as r:
        check(r.headers.get("Content-Encoding") is None, "a browser that takes neither gets the file itself")
    data = os.path.getsize(os.path.join(SITE, "centjes.data"))
    check(data < 600 * 1000, "the data file, with the cut-down fonts, is %d bytes" % data)


def main():
    # A test stopped from outside (ctest's timeout) still closes its browser and server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    chromium = cdp.find_chromium()
    if not chromium:
        print("SKIPPED: no Chromium (install Debian's chromium, or set CENTJES_CHROMIUM)")
        return 77
    if "CENTJES_WEB_SITE" not in os.environ:
        subprocess.run(["bash", os.path.join(ROOT, "tools", "web", "build.sh")], check=True,
                       stdout=subprocess.DEVNULL)
    work = tempfile.mkdtemp(prefix="centjes-web-test-")
    port_file = os.path.join(work, "port")
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web", "serve.py"), SITE,
                               "0", "--port-file", port_file, "--csp"], stdout=subprocess.DEVNULL)
    browser = None
    try:
        for _ in range(200):
            if os.path.exists(port_file):
                break
            time.sleep(0.05)
        url = "http://127.0.0.1:%s/" % open(port_file).read().strip()
        browser = cdp.Browser(chromium)
        precompressed(url)
        first_start(browser, url)
        fingers(browser, url)
        view_follows(browser, url)
        one_tab(browser, url)
        storage_refused(browser, url)
        school_defaults(browser, work)
        nothing_lost(chromium, url)
        storage_faults(chromium, url)
        slow_answers(chromium, url)
        children_kept(chromium, url, work)
        record_faults(chromium, url)
        first_visit(chromium, work)
        cannot_start(chromium, work)
        failed_while_waiting(chromium, work)
        update_arrives(chromium, work)
        altered_file(chromium, work)
        four_by_three(browser, url, server)
    except Exception as e:  # a step that could not go on
        check(False, "%s: %s" % (type(e).__name__, e))
    finally:
        if browser:
            browser.close()
        if server.poll() is None:
            server.terminate()
            server.wait(timeout=10)
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("web browser test: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
