// SVG files to pixels: one image at a time, and a worker that makes them ahead of first use.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

// The image at `path` rasterised at pw x ph, mirrored left-right (mirror & 1) and/or upside
// down (mirror & 2). Nothing, with the reason in `error` when given, if it cannot be read.
SDL_Surface* rasterise(const std::string& path, int pw, int ph, int mirror, std::string* error);

// Rasterising a full-screen SVG takes tens of milliseconds, so every image is made ahead of
// its first use, within a memory budget, and no screen change or popup stalls a frame.
// Threaded, a second thread does it; it only turns files into pixels, the frame loop stays on
// one thread. Without a thread (a browser build without threads) the frame thread does one
// job per `pump` between frames instead, and nothing ever waits.
class raster_worker {
public:
    struct job { std::size_t slot; std::string path; int w, h; int mirror; double scale; };

    explicit raster_worker(bool threaded = true);
    ~raster_worker();
    raster_worker(const raster_worker&) = delete;
    raster_worker& operator=(const raster_worker&) = delete;

    void add(job j);
    // Before everything queued: an image wanted in a frame or two.
    void add_first(job j);
    // Drops every queued and made image (the scale changed).
    void clear();
    // The pixels for a slot when they were made at this scale; waits if they are being made.
    // Nothing when they are not there: the caller rasterises them itself.
    SDL_Surface* take(std::size_t slot, double scale);
    // Without a thread: makes the next queued image, if any; true while more are queued.
    // Threaded: nothing, false.
    bool pump();

private:
    struct result { SDL_Surface* surface; double scale; };
    static constexpr std::size_t budget = 24u << 20;  // refilled as images are taken into use
    void run();
    void make_next(std::unique_lock<std::mutex>& l);
    std::mutex m_;
    std::condition_variable cv_, idle_;
    std::deque<job> queue_;
    std::deque<job> waiting_;  // over the budget for now: queued again as images are taken
    std::map<std::size_t, result> done_;
    std::size_t bytes_ = 0;
    bool busy_ = false, quit_ = false;
    std::size_t busy_slot_ = 0;
    bool threaded_;
    std::thread thread_;
};

}  // namespace plat
