// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <set>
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

namespace {

SDL_Surface* load_sized(const std::string& path, int pw, int ph, std::string* error) {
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
    return s;
}

bool (*give_up)() = nullptr;

#ifndef __EMSCRIPTEN__
// Our art takes tens of milliseconds to make; a picture that takes seconds is not ours (a
// broken install), and no frame waits for it longer than this.
constexpr auto longest_make = std::chrono::seconds(2);

// One picture being made on a thread of its own, so the one that asked for it can stop
// waiting; left behind, the thread frees what it makes.
struct making {
    std::mutex m;
    std::condition_variable cv;
    bool done = false, left = false;
    SDL_Surface* s = nullptr;
    std::string error;
};

std::mutex too_slow_m;
std::set<std::string> too_slow;  // pictures (file and size) that took too long once

SDL_Surface* load_in_time(const std::string& path, int pw, int ph, std::string* error) {
    const std::string key = path + " " + std::to_string(pw) + "x" + std::to_string(ph);
    const std::string slow = "cannot make image " + path + ": it takes more than " +
                             std::to_string(longest_make.count()) + " s (a broken install?)";
    {
        std::lock_guard<std::mutex> l(too_slow_m);
        if (too_slow.count(key)) { if (error) *error = slow; return nullptr; }
    }
    if (give_up && give_up()) return nullptr;
    auto job = std::make_shared<making>();
    std::thread([job, path, pw, ph] {
        std::string err;
        SDL_Surface* s = load_sized(path, pw, ph, &err);
        std::lock_guard<std::mutex> l(job->m);
        if (job->left) { SDL_FreeSurface(s); return; }
        job->s = s;
        job->error = std::move(err);
        job->done = true;
        job->cv.notify_all();
    }).detach();
    const auto until = std::chrono::steady_clock::now() + longest_make;
    std::unique_lock<std::mutex> l(job->m);
    bool late = false, asked_to_end = false;
    // In short steps: a game asked to end stops waiting at once.
    while (!job->done && !late && !asked_to_end) {
        job->cv.wait_for(l, std::chrono::milliseconds(20));
        late = std::chrono::steady_clock::now() >= until;
        asked_to_end = give_up && give_up();
    }
    if (!job->done) {
        job->left = true;
        if (late) {
            std::lock_guard<std::mutex> g(too_slow_m);
            too_slow.insert(key);
            if (error) *error = slow;
        }
        return nullptr;
    }
    if (!job->s && error) *error = job->error;
    return job->s;
}
#endif

}  // namespace

void set_raster_give_up(bool (*stop)()) { give_up = stop; }

SDL_Surface* rasterise(const std::string& path, int pw, int ph, int mirror, std::string* error) {
#ifdef __EMSCRIPTEN__
    SDL_Surface* s = load_sized(path, pw, ph, error);
#else
    SDL_Surface* s = load_in_time(path, pw, ph, error);
#endif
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
        first_.clear();
        queue_.clear();
        waiting_.clear();
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (auto& [slot, r] : done_) SDL_FreeSurface(r.surface);
    for (kept& k : given_up_) SDL_FreeSurface(k.surface);
}

std::size_t raster_worker::result::bytes() const {
    return surface ? surface_bytes(surface) : drawn ? drawn->pixels.bytes() : packed ? packed->bytes() : 0;
}

namespace {
bool same_image(const raster_worker::job& j, std::size_t slot, double scale) {
    return j.slot == slot && std::abs(j.scale - scale) < 1e-9;
}
}  // namespace

std::multimap<std::size_t, raster_worker::result>::iterator raster_worker::find_done(std::size_t slot, double scale) {
    auto [from, to] = done_.equal_range(slot);
    for (auto it = from; it != to; ++it)
        if (std::abs(it->second.scale - scale) < 1e-9) return it;
    return done_.end();
}

void raster_worker::name(std::vector<job> jobs) {
    {
        std::lock_guard<std::mutex> l(m_);
        for (auto& [slot, r] : done_) r.named = false;
        busy_named_ = false;
        queue_.clear();
        waiting_.clear();
        for (job& j : jobs) {
            auto it = find_done(j.slot, j.scale);
            if (it != done_.end()) { it->second.named = true; continue; }
            if (busy_ && busy_slot_ == j.slot && std::abs(busy_scale_ - j.scale) < 1e-9) { busy_named_ = true; continue; }
            auto dup = [&](const job& q) { return same_image(q, j.slot, j.scale); };
            if (std::any_of(queue_.begin(), queue_.end(), dup)) continue;
            queue_.push_back(std::move(j));
        }
        // Images made for names given up go now rather than when their room is needed: held
        // beside the screens' own, they only add to the peak. Drawn pictures stay (they are
        // small, and slow to make again).
        for (auto it = done_.begin(); it != done_.end();) {
            if (it->second.named || it->second.urgent || it->second.drawn) { ++it; continue; }
            bytes_ -= it->second.bytes();
            if (it->second.surface || it->second.packed) {  // handed to the caller, which may keep it
                given_up_.push_back({it->first, it->second.scale, it->second.surface, it->second.packed, it->second.format});
                it = done_.erase(it);
                continue;
            }
            SDL_FreeSurface(it->second.surface);
            it = done_.erase(it);
        }
    }
    cv_.notify_all();
}

std::vector<raster_worker::kept> raster_worker::take_given_up() {
    std::lock_guard<std::mutex> l(m_);
    return std::exchange(given_up_, {});
}

void raster_worker::add_first(job j) {
    {
        std::lock_guard<std::mutex> l(m_);
        first_.push_front(std::move(j));
    }
    cv_.notify_all();
}

bool raster_worker::has(std::size_t slot) {
    std::lock_guard<std::mutex> l(m_);
    auto of_slot = [&](const job& j) { return j.slot == slot; };
    return done_.count(slot) > 0 || (busy_ && busy_slot_ == slot) ||
           std::any_of(first_.begin(), first_.end(), of_slot) || std::any_of(queue_.begin(), queue_.end(), of_slot) ||
           std::any_of(waiting_.begin(), waiting_.end(), of_slot);
}

bool raster_worker::ready(std::size_t slot, double scale) {
    std::lock_guard<std::mutex> l(m_);
    auto it = find_done(slot, scale);
    return it != done_.end() && it->second.surface;
}

bool raster_worker::working() {
    std::lock_guard<std::mutex> l(m_);
    return busy_ || has_work();
}

bool raster_worker::done(std::size_t slot, double scale) {
    std::lock_guard<std::mutex> l(m_);
    return find_done(slot, scale) != done_.end();
}

void raster_worker::clear() {
    std::unique_lock<std::mutex> l(m_);
    first_.clear();
    queue_.clear();
    waiting_.clear();
    idle_.wait(l, [&] { return !busy_; });
    for (auto& [slot, r] : done_) SDL_FreeSurface(r.surface);
    done_.clear();
    for (kept& k : given_up_) SDL_FreeSurface(k.surface);
    given_up_.clear();
    bytes_ = 0;
}

SDL_Surface* raster_worker::take(std::size_t slot, double scale) {
    made m = take_made(slot, scale);
    if (m.surface || !m.packed) return m.surface;
    return unpacked(*m.packed, m.format);
}

raster_worker::made raster_worker::take_made(std::size_t slot, double scale) {
    result r = take_result(slot, scale);
    if (r.drawn && !r.surface) return {};
    return {r.surface, r.packed, r.format};
}

SDL_Surface* unpacked(const packed_pixels& p, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width(), p.height(), 32, format);
    if (!s) return nullptr;
    p.unpack(0, 0, p.width(), p.height(), s->pixels, static_cast<std::size_t>(s->pitch), 0, 0);
    return s;
}

std::shared_ptr<drawn_picture> raster_worker::take_drawn(std::size_t slot, double scale) {
    result r = take_result(slot, scale);
    if (r.surface) SDL_FreeSurface(r.surface);
    return r.drawn;
}

raster_worker::result raster_worker::take_result(std::size_t slot, double scale) {
    std::unique_lock<std::mutex> l(m_);
    // Smaller sizes of this image are not wanted any more; larger ones still are (it grows).
    auto outgrown = [&](const job& j) { return j.slot == slot && j.scale <= scale + 1e-9; };
    for (auto* q : {&first_, &queue_, &waiting_}) q->erase(std::remove_if(q->begin(), q->end(), outgrown), q->end());
    idle_.wait(l, [&] { return !(busy_ && busy_slot_ == slot && std::abs(busy_scale_ - scale) < 1e-9); });
    result s{nullptr, nullptr, nullptr, 0, 0, false, false};
    bool freed = false;
    auto [from, to] = done_.equal_range(slot);
    for (auto it = from; it != to;) {
        if (it->second.scale > scale + 1e-9) { ++it; continue; }
        bytes_ -= it->second.bytes();
        if (std::abs(it->second.scale - scale) < 1e-9) s = it->second;
        else SDL_FreeSurface(it->second.surface);
        it = done_.erase(it);
        freed = true;
    }
    // Room again: what waited for it goes back in the queue, in its order.
    if (freed && !waiting_.empty()) {
        queue_.insert(queue_.end(), waiting_.begin(), waiting_.end());
        waiting_.clear();
        cv_.notify_all();
    }
    return s;
}

bool raster_worker::pump() {
    if (threaded_) return false;
    std::unique_lock<std::mutex> l(m_);
    if (has_work()) make_next(l);
    return has_work();
}

void raster_worker::run() {
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        cv_.wait(l, [&] { return quit_ || has_work(); });
        if (quit_) return;
        make_next(l);
    }
}

// Frees made images that are no longer named, until `need` more bytes fit the budget.
bool raster_worker::make_room(std::size_t need) {
    for (auto it = done_.begin(); it != done_.end() && bytes_ + need > budget;) {
        if (it->second.named) { ++it; continue; }
        bytes_ -= it->second.bytes();
        SDL_FreeSurface(it->second.surface);
        it = done_.erase(it);
    }
    return bytes_ + need <= budget;
}

// Takes the first queued job and makes it, unlocked while rasterising.
void raster_worker::make_next(std::unique_lock<std::mutex>& l) {
    const bool urgent = !first_.empty();
    std::deque<job>& from = urgent ? first_ : queue_;
    job j = std::move(from.front());
    from.pop_front();
    if (find_done(j.slot, j.scale) != done_.end()) return;  // made already
    // A drawn picture packs small; while it is made, the image passes through here alone.
    std::size_t need = j.draw_w > 0 ? 0 : static_cast<std::size_t>(j.w) * static_cast<std::size_t>(j.h) * 4;
    if (!make_room(need)) {  // waits for room, or is made on first use
        if (!urgent) waiting_.push_back(std::move(j));
        return;
    }
    busy_ = true;
    busy_named_ = !urgent;
    busy_slot_ = j.slot;
    busy_scale_ = j.scale;
    l.unlock();
    SDL_Surface* s = rasterise(j.path, j.w, j.h, j.mirror, nullptr);
    std::shared_ptr<drawn_picture> drawn;
    if (s && j.draw_w > 0 && s->format->format == raster_format) {
        drawn = std::make_shared<drawn_picture>();
        if (pack_as_drawn(s, j.draw_w, j.draw_h, j.texture_format, j.window_format, *drawn)) {
            SDL_FreeSurface(s);
            s = nullptr;
        } else {
            drawn.reset();  // made as an image after all: drawn as a texture
        }
    }
    // Waiting to be drawn, an image is kept packed when that holds it in much less room.
    std::shared_ptr<packed_pixels> packed;
    Uint32 format = 0;
    if (s && !drawn && s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s)) {
        packed = std::make_shared<packed_pixels>();
        packed->pack(s->pixels, static_cast<std::size_t>(s->pitch), s->w, s->h);
        if (packed->bytes() * 2 < surface_bytes(s)) {
            format = s->format->format;
            SDL_FreeSurface(s);
            s = nullptr;
        } else {
            packed.reset();
        }
    }
    l.lock();
    busy_ = false;
    if (s || drawn || packed) {
        result r{s, drawn, packed, format, j.scale, busy_named_, urgent};
        bytes_ += r.bytes();
        done_.insert({j.slot, std::move(r)});
    }
    idle_.notify_all();
}

}  // namespace plat
