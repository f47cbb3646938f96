// SPDX-License-Identifier: GPL-3.0-or-later
// SVG files to pixels: one image at a time, and a worker that makes them ahead of first use.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl_packed.h"

namespace plat {

// The format rasterised images come in.
constexpr Uint32 raster_format = SDL_PIXELFORMAT_RGBA32;

// The image at `path` rasterised at pw x ph, mirrored left-right (mirror & 1) and/or upside
// down (mirror & 2). Nothing, with the reason in `error` when given, if it cannot be read or
// takes more than 2 s to make (the same picture then fails at once). Nothing, without a
// reason, once `stop` (set_raster_give_up) says the game is ending: it is not waited for.
SDL_Surface* rasterise(const std::string& path, int pw, int ph, int mirror, std::string* error);
void set_raster_give_up(bool (*stop)());

// Packed pixels of `format` as a surface.
SDL_Surface* unpacked(const packed_pixels& p, Uint32 format);

// Rasterising a full-screen SVG takes tens of milliseconds, longer than a frame, so the
// images a screen and the screens it leads to will draw are named ahead and made here before
// their first draw, within a memory budget. Threaded, a second thread does it; it only turns
// files into pixels, the frame loop stays on one thread. Without a thread (a browser build
// without threads) the frame thread does one job per `pump` between frames instead, and
// nothing ever waits.
class raster_worker {
public:
    // draw_w > 0: the image is wanted as the pixels of its draw at draw_w x draw_h
    // (sdl_packed.h), from a texture of texture_format onto a window of window_format.
    struct job {
        std::size_t slot;
        std::string path;
        int w, h;
        int mirror;
        double scale;
        int draw_w = 0, draw_h = 0;
        Uint32 texture_format = 0, window_format = 0;
    };

    explicit raster_worker(bool threaded = true);
    ~raster_worker();
    raster_worker(const raster_worker&) = delete;
    raster_worker& operator=(const raster_worker&) = delete;

    // The images named now, most urgent first; replaces the names before. What was made for
    // an earlier name and is not named now goes (drawn pictures stay).
    void name(std::vector<job> jobs);
    // Before everything named: an image wanted in a frame or two.
    void add_first(job j);
    // Whether anything for the slot is queued, being made or made, at any scale.
    bool has(std::size_t slot);
    // Whether the pixels for a slot at this scale are made and waiting to be taken, as they are
    // (not packed).
    bool ready(std::size_t slot, double scale);
    // Whether an image is queued or being made.
    bool working();
    // Whether something is made for the slot at this scale (pixels, packed or drawn): taking it
    // would not wait.
    bool done(std::size_t slot, double scale);
    // Drops every queued and made image (the scale changed).
    void clear();
    // The pixels for a slot when they were made at this scale; waits if they are being made.
    // Nothing when they are not there: the caller rasterises them itself.
    SDL_Surface* take(std::size_t slot, double scale);
    // An image made, as pixels or packed (packed_pixels.h) with the format of its pixels.
    struct made {
        SDL_Surface* surface = nullptr;
        std::shared_ptr<packed_pixels> packed;
        Uint32 format = 0;
    };
    // As take, the image as it was kept: packed when it packed well.
    made take_made(std::size_t slot, double scale);
    // The same for an image wanted as the pixels of its draw; nothing when it was made as an
    // image after all (see take) or is not there.
    std::shared_ptr<drawn_picture> take_drawn(std::size_t slot, double scale);
    // Images made and packed for names given up (name): the caller may keep them. Each is
    // handed out once.
    struct kept {
        std::size_t slot;
        double scale;
        SDL_Surface* surface;  // or the image packed, pixels of `format`
        std::shared_ptr<packed_pixels> packed;
        Uint32 format;
    };
    std::vector<kept> take_given_up();
    // Without a thread: makes the next queued image, if any; true while more are queued.
    // Threaded: nothing, false.
    bool pump();

private:
    struct result {
        SDL_Surface* surface;  // or, for an image wanted as drawn, nothing and:
        std::shared_ptr<drawn_picture> drawn;
        std::shared_ptr<packed_pixels> packed;  // or the image packed, pixels of `format`
        Uint32 format = 0;
        double scale;
        bool named;
        bool urgent = false;  // wanted in a frame or two (add_first)
        std::size_t bytes() const;
    };
    // Waits while the image is being made; then takes what was made for the slot at this scale
    // out of the made ones, with the smaller sizes it outgrew.
    result take_result(std::size_t slot, double scale);
    static constexpr std::size_t budget = 24u << 20;  // refilled as images are taken into use
    void run();
    bool has_work() const { return !first_.empty() || !queue_.empty(); }
    void make_next(std::unique_lock<std::mutex>& l);
    bool make_room(std::size_t need);
    std::multimap<std::size_t, result>::iterator find_done(std::size_t slot, double scale);
    std::mutex m_;
    std::condition_variable cv_, idle_;
    std::deque<job> first_;    // wanted at once
    std::deque<job> queue_;    // named, in their order
    std::deque<job> waiting_;  // named, over the budget for now: queued again as images are taken
    std::multimap<std::size_t, result> done_;  // by slot; an image drawn growing has several
    std::size_t bytes_ = 0;
    std::vector<kept> given_up_;
    bool busy_ = false, quit_ = false, busy_named_ = false;
    std::size_t busy_slot_ = 0;
    double busy_scale_ = 0;
    bool threaded_;
    std::thread thread_;
};

}  // namespace plat
