// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's main loop: the page's animation frames drive the game at 60 frames a second
// of game time, whatever the display's own rate; nothing on this thread ever waits. The
// settings live in the browser's lasting storage (IndexedDB under /libsdl, where SDL keeps its
// preference folder), read before the game starts, and copied back after every save; each
// child's progress likewise after every answer. web/storage.js, the page's first script,
// opens that storage while the page still loads; the game's main opens the window meanwhile,
// and the game starts the moment the storage answers (at once on a first visit).
#include "platform/sdl_app.h"
#include "platform/asset_check.h"
#include "platform/ini.h"
#include "platform/sdl_session.h"

#include <SDL.h>
#include <emscripten.h>

#include <memory>

// web/library.js: keeps the JavaScript helpers SDL2's inline scripts need in the build.
extern "C" void centjes_link_helpers();

namespace plat {
namespace {
void save_now();
void start_now();
}
}  // namespace plat

// The page calls this when it is hidden, frozen or closed.
extern "C" EMSCRIPTEN_KEEPALIVE void centjes_save_now() { plat::save_now(); }
// And this once the tab may play: the first frame then comes at once, not an animation frame later.
extern "C" EMSCRIPTEN_KEEPALIVE void centjes_start_now() { plat::start_now(); }

namespace plat {

namespace {

constexpr double frame_ms = 1000.0 / 60.0;
// Animation frames come a little early or late; one within a quarter frame of its time counts
// as on time, so a 60 Hz display runs one game frame per animation frame and a 120 Hz one
// every other.
constexpr double slack_ms = frame_ms / 4;
// After a long pause (a hidden tab) the game goes on from now instead of racing to catch up.
constexpr int most_frames_at_once = 4;
// Images are made ahead between still frames for at most this long.
constexpr double idle_budget_ms = 6.0;
// Asset files checked an animation frame, after the first: each costs the page's script a
// few of its file calls.
constexpr std::size_t files_per_frame = 12;

struct web_game {
    app_config cfg;
    std::unique_ptr<sdl_session> session;
    std::unique_ptr<asset_checker> checker;
    bool files_looked_at = false;  // the asset check has begun
    double next = 0;
    bool over = false;
};
web_game* game = nullptr;

// The settings' storage is opened by web/storage.js while the page loads; the game starts
// once it has answered (or failed, or kept it waiting 3 s): the settings are then in the file
// system, or the game starts with its defaults. It starts only in the tab that plays: the
// page loads the game while it finds out (Module.centjesMayStart false until then).
EM_JS(int, web_may_start, (), {
    if (Module.centjesMayStart === false) return 0;
    return Module.centjesStore.ready() ? 1 : 0;
});
EM_JS(void, web_sync_storage, (const char* path), { Module.centjesStore.write(UTF8ToString(path)); });
EM_JS(int, web_record_kept, (), { return Module.centjesStore.recordKept() ? 1 : 0; });

// A page can be hidden, frozen by the tablet or closed at any moment, with no screen end
// before it: the settings are written then, as the desktop writes them when its window closes.
EM_JS(void, web_watch_page, (), {
    var save = function() { if (Module._centjes_save_now) Module._centjes_save_now(); };
    document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'hidden') save(); });
    window.addEventListener('pagehide', save);
    document.addEventListener('freeze', save);
});

// Browsers let a page play sound only in answer to the child's touch, tap, click or key, and
// not all on the same event: Chromium grants it on the end of a touch, older ones on its
// start, iOS Safari only on its end. The sound is unlocked within each such event until it
// runs, so the first touch starts it whichever event the browser grants; SDL's audio takes
// the context made here.
EM_JS(void, web_watch_gesture, (), {
    Module.centjesGesture = 0;
    var names = ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'click', 'keydown'];
    var unlock = function() {
        Module.centjesGesture = 1;
        var sdl = Module.SDL2 = Module.SDL2 || {};
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!sdl.audioContext && Context) { try { sdl.audioContext = new Context(); } catch (e) {} }
        var a = sdl.audioContext;
        if (!a) return;
        if (a.state === 'running') { names.forEach(function(n) { window.removeEventListener(n, unlock, true); }); return; }
        try {
            // A silent moment played inside the event: what iOS takes as the unlock.
            var src = a.createBufferSource();
            src.buffer = a.createBuffer(1, 1, 22050);
            src.connect(a.destination);
            src.start(0);
        } catch (e) {}
        if (a.resume) a.resume().catch(function() {});
    };
    names.forEach(function(n) { window.addEventListener(n, unlock, {capture : true, passive : true}); });
});

EM_JS(int, web_gesture_seen, (), { return Module.centjesGesture ? 1 : 0; });

EM_JS(int, web_page_width, (), {
    var c = Module.canvas;
    return Math.max(1, Math.round(c && c.clientWidth ? c.clientWidth : window.innerWidth));
});

EM_JS(int, web_page_height, (), {
    var c = Module.canvas;
    return Math.max(1, Math.round(c && c.clientHeight ? c.clientHeight : window.innerHeight));
});

// What the page and its tests can read: the first frame drawn, the game frames run, the
// screen shown and whether the last frame drew anything new.
EM_JS(void, web_note_frame, (int game_frames, int screen, int drew), {
    if (!Module.centjesFirstFrame) {
        Module.centjesFirstFrame = performance.now();
        if (Module.centjesShown) Module.centjesShown();  // the page's loading picture gives way
    }
    Module.centjesFrames = game_frames;
    Module.centjesScreen = screen;
    Module.centjesDrew = drew;
});

// The canvas takes the window surface's size: 0 when it had another one, and is now blank and
// wants all of the surface.
EM_JS(int, web_canvas_fits, (int width, int height), {
    var c = Module.canvas;
    if (Module.centjesCanvas !== c) {
        Module.centjesCtx = c.getContext('2d', {alpha : false});
        Module.centjesCanvas = c;
    }
    if (c.width == width && c.height == height) return 1;
    c.width = width;
    c.height = height;
    return 0;
});

// The changed rows of the window surface go to the canvas as they stand: their bytes are
// already in the canvas's order, red first.
EM_JS(void, web_put_rows, (const void* pixels, int pitch, int y, int h, int x, int w), {
    var rows = new Uint8ClampedArray(HEAPU8.buffer, pixels + y * pitch, pitch * h);
    Module.centjesCtx.putImageData(new ImageData(rows, pitch / 4, h), 0, y, x, 0, w, h);
});

EM_JS(double, web_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, web_note_renderer, (int cpu), { Module.centjesCanvasDrawing = cpu ? 'cpu' : 'webgl'; });

// The quit button: like an app started again, the page goes back to the start.
EM_JS(void, web_start_over, (), { window.location.reload(); });

void after_write(const std::string& path) { web_sync_storage(path.c_str()); }
// The settings say so on the page when they are not kept; the children's record on the
// teacher's page, from here.
bool record_kept(const std::string&) { return web_record_kept() != 0; }

// Only the changed part of a frame reaches the canvas: a popup sliding over the menu costs
// the popup's pixels, not the page's.
// Whether the canvas has shown nothing since it got its size: it is then opaque black (its
// context has no alpha channel), as the first frame is.
bool canvas_blank = true;

bool black_row(const Uint32* row, int w) {
    for (int i = 0; i < w; ++i)
        if (row[i] & 0x00ffffffu) return false;
    return true;
}

void show_surface(SDL_Window* win, const SDL_Rect& changed) {
    SDL_Surface* s = SDL_GetWindowSurface(win);
    if (!s || s->pitch != s->w * 4) return;
    SDL_Rect all{0, 0, s->w, s->h}, r;
    if (!web_canvas_fits(s->w, s->h)) {
        r = all;
        canvas_blank = true;
    } else if (!SDL_IntersectRect(&changed, &all, &r)) {
        return;
    }
    if (canvas_blank) {
        // Black rows at the top and bottom are shown already.
        auto row = [&](int y) { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch) + r.x; };
        while (r.h > 0 && black_row(row(r.y), r.w)) { ++r.y; --r.h; }
        while (r.h > 0 && black_row(row(r.y + r.h - 1), r.w)) --r.h;
        if (r.h == 0) return;
        canvas_blank = false;
    }
    // The fourth byte, unused by the game's drawing, is the canvas's opacity.
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + r.x;
        for (int i = 0; i < r.w; ++i) row[i] |= 0xff000000u;
    }
    web_put_rows(s->pixels, s->pitch, r.y, r.h, r.x, r.w);
}

void start() {
    session_options opt;
    opt.raster_thread = false;  // no threads in the page: images are made between frames
    opt.page_w = web_page_width();
    opt.page_h = web_page_height();
    // At one pixel per page pixel the game draws on the CPU and the canvas gets only what
    // changed: no WebGL context to wait for at the start, and where the browser has no GPU
    // (it then draws WebGL on the CPU too, every pixel of every frame) far less work a frame.
    // A denser screen (tablets, phones: all with a GPU) keeps WebGL at its own pixels, crisp;
    // where the browser has no WebGL (some school machines have it switched off) SDL falls
    // back to its software renderer, and that is drawn on the CPU all the same. No WebGL
    // context is made just to find out: making one costs as much as the game's own.
    opt.show_surface = show_surface;
    opt.surface_without_gpu_only = web_pixel_ratio() > 1;
    opt.sound_allowed = [] { return web_gesture_seen() != 0; };
    // The game starts in the tab that plays, with its settings read.
    opt.storage_ready = [] { return web_may_start() != 0; };
    // The first picture does not wait for every file to be looked at: they are, right after.
    opt.check_assets_later = true;
    game->session = std::make_unique<sdl_session>(game->cfg, opt);
    web_note_renderer(game->session->shows_surface() ? 1 : 0);
    if (game->session->status() != 0) {
        trace("Centjes: the game could not start");
        game->over = true;
    }
    game->next = emscripten_get_now();
}

int game_frames = 0;

void save_now() {
    if (game && !game->over && game->session && game->session->started() && game->cfg.save_now) game->cfg.save_now();
}

// The first frame comes with the start, as soon as the settings have been read; the asset
// files are looked at from the next animation frame on, so that this one ends (and the page
// shows the frame) at once.
void first_frame() {
    if (!game->session->frame() || !game->session->started()) return;
    game->session->show();
    game->next = emscripten_get_now() + frame_ms;
    web_note_frame(++game_frames, game->session->screen(), 1);
}

void start_now() {
    if (game && !game->over && game->session && game_frames == 0) first_frame();
}

void animation_frame() {
    if (game->over) return;
    if (game_frames == 0) { first_frame(); return; }
    if (!game->files_looked_at) {
        game->files_looked_at = true;
        game->checker = std::make_unique<asset_checker>();
    }
    double now = emscripten_get_now();
    if (now - game->next > frame_ms * most_frames_at_once) game->next = now;
    // Asleep while nothing moves, no timer is due and no event waits: the frames due now pass
    // unrun (runtime::still_frames), and the animation frame does no work.
    std::uint64_t due = 0;
    while (due < most_frames_at_once && now + slack_ms >= game->next + frame_ms * static_cast<double>(due)) ++due;
    if (due > 0 && !game->checker && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE &&
        game->session->still_frames() >= due) {
        game->session->skip_frames(due);
        game->next += frame_ms * static_cast<double>(due);
        game_frames += static_cast<int>(due);
        web_note_frame(game_frames, game->session->screen(), 0);  // the frames pass, nothing drawn
        return;
    }
    bool ran = false;
    for (int i = 0; i < most_frames_at_once && now + slack_ms >= game->next; ++i) {
        if (!game->session->frame()) {
            game->over = true;
            emscripten_cancel_main_loop();
            game->session.reset();  // saves as the desktop does when its window closes
            web_start_over();
            return;
        }
        game->session->show();  // the page shows it when this callback returns
        game->next += frame_ms;
        ++game_frames;
        ran = true;
    }
    if (game->checker && !game->checker->step(files_per_frame)) {
        // A broken install stops the game, as it keeps a desktop's from starting.
        bool ok = game->checker->ok();
        game->checker.reset();
        if (!ok) {
            trace("Centjes: the game could not start");
            game->over = true;
            emscripten_cancel_main_loop();
            return;
        }
    }
    if (ran) web_note_frame(game_frames, game->session->screen(), game->session->still() ? 0 : 1);
    // Images are made ahead only while nothing moves, so no slide or flight misses a frame;
    // an image needed before then is made when it is first drawn.
    if (!game->session->still()) return;
    double until = emscripten_get_now() + idle_budget_ms;
    while (game->session->idle() && emscripten_get_now() < until) {}
}

}  // namespace

int run_sdl_app(const app_config& cfg) {
    centjes_link_helpers();
    game = new web_game;  // lives as long as the page
    game->cfg = cfg;
    set_after_write(after_write);
    set_kept_check(record_kept);
    web_watch_gesture();
    web_watch_page();
    start();
    if (game->over) return game->session->status();
    // Settings read while the page loaded: the first picture now, not an animation frame later.
    if (game->session->started()) first_frame();
    emscripten_set_main_loop(animation_frame, 0, 0);
    return 0;
}

}  // namespace plat
