// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/raster_worker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat {

raster_worker::raster_worker(image_maker& maker, bool threaded) : maker_(maker), threaded_(threaded) {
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
}

std::size_t raster_worker::result::bytes() const {
    return surface ? surface.bytes() : drawn ? drawn->pixels.bytes() : packed ? packed->bytes() : 0;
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
            if (it->second.surface || it->second.packed)  // handed to the caller, which may keep it
                given_up_.push_back({it->first, it->second.scale, std::move(it->second.surface), it->second.packed,
                                     it->second.format});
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
    done_.clear();
    given_up_.clear();
    bytes_ = 0;
}

raster_worker::made raster_worker::take_made(std::size_t slot, double scale) {
    result r = take_result(slot, scale);
    if (r.drawn && !r.surface) return {};
    return {std::move(r.surface), r.packed, r.format};
}

std::shared_ptr<drawn_picture> raster_worker::take_drawn(std::size_t slot, double scale) {
    return take_result(slot, scale).drawn;
}

raster_worker::result raster_worker::take_result(std::size_t slot, double scale) {
    std::unique_lock<std::mutex> l(m_);
    // Smaller sizes of this image are not wanted any more; larger ones still are (it grows).
    auto outgrown = [&](const job& j) { return j.slot == slot && j.scale <= scale + 1e-9; };
    for (auto* q : {&first_, &queue_, &waiting_}) q->erase(std::remove_if(q->begin(), q->end(), outgrown), q->end());
    idle_.wait(l, [&] { return !(busy_ && busy_slot_ == slot && std::abs(busy_scale_ - scale) < 1e-9); });
    result s;
    bool freed = false;
    auto [from, to] = done_.equal_range(slot);
    for (auto it = from; it != to;) {
        if (it->second.scale > scale + 1e-9) { ++it; continue; }
        bytes_ -= it->second.bytes();
        if (std::abs(it->second.scale - scale) < 1e-9) s = std::move(it->second);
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
    picture s = maker_.rasterise(j.path, j.w, j.h, j.mirror, nullptr);
    std::shared_ptr<drawn_picture> drawn;
    if (s && j.draw_w > 0) {
        drawn = std::make_shared<drawn_picture>();
        if (maker_.as_drawn(s, j.draw_w, j.draw_h, j.texture_format, j.window_format, *drawn)) s.reset();
        else drawn.reset();  // made as an image after all: drawn as a texture
    }
    // Waiting to be drawn, an image is kept packed when that holds it in much less room.
    std::shared_ptr<packed_pixels> packed;
    std::uint32_t format = 0;
    if (s && !drawn && s.bytes_per_pixel() == 4 && s.direct()) {
        packed = std::make_shared<packed_pixels>();
        packed->pack(s.pixels(), s.pitch(), s.width(), s.height());
        if (packed->bytes() * 2 < s.bytes()) {
            format = s.format();
            s.reset();
        } else {
            packed.reset();
        }
    }
    l.lock();
    busy_ = false;
    if (s || drawn || packed) {
        result r{std::move(s), drawn, packed, format, j.scale, busy_named_, urgent};
        bytes_ += r.bytes();
        done_.insert({j.slot, std::move(r)});
    }
    idle_.notify_all();
}

}  // namespace plat
