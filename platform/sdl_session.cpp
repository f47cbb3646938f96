// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_session.h"

#include "platform/asset_check.h"
#include "platform/data_dir.h"
#include "platform/sdl_raster.h"
#include "platform/sdl_sound.h"
#include "platform/sdl_speech.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace plat {

namespace {

// The signals that end a session: a closed terminal or login (SIGHUP), SIGQUIT, Ctrl-C,
// SIGTERM. Each ends the game as its close button does, settings saved, at the next frame.
std::atomic<int> end_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
extern "C" void on_end_signal(int sig) { end_signal.store(sig, std::memory_order_relaxed); }

sdl_session* live = nullptr;  // the session whose game runs, for the end below

#ifndef __EMSCRIPTEN__
// Xlib ends the process with exit() when the X server goes away (a logout): the settings are
// saved on the way out, as when the window is closed.
void end_at_exit() {
    if (live && live->started()) live->end_game();
}

// When the X server goes away Xlib calls this before its exit(): the game saves and ends here,
// at once, for after it the objects of static lifetime are destroyed while the game's own threads
// (the images made ahead, the voice, the sound) may still be using them.
extern "C" int on_display_lost(void*) {
    end_at_exit();
    std::fflush(nullptr);
    std::_Exit(1);
}

void watch_display_loss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    using handler = int (*)(void*);
    using setter = handler (*)(handler);
    // Xlib is loaded by SDL already; looked up so that the game need not link it itself.
    if (void* f = dlsym(RTLD_DEFAULT, "XSetIOErrorHandler")) reinterpret_cast<setter>(f)(on_display_lost);
}
#endif

void handle_end_signals() {
#ifndef __EMSCRIPTEN__
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT and SIGTERM are handled here, with the others
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        struct sigaction sa{}, old{};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;  // nohup: kept ignored
        sa.sa_handler = on_end_signal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(sig, &sa, nullptr);
    }
    // A file size limit (ulimit -f) makes a save fail with EFBIG, said once, instead of ending
    // the game.
    std::signal(SIGXFSZ, SIG_IGN);
    static bool once = (std::atexit(end_at_exit), true);
    (void)once;
#endif
    set_raster_give_up(end_signalled);  // a picture still being made is not waited for
}

}  // namespace

bool end_signalled() { return end_signal.load(std::memory_order_relaxed) != 0; }

sdl_session::sdl_session(const app_config& cfg, session_options opt) {
    handle_end_signals();
    find_assets(cfg);
    if (!opt.check_assets_later && !check_assets()) { status_ = 2; return; }
    const bool software = opt.show_surface && !opt.surface_without_gpu_only;
    if (!open_window(cfg.title, cfg.windowed, window_, opt.page_w, opt.page_h, software)) { status_ = 1; return; }
#ifndef __EMSCRIPTEN__
    watch_display_loss();
#endif
    SDL_RendererInfo info{};
    if (opt.surface_without_gpu_only && SDL_GetRendererInfo(window_.ren, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
        opt.show_surface = nullptr;
    cfg_ = cfg;
    opt_ = opt;
    if (!opt.storage_ready || opt.storage_ready()) start_game(cfg, opt);
}

sdl_session::~sdl_session() {
    if (live == this) live = nullptr;
    if (runtime_) set_rt(nullptr);
    input_.reset();
    runtime_.reset();
    dialogs_.reset();
    display_.reset();
    speech_.reset();
    sound_.reset();
    if (window_.win) close_window(window_);
}

// Assets are looked up from the binary's own folder: beside it in the build tree, in the data
// folder of an installed or unpacked game.
void sdl_session::find_assets(const app_config& cfg) {
    std::string base;
    if (char* b = SDL_GetBasePath()) { base = b; SDL_free(b); }
    set_asset_dir(locate_data_dir(base, cfg.data_dirs));
    locate_font_dir(cfg.system_font_dir);
}

// With no folder to keep the settings in (no home, a file where a folder should be, a home
// that cannot be written), the game says so once and keeps its settings in memory: they are
// never written anywhere else, such as the folder it was started in.
std::string sdl_session::storage_dir(const app_config& cfg) const {
    std::string storage, why;
    if (char* p = SDL_GetPrefPath(cfg.pref_org.c_str(), cfg.pref_app.c_str())) { storage = p; SDL_free(p); }
    else why = SDL_GetError();
    struct stat st{};
    if (!storage.empty() && (::stat(storage.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        why = storage + " is not a folder";
        storage.clear();
    }
    if (storage.empty())
        trace("Centjes: no folder for the settings (" + why + "): they last until the game ends");
    return storage;
}

void sdl_session::start_game(const app_config& cfg, session_options opt) {
    std::string storage = storage_dir(cfg);
    // The sound device and the voices open after the first picture is shown: the child sees
    // the game start without waiting for them, and the splash's first frame is silent anyway.
    // The music asked for meanwhile starts when they do.
    sound_ = open_sound_later([this, allowed = opt.sound_allowed] {
        sound_open_ = shown_once_ && (!allowed || allowed());
        return sound_open_;
    });
    speech_ = std::make_unique<later_speech>(open_speech);
    display_ = std::make_unique<sdl_display>(window_.win, window_.ren, opt.raster_thread);
    // A page (turned, split, resized) and an ordinary window set their view up again for each
    // new shape; the full-screen game keeps the one of its start.
    if (opt.page_w > 0 || cfg.windowed) display_->follow_shape();
    if (opt.show_surface) {
        SDL_Window* w = window_.win;
        display_->show_surface_with([w, show = opt.show_surface](const SDL_Rect& r) { show(w, r); });
        display_->keep_stretched_copies();
    }
    dialogs_ = std::make_unique<in_game_dialogs>();
    runtime_ = std::make_unique<runtime>(*display_, *sound_, *dialogs_, storage, clock_seed());
    runtime_->set_speech(speech_.get());
    input_ = std::make_unique<sdl_input>(window_.win, *display_, *runtime_);
    set_rt(runtime_.get());
    cfg.install(*runtime_);
    live = this;
    runtime_->hold_until_first_picture();
    runtime_->start(cfg.first_screen);
}

void sdl_session::end_game() {
    if (runtime_ && !runtime_->quitting()) runtime_->quit();
}

bool sdl_session::frame() {
    if (!runtime_ && status_ == 0 && opt_.storage_ready) {
        if (!opt_.storage_ready()) return true;  // the game starts once its settings can be read
        start_game(cfg_, opt_);
    }
    if (end_signalled()) end_game();
    if (!runtime_ || runtime_->quitting()) return false;
    after_first_picture();
    input_->poll();
    if (runtime_->quitting()) return false;
    runtime_->step();
    if (sound_open_) speech_->open();
    return true;
}

bool sdl_session::still() const { return display_ && !display_->drew_last_frame(); }

bool sdl_session::idle() {
    return display_ && display_->idle();
}

std::uint64_t sdl_session::still_frames() {
    if (!runtime_ || runtime_->quitting() || !display_ || !display_->at_rest()) return 0;
    return runtime_->still_frames();
}

void sdl_session::skip_frames(std::uint64_t n) {
    after_first_picture();
    if (runtime_) runtime_->skip_frames(n);
}

bool sdl_session::to_show() const { return display_ && display_->to_show(); }

void sdl_session::show() {
    if (!display_) return;
    shown_once_ = shown_once_ || display_->to_show();
    display_->flip();
}

// In the frame after the first picture: a page shows a frame only once its callback has
// returned, so the work held for it waits for the next one there as well.
void sdl_session::after_first_picture() {
    if (!shown_once_ || released_ || !runtime_) return;
    released_ = true;
    runtime_->first_picture_shown();
}

}  // namespace plat
