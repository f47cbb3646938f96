#include "platform/sdl_raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace plat {

namespace {

void mirror_pixels(SDL_Surface* s, int how) {
    if (!how || SDL_LockSurface(s) != 0) return;
    const int bpp = s->format->BytesPerPixel;
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    if (how & 2)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(px + y * s->pitch, px + y * s->pitch + s->w * bpp, px + (s->h - 1 - y) * s->pitch);
    if ((how & 1) && bpp == 4)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(px + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    SDL_UnlockSurface(s);
}

std::size_t surface_bytes(const SDL_Surface* s) {
    return static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
}

}  // namespace

SDL_Surface* rasterise(const std::string& path, int pw, int ph, int mirror, std::string* error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) { if (error) *error = "cannot read image " + path; return nullptr; }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, pw, ph);
    SDL_RWclose(rw);  // IMG_LoadSizedSVG_RW leaves it open
    if (s && (s->w <= 0 || s->h <= 0)) {  // nothing to draw: as broken as a missing file
        SDL_FreeSurface(s);
        s = nullptr;
        if (error) *error = "cannot read image " + path + ": it has no size";
    } else if (!s && error) {
        *error = "cannot read image " + path + ": " + IMG_GetError();
    }
    if (s) mirror_pixels(s, mirror);
    return s;
}

raster_worker::raster_worker(bool threaded) : threaded_(threaded) {
    if (threaded_) thread_ = std::thread([this] { run(); });
}

raster_worker::~raster_worker() {
    {
        std::lock_guard<std::mutex> l(m_);
        quit_ = true;
        queue_.clear();
        waiting_.clear();
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (auto& [slot, r] : done_) SDL_FreeSurface(r.surface);
}

void raster_worker::add(job j) {
    {
        std::lock_guard<std::mutex> l(m_);
        queue_.push_back(std::move(j));
    }
    cv_.notify_all();
}

void raster_worker::add_first(job j) {
    {
        std::lock_guard<std::mutex> l(m_);
        queue_.push_front(std::move(j));
    }
    cv_.notify_all();
}

void raster_worker::clear() {
    std::unique_lock<std::mutex> l(m_);
    queue_.clear();
    waiting_.clear();
    idle_.wait(l, [&] { return !busy_; });
    for (auto& [slot, r] : done_) SDL_FreeSurface(r.surface);
    done_.clear();
    bytes_ = 0;
}

SDL_Surface* raster_worker::take(std::size_t slot, double scale) {
    std::unique_lock<std::mutex> l(m_);
    auto same_slot = [&](const job& j) { return j.slot == slot; };
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), same_slot), queue_.end());
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), same_slot), waiting_.end());
    idle_.wait(l, [&] { return !(busy_ && busy_slot_ == slot); });
    auto it = done_.find(slot);
    if (it == done_.end()) return nullptr;
    SDL_Surface* s = it->second.surface;
    bool fits = std::abs(it->second.scale - scale) < 1e-9;
    bytes_ -= surface_bytes(s);
    done_.erase(it);
    // Room again: what waited for it goes back in the queue, in its order.
    if (!waiting_.empty()) {
        queue_.insert(queue_.end(), waiting_.begin(), waiting_.end());
        waiting_.clear();
        cv_.notify_all();
    }
    if (!fits) { SDL_FreeSurface(s); return nullptr; }
    return s;
}

bool raster_worker::pump() {
    if (threaded_) return false;
    std::unique_lock<std::mutex> l(m_);
    if (!queue_.empty()) make_next(l);
    return !queue_.empty();
}

void raster_worker::run() {
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        cv_.wait(l, [&] { return quit_ || !queue_.empty(); });
        if (quit_) return;
        make_next(l);
    }
}

// Takes the first queued job and makes it, unlocked while rasterising.
void raster_worker::make_next(std::unique_lock<std::mutex>& l) {
    job j = std::move(queue_.front());
    queue_.pop_front();
    std::size_t need = static_cast<std::size_t>(j.w) * static_cast<std::size_t>(j.h) * 4;
    if (bytes_ + need > budget) {  // waits for room, or is made on first use
        waiting_.push_back(std::move(j));
        return;
    }
    busy_ = true;
    busy_slot_ = j.slot;
    l.unlock();
    SDL_Surface* s = rasterise(j.path, j.w, j.h, j.mirror, nullptr);
    l.lock();
    busy_ = false;
    if (s) {
        auto old = done_.find(j.slot);
        if (old != done_.end()) { bytes_ -= surface_bytes(old->second.surface); SDL_FreeSurface(old->second.surface); }
        done_[j.slot] = {s, j.scale};
        bytes_ += surface_bytes(s);
    }
    idle_.notify_all();
}

}  // namespace plat
