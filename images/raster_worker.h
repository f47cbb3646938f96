// SPDX-License-Identifier: GPL-3.0-or-later
// Images made ahead of first use, within a memory budget. Rasterising a full-screen SVG takes
// tens of milliseconds, longer than a frame, so the images a screen and the screens it leads
// to will draw are named ahead and made here before their first draw. Threaded, a second
// thread does it; it only turns files into pixels (through the backend's image_maker), the
// frame loop stays on one thread. Without a thread (a browser build without threads) the
// frame thread does one job per `pump` between frames instead, and nothing ever waits.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "images/picture.h"

namespace plat {

class raster_worker {
public:
    // draw_w > 0: the image is wanted as the pixels of its draw at draw_w x draw_h
    // (drawn_picture), from a texture of texture_format onto a window of window_format.
    struct job {
        std::size_t slot;
        std::string path;
        int w, h;
        int mirror;
        double scale;
        int draw_w = 0, draw_h = 0;
        std::uint32_t texture_format = 0, window_format = 0;
    };

    explicit raster_worker(image_maker& maker, bool threaded = true);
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
    // An image made, as pixels or packed (packed_pixels.h) with the format of its pixels.
    struct made {
        picture surface;
        std::shared_ptr<packed_pixels> packed;
        std::uint32_t format = 0;
    };
    // The image for a slot when it was made at this scale, as it was kept (packed when it
    // packed well); waits if it is being made. Nothing when it is not there: the caller makes
    // it itself.
    made take_made(std::size_t slot, double scale);
    // The same for an image wanted as the pixels of its draw; nothing when it was made as an
    // image after all or is not there.
    std::shared_ptr<drawn_picture> take_drawn(std::size_t slot, double scale);
    // Images made and packed for names given up (name): the caller may keep them. Each is
    // handed out once.
    struct kept {
        std::size_t slot;
        double scale;
        picture surface;  // or the image packed, pixels of `format`
        std::shared_ptr<packed_pixels> packed;
        std::uint32_t format;
    };
    std::vector<kept> take_given_up();
    // Without a thread: makes the next queued image, if any; true while more are queued.
    // Threaded: nothing, false.
    bool pump();

private:
    struct result {
        picture surface;  // or, for an image wanted as drawn, nothing and:
        std::shared_ptr<drawn_picture> drawn;
        std::shared_ptr<packed_pixels> packed;  // or the image packed, pixels of `format`
        std::uint32_t format = 0;
        double scale = 0;
        bool named = false;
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
    image_maker& maker_;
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
