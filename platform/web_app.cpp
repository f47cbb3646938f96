// The browser's main loop: the page's animation frames drive the game at 60 frames a second
// of game time, whatever the display's own rate; nothing on this thread ever waits. The
// settings live in the browser's lasting storage (IndexedDB under /libsdl, where SDL keeps its
// preference folder), read while the window opens, before the game starts, and copied back
// after every save.
#include "platform/sdl_app.h"
#include "platform/ini.h"
#include "platform/sdl_session.h"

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

struct web_game {
    app_config cfg;
    std::unique_ptr<sdl_session> session;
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

// What the page and its tests can read: the first frame drawn, the game frames run.
EM_JS(void, web_note_frame, (int game_frames), {
    if (!Module.centjesFirstFrame) Module.centjesFirstFrame = performance.now();
    Module.centjesFrames = game_frames;
});

// The quit button: like an app started again, the page goes back to the start.
EM_JS(void, web_start_over, (), { window.location.reload(); });

void after_write(const std::string&) { web_sync_storage(); }

void start() {
    session_options opt;
    opt.raster_thread = false;  // no threads in the page: images are made between frames
    opt.page_w = web_page_width();
    opt.page_h = web_page_height();
    opt.sound_allowed = [] { return web_gesture_seen() != 0; };
    // The window and its renderer are made while the browser reads the storage.
    opt.storage_ready = [] { return web_storage_ready() != 0; };
    game->session = std::make_unique<sdl_session>(game->cfg, opt);
    if (game->session->status() != 0) {
        trace("Centjes: the game could not start");
        game->over = true;
    }
    game->next = emscripten_get_now();
}

int game_frames = 0;

void animation_frame() {
    if (game->over) return;
    if (!game->session->started()) {
        // The first frame comes with the start, as soon as the settings have been read.
        if (!game->session->frame() || !game->session->started()) return;
        game->next = emscripten_get_now() + frame_ms;
        web_note_frame(++game_frames);
        return;
    }
    double now = emscripten_get_now();
    if (now - game->next > frame_ms * most_frames_at_once) game->next = now;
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
    if (ran) web_note_frame(game_frames);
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
    emscripten_set_main_loop(animation_frame, 0, 0);
    return 0;
}

}  // namespace plat
