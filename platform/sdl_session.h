// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the game in a real window: SDL, the window, sound, display, dialogs and the
// runtime, made in that order and let go in the reverse. A main loop (the desktop's own in
// sdl_app.cpp) calls `frame` sixty times a second, `idle` in the time left over and `show`
// when the frame is due (a browser's loop, driven by the page, calls `show` right away).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/dialogs.h"
#include "platform/runtime.h"
#include "platform/sdl_app.h"
#include "platform/sdl_display.h"
#include "platform/sdl_input.h"
#include "platform/sdl_window.h"

namespace plat {

struct session_options {
    // false where there are no threads: images are then made ahead in `idle`.
    bool raster_thread = true;
    // A browser page's size in CSS pixels; 0 for a full-screen window.
    int page_w = 0, page_h = 0;
    // Where sound may start only later (a browser's page before its first tap): true once it may.
    std::function<bool()> sound_allowed;
    // Where the settings arrive later (a browser reads its storage while the page starts): the
    // window opens at once, the game starts in the first frame after this says true.
    std::function<bool()> storage_ready;
    // A page that shows the window surface itself: the game draws with SDL's software
    // renderer and hands over each frame's changed part of the surface.
    std::function<void(SDL_Window*, const SDL_Rect&)> show_surface;
    // With show_surface: the GPU is asked for first, and the surface is shown only where SDL
    // falls back to its software renderer (a browser with WebGL switched off).
    bool surface_without_gpu_only = false;
    // The asset files are checked by the caller, after the first picture (asset_checker).
    bool check_assets_later = false;
};

// True once a signal has asked the game to end (SIGHUP, SIGINT, SIGQUIT, SIGTERM): the next
// frame ends it, and nothing the frame waits for may keep it from coming.
bool end_signalled();

class sdl_session {
public:
    // Starts everything and enters the first screen; `status` says whether that worked.
    explicit sdl_session(const app_config& cfg, session_options opt = {});
    ~sdl_session();
    sdl_session(const sdl_session&) = delete;
    sdl_session& operator=(const sdl_session&) = delete;

    // 0 when the game runs; the process exit status when it could not start.
    int status() const { return status_; }
    // The waiting events, then one frame; false once the game has ended. Before the game has
    // started (its storage not ready yet) it only starts it when it can.
    bool frame();
    // Ends the game as its close button does (game end: the settings are saved).
    void end_game();
    // Whether the game runs: its first screen has been entered.
    bool started() const { return runtime_ != nullptr; }
    // The window surface is shown by session_options::show_surface (SDL's software renderer).
    bool shows_surface() const { return static_cast<bool>(opt_.show_surface); }
    // The screen shown (-1 before the start).
    int screen() const { return runtime_ ? runtime_->screen() : -1; }
    // Between frames: a piece of work that can wait; true while more is waiting.
    bool idle();
    // True when the last frame showed nothing new (nothing moves: a good time for `idle`).
    bool still() const;
    // How many of the next frames would change nothing and need no drawing, showing or making
    // of images (runtime::still_frames): the loop may sleep through them and skip them.
    std::uint64_t still_frames();
    void skip_frames(std::uint64_t n);
    // Puts the frame drawn last on the screen; whether there is one not shown yet.
    void show();
    bool to_show() const;

private:
    void find_assets(const app_config& cfg);
    std::string storage_dir(const app_config& cfg) const;
    void start_game(const app_config& cfg, session_options opt);
    void after_first_picture();

    int status_ = 0;
    app_config cfg_;
    session_options opt_;
    sdl_window window_;
    std::unique_ptr<sound_backend> sound_;
    std::unique_ptr<later_speech> speech_;  // mixed into the sound device's output
    std::unique_ptr<sdl_display> display_;
    std::unique_ptr<in_game_dialogs> dialogs_;  // drawn by the game: a tablet has no dialog of its own
    std::unique_ptr<runtime> runtime_;
    std::unique_ptr<sdl_input> input_;
    bool shown_once_ = false;  // a picture has reached the screen
    bool released_ = false;    // the work held for it has run
    bool sound_open_ = false;  // the sound device is open: the voice may open too
};

}  // namespace plat
