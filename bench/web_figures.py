#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""make bench-web: the browser build's figures as `name: value` lines (notes on stderr).

web_first_load_kb        what the page itself has fetched over the network (as transferred:
                         compressed, as make serve sends the build's .br siblings, with the
                         headers) on a first visit in a fresh profile, at the game's first
                         frame (kB = 10^3)
web_download_mb          all the server sent on that first visit until the service worker also
                         holds its offline copy (MB = 10^6)
web_first_picture_10mbit_ms  navigation start to the page's first picture (its loading picture)
                         on a first visit through a real 10 Mbit/s link with a 40 ms round trip
                         (tools/web/throttle.py; median of WEB_RUNS visits)
web_first_frame_10mbit_ms    the same to the game's first frame
web_first_picture_2mbit_ms   the same through 2 Mbit/s with an 80 ms round trip: one tablet's
web_first_frame_2mbit_ms     share of a classroom's access point when thirty load at once
web_first_frame_ms       navigation start to the first frame drawn (median of runs)
web_first_frame_vs_bare  the same over a bare SDL2 page built and served the same way that shows
                         one small image, measured by turns with the game in this run; like the
                         game at one pixel to one it draws on the window surface (a 2D canvas,
                         no WebGL context to wait for), so it hides no cost the game avoids
web_late_frames_pct      animation frames more than half a frame late while the language popup
                         rises at 1920 x 1080 on a first start: from the main menu's first
                         frame (the screen change included) until the popup stands still
web_late_frames_bare_pct the same stretch of the bare page: how late this browser and machine
                         are by themselves (headless Chromium draws WebGL on the CPU)
web_late_frames_960x540_pct  the popup's rise on a page of a quarter of the pixels: the share
                         of the lateness that is pixels filled, not the game's own work
web_gl_first_frame_ms    the first frame on a page of two device pixels to a CSS pixel (a tablet's),
                         where the game draws through WebGL, not on the CPU; headless Chromium has
                         no GPU and draws that WebGL on the CPU itself (SwiftShader)
web_gl_first_frame_vs_bare  the same over the bare page at two pixels to one, by turns, where it
                         draws with SDL's renderer through WebGL as the game does
web_late_frames_webgl_dpr2_cpu_drawn_pct  the popup's rise on a 1280 x 720 page at two device pixels to
                         one, where the game draws with WebGL (as on tablets); headless
                         Chromium has no GPU and draws that WebGL on the CPU, so this is far
                         slower than on a tablet's GPU (each --use-gl/--use-angle variant of
                         Debian's Chromium that has WebGL draws it with SwiftShader): the rise is on
                         time with WebGL at 1920 x 1080 device pixels, and on the CPU path at
                         2560 x 1440
Each late-frame figure is the median of WEB_RUNS visits."""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
import cdp  # noqa: E402
import throttle  # noqa: E402

GAME = os.path.join(ROOT, "build-web", "game", "site")
BARE = os.path.join(ROOT, "build-web", "game", "bare")
RUNS = int(os.environ.get("WEB_RUNS", "5"))

# Every animation frame's time from the start of the page, with the game's screen then and
# whether its last frame drew, for the late-frame count.
RECORD_FRAMES = """
window.centjesAnimationFrames = [];
(function tick(t) {
  var m = window.Module || {};
  window.centjesAnimationFrames.push([t, m.centjesScreen === undefined ? -1 : m.centjesScreen, m.centjesDrew ? 1 : 0]);
  requestAnimationFrame(tick);
})(0);
"""
# The popup's rise is over once the main menu has been still for this many animation frames.
STILL_FRAMES = 10


def note(*a):
    print("#", *a, file=sys.stderr, flush=True)


class Server:
    def __init__(self, folder):
        self.work = tempfile.mkdtemp(prefix="centjes-web-bench-")
        self.log = os.path.join(self.work, "log")
        port_file = os.path.join(self.work, "port")
        self.proc = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "web", "serve.py"), folder,
                                      "0", "--log", self.log, "--port-file", port_file], stdout=subprocess.DEVNULL)
        for _ in range(200):
            if os.path.exists(port_file):
                break
            time.sleep(0.05)
        self.port = int(open(port_file).read().strip())
        self.url = "http://127.0.0.1:%d/" % self.port

    def bytes_sent(self):
        try:
            with open(self.log) as f:
                return sum(int(line.split()[-1]) for line in f if line.strip())
        except FileNotFoundError:
            return 0

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)
        shutil.rmtree(self.work, ignore_errors=True)


OPEN = []  # browsers not closed yet, closed at the end whatever happens


def first_frame(chromium, url, wait_worker=False, record=False, size=(1920, 1080), scale=1):
    """One visit in a fresh browser: the page's first-frame time, and the page itself."""
    b = cdp.Browser(chromium)
    OPEN.append(b)
    p = b.new_page(size[0], size[1], touch=False)
    if scale != 1:
        p.resize(size[0], size[1], scale=scale)
    if record:
        p.add_script(RECORD_FRAMES)
    p.goto(url)
    t = p.wait_for("Module.centjesFirstFrame", 120, "a first frame")
    if wait_worker:
        p.wait_for("navigator.serviceWorker.controller !== null", 60, "the service worker")
    return t, b, p


def rise(record):
    """(start, end) of the popup's rise in a record of animation frames: from the animation
    frame that changed the screen after the splash to the one that drew the popup's last move
    (each record tells whether the game's frame in the animation frame before it drew; STILL_FRAMES
    still ones in a row end the rise); None if unfinished."""
    splash = next((s for _, s, _ in record if s >= 0), None)
    start = next((i for i, (_, s, _) in enumerate(record) if splash is not None and s > splash), None)
    if start is None:
        return None
    run = 0
    for i in range(start + 1, len(record)):
        run = run + 1 if not record[i][2] else 0
        if run == STILL_FRAMES:
            return record[max(0, start - 1)][0], record[i - STILL_FRAMES][0]
    return None


def late_frames(chromium, url, what, size=(1920, 1080), stretch=None, scale=1):
    """Percentage of animation frames more than half a frame late during the language popup's
    rise on a first start, and that stretch as times after the first frame. The bare page,
    which has no popup, is measured over a stretch given."""
    t0, b, p = first_frame(chromium, url, record=True, size=size, scale=scale)
    deadline = time.monotonic() + 60
    while True:
        record = p.eval("window.centjesAnimationFrames")
        found = stretch and record[-1][0] > t0 + stretch[1] and (t0 + stretch[0], t0 + stretch[1])
        found = found or (not stretch and rise(record))
        if found or time.monotonic() > deadline:
            break
        time.sleep(0.5)
    drawing = p.eval("Module.centjesCanvasDrawing || 'webgl'")
    b.close()
    if not found:
        raise RuntimeError("%s: the popup did not come to rest" % what)
    frames = [t for t, _, _ in record if found[0] <= t <= found[1]]
    gaps = [q - a for a, q in zip(frames, frames[1:])]
    late = sum(1 for d in gaps if d > 1.5 * 1000 / 60)
    note("%s (%s): %d animation frames in %.2f s, %d late, the longest %.0f ms"
         % (what, drawing, len(frames), (found[1] - found[0]) / 1000, late, max(gaps) if gaps else 0))
    return 100.0 * late / max(1, len(gaps)), (found[0] - t0, found[1] - t0)


def median_late(chromium, url, what, size=(1920, 1080), stretch=None, scale=1):
    runs = [late_frames(chromium, url, what, size, stretch, scale) for _ in range(RUNS)]
    return statistics.median(r[0] for r in runs), runs[len(runs) // 2][1]


def through_link(chromium, server, mbit, rtt_ms):
    """First visits through a slow link in front of `server`: the medians of the first picture
    (the page's first contentful paint) and of the game's first frame, in ms."""
    link = throttle.Throttle(server.port, mbit, rtt_ms)
    pictures, frames = [], []
    try:
        for _ in range(RUNS):
            tg, b, p = first_frame(chromium, link.url)
            pictures.append(p.eval("(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime || 0"))
            frames.append(tg)
            b.close()
    finally:
        link.close()
    note("at %g Mbit/s, %g ms round trip, first picture (ms): %s" % (mbit, rtt_ms, " ".join("%.0f" % v for v in pictures)))
    note("at %g Mbit/s, %g ms round trip, game's first frame (ms): %s" % (mbit, rtt_ms, " ".join("%.0f" % v for v in frames)))
    return statistics.median(pictures), statistics.median(frames)


def gl_first_frames(chromium, game_url, bare_url):
    """The WebGL path: first frames of the game and the bare page, by turns, on a 1920 x 1080
    page at two device pixels to one (after one unmeasured visit of each)."""
    def visit(url):
        b = cdp.Browser(chromium)
        OPEN.append(b)
        p = b.new_page(1920, 1080, touch=False)
        p.resize(1920, 1080, scale=2)
        p.goto(url)
        t = p.wait_for("Module.centjesFirstFrame", 120, "a first frame")
        drawing = p.eval("Module.centjesCanvasDrawing || 'webgl'")
        b.close()
        return t, drawing
    g, r = [], []
    for i in range(RUNS + 1):
        (tg, drawing), (tb, _) = visit(game_url), visit(bare_url)
        if i:
            g.append(tg)
            r.append(tb)
    note("first frame at two pixels to one (ms), game (%s, drawn on the CPU by headless Chromium): %s"
         % (drawing, " ".join("%.0f" % v for v in g)))
    note("first frame at two pixels to one (ms), bare: %s" % " ".join("%.0f" % v for v in r))
    return statistics.median(g), statistics.median(r)


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    chromium = cdp.find_chromium()
    if not chromium:
        note("no Chromium: the browser figures are left out")
        return 0
    subprocess.run(["bash", os.path.join(ROOT, "tools", "web", "build.sh")], check=True, stdout=subprocess.DEVNULL)
    game, bare = Server(GAME), Server(BARE)
    try:
        # Download: a first visit until the game's first frame, then until the offline copy is complete.
        t, b, p = first_frame(chromium, game.url)
        first_load_kb = p.eval("performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
                               ".reduce((a, e) => a + (e.transferSize || 0), 0)") / 1e3
        p.wait_for("navigator.serviceWorker.controller !== null", 60, "the service worker")
        p.wait_for("caches.keys().then(k => Promise.all(k.map(n => caches.open(n).then(c => c.keys()))))"
                   ".then(all => all.some(l => l.length >= 12))", 60, "the offline copy")
        b.close()
        mb = game.bytes_sent() / 1e6

        # The first picture and the game's first frame on a school's network.
        picture_10, frame_10 = through_link(chromium, game, 10, 40)
        picture_2, frame_2 = through_link(chromium, game, 2, 80)

        # First frame, by turns (after one unmeasured visit of each).
        g, r = [], []
        for i in range(RUNS + 1):
            tg, b, _ = first_frame(chromium, game.url)
            b.close()
            tb, b, _ = first_frame(chromium, bare.url)
            b.close()
            if i:
                g.append(tg)
                r.append(tb)
        note("first frame (ms) game: %s" % " ".join("%.0f" % v for v in g))
        note("first frame (ms) bare: %s" % " ".join("%.0f" % v for v in r))

        # Late frames while the language popup rises (a first start: no settings yet), and
        # in the bare page over the same stretch, for how late this browser is by itself.
        late_game, stretch = median_late(chromium, game.url, "popup rise")
        late_bare, _ = median_late(chromium, bare.url, "bare page", stretch=stretch)
        # A quarter of the pixels: how much of the lateness is the browser filling pixels.
        late_small, _ = median_late(chromium, game.url, "popup rise at 960 x 540", (960, 540))
        gl_game, gl_bare = gl_first_frames(chromium, game.url, bare.url)
        # The path of tablets: WebGL at two device pixels to one (here drawn on the CPU).
        late_webgl, _ = median_late(chromium, game.url, "popup rise, WebGL at 2x", (1280, 720), scale=2)

        print("web_first_load_kb: %.0f" % first_load_kb)
        print("web_download_mb: %.2f" % mb)
        print("web_first_picture_10mbit_ms: %.0f" % picture_10)
        print("web_first_frame_10mbit_ms: %.0f" % frame_10)
        print("web_first_picture_2mbit_ms: %.0f" % picture_2)
        print("web_first_frame_2mbit_ms: %.0f" % frame_2)
        print("web_first_frame_ms: %.0f" % statistics.median(g))
        print("web_first_frame_bare_ms: %.0f" % statistics.median(r))
        print("web_first_frame_vs_bare: %.2f" % (statistics.median(g) / statistics.median(r)))
        print("web_late_frames_pct: %.2f" % late_game)
        print("web_late_frames_bare_pct: %.2f" % late_bare)
        print("web_late_frames_960x540_pct: %.2f" % late_small)
        print("web_gl_first_frame_ms: %.0f" % gl_game)
        print("web_gl_first_frame_vs_bare: %.2f" % (gl_game / gl_bare))
        print("web_late_frames_webgl_dpr2_cpu_drawn_pct: %.2f" % late_webgl)
    finally:
        for b in OPEN:
            b.close()
        game.close()
        bare.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
