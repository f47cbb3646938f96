// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's main loop: the page's animation frames drive the game at 60 frames a second
// of game time, whatever the display's own rate; nothing on this thread ever waits. The
// settings live in the browser's lasting storage (IndexedDB under /libsdl, where SDL keeps its
// preference folder), read while the window opens, before the game starts, and copied back
// after every save; web/storage.js opens that storage while the page still loads.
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
    double next = 0;
    bool over = false;
};
web_game* game = nullptr;

// A storage failure (private browsing, quota, no IndexedDB) only costs keeping the settings:
// the game runs on in memory and says so on the console.
EM_JS(void, web_mount_storage, (), {
    Module.centjesStorageReady = 0;
    Module.centjesSyncs = 0;
    Module.centjesSyncing = false;
    Module.centjesSyncAgain = false;
    Module.centjesSync = function() {
        if (!Module.centjesStorageKept) return;
        if (Module.centjesSyncing) { Module.centjesSyncAgain = true; return; }
        Module.centjesSyncing = true;
        FS.syncfs(false, function(err) {
            Module.centjesSyncing = false;
            if (err) console.log('Centjes: settings not kept in the browser: ' + err);
            Module.centjesSyncs++;
            if (Module.centjesSyncAgain) { Module.centjesSyncAgain = false; Module.centjesSync(); }
        });
    };
    try {
        FS.mkdir('/libsdl');
        FS.mount(IDBFS, {}, '/libsdl');
        FS.syncfs(true, function(err) {
            if (err) console.log('Centjes: no lasting storage in this browser, settings last until the page closes: ' + err);
            else Module.centjesStorageKept = true;
            Module.centjesStorageReady = 1;
        });
    } catch (e) {
        console.log('Centjes: no lasting storage in this browser, settings last until the page closes: ' + e);
        Module.centjesStorageReady = 1;
    }
});

EM_JS(int, web_storage_ready, (), { return Module.centjesStorageReady ? 1 : 0; });

// Browsers let a page play sound only after a user gesture: the first tap, click or key.
EM_JS(void, web_watch_gesture, (), {
    Module.centjesGesture = 0;
    var seen = function() { Module.centjesGesture = 1; };
    ['pointerdown', 'touchstart', 'mousedown', 'keydown'].forEach(function(name) {
        window.addEventListener(name, seen, {capture : true, once : true, passive : true});
    });
});

EM_JS(int, web_gesture_seen, (), { return Module.centjesGesture ? 1 : 0; });

EM_JS(void, web_sync_storage, (), { Module.centjesSync(); });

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
    if (!Module.centjesFirstFrame) Module.centjesFirstFrame = performance.now();
    Module.centjesFrames = game_frames;
    Module.centjesScreen = screen;
    Module.centjesDrew = drew;
});

// The changed rows of the window surface go to the canvas as they stand: their bytes are
// already in the canvas's order, red first. 0 when the canvas had another size: it has the
// surface's now, blank, and wants all of it.
EM_JS(int, web_put_rows, (const void* pixels, int pitch, int height, int y, int h, int x, int w), {
    var c = Module.canvas;
    if (Module.centjesCanvas !== c) {
        Module.centjesCtx = c.getContext('2d', {alpha : false});
        Module.centjesCanvas = c;
    }
    if (c.width != pitch / 4 || c.height != height) {
        c.width = pitch / 4;
        c.height = height;
        return 0;
    }
    var rows = new Uint8ClampedArray(HEAPU8.buffer, pixels + y * pitch, pitch * h);
    Module.centjesCtx.putImageData(new ImageData(rows, pitch / 4, h), 0, y, x, 0, w, h);
    return 1;
});

EM_JS(double, web_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, web_note_renderer, (int cpu), { Module.centjesCanvasDrawing = cpu ? 'cpu' : 'webgl'; });

// The quit button: like an app started again, the page goes back to the start.
EM_JS(void, web_start_over, (), { window.location.reload(); });

void after_write(const std::string&) { web_sync_storage(); }

// Only the changed part of a frame reaches the canvas: a popup sliding over the menu costs
// the popup's pixels, not the page's.
void show_surface(SDL_Window* win, const SDL_Rect& changed) {
    SDL_Surface* s = SDL_GetWindowSurface(win);
    if (!s || s->pitch != s->w * 4) return;
    SDL_Rect all{0, 0, s->w, s->h}, r;
    if (!SDL_IntersectRect(&changed, &all, &r)) return;
    for (int pass = 0; pass < 2; ++pass) {
        // The fourth byte, unused by the game's drawing, is the canvas's opacity.
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + r.x;
            for (int i = 0; i < r.w; ++i) row[i] |= 0xff000000u;
        }
        if (web_put_rows(s->pixels, s->pitch, s->h, r.y, r.h, r.x, r.w)) return;
        r = all;
    }
}

void start() {
    session_options opt;
    opt.raster_thread = false;  // no threads in the page: images are made between frames
    opt.page_w = web_page_width();
    opt.page_h = web_page_height();
    // At one pixel per page pixel the game draws on the CPU and the canvas gets only what
    // changed: no WebGL context to wait for at the start, and where the browser has no GPU
    // (it then draws WebGL on the CPU too, every pixel of every frame) far less work a frame.
    // A denser screen (tablets, phones: all with a GPU) keeps WebGL at its own pixels, crisp.
    if (web_pixel_ratio() <= 1) opt.show_surface = show_surface;
    web_note_renderer(opt.show_surface ? 1 : 0);
    opt.sound_allowed = [] { return web_gesture_seen() != 0; };
    // The window and its renderer are made while the browser reads the storage.
    opt.storage_ready = [] { return web_storage_ready() != 0; };
    // The first picture does not wait for every file to be looked at: they are, right after.
    opt.check_assets_later = true;
    game->session = std::make_unique<sdl_session>(game->cfg, opt);
    if (game->session->status() != 0) {
        trace("Centjes: the game could not start");
        game->over = true;
    }
    game->next = emscripten_get_now();
}

int game_frames = 0;

// The first frame comes with the start, as soon as the settings have been read; the asset
// files are looked at after it.
void first_frame() {
    if (!game->session->frame() || !game->session->started()) return;
    game->session->show();
    game->checker = std::make_unique<asset_checker>();
    game->next = emscripten_get_now() + frame_ms;
    web_note_frame(++game_frames, game->session->screen(), 1);
}

void animation_frame() {
    if (game->over) return;
    if (game_frames == 0) { first_frame(); return; }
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
    web_mount_storage();
    web_watch_gesture();
    start();
    if (game->over) return game->session->status();
    // Settings read while the page loaded: the first picture now, not an animation frame later.
    if (game->session->started()) first_frame();
    emscripten_set_main_loop(animation_frame, 0, 0);
    return 0;
}

}  // namespace plat
