// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's main loop: a frame every sixtieth of a second, drawn at once, shown when it
// is due, sleeping in between.
#include "platform/sdl_app.h"
#include "platform/sdl_session.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <utility>
#endif

namespace plat {

namespace {

class frame_pacer {
public:
    frame_pacer()
        : freq_(SDL_GetPerformanceFrequency()), frame_ticks_(static_cast<double>(freq_) / 60.0),
          next_(static_cast<double>(SDL_GetPerformanceCounter())) {}
    // Sleeps until the next frame is due. With a frame to show, the last two milliseconds are
    // waited out awake: a sleeping thread can wake late by that much on a busy machine, and
    // the frame would then be shown late.
    // The frames are counted from now on.
    void restart() { next_ = static_cast<double>(SDL_GetPerformanceCounter()); }
    // After a frame was shown: waits for an event while the next `still` frames would change
    // nothing (runtime::still_frames), at most until the one after them is due, and returns
    // how many of them have passed unrun. The next frame to run is the one that would have
    // taken the event (or the one due), shown when it would have been.
    std::uint64_t sleep(std::uint64_t still) {
        // The frame after the one shown at next_ takes its events at once, the one after
        // that a frame later, and so on.
        const double from = next_;
        const double ticks_ms = 1000.0 / static_cast<double>(freq_);
        for (;;) {
            const double now = static_cast<double>(SDL_GetPerformanceCounter());
            const double left_ms = static_cast<double>(still) * frame_ticks_ - (now - from);
            if (still != runtime::still_forever && left_ms <= 0) break;
            // A signal does not end SDL's wait: it is looked at a few times a second.
            int wait_ms = still == runtime::still_forever ? signal_look_ms : static_cast<int>(std::ceil(left_ms * ticks_ms));
            if (SDL_WaitEventTimeout(nullptr, std::clamp(wait_ms, 1, signal_look_ms)) == 1 || end_signalled()) break;
        }
        const double now = static_cast<double>(SDL_GetPerformanceCounter());
        const auto passed = std::min(still, static_cast<std::uint64_t>(std::max(0.0, (now - from) / frame_ticks_)));
        next_ = from + static_cast<double>(passed) * frame_ticks_;
        return passed;
    }
    void wait(bool to_show) {
        next_ += frame_ticks_;
        double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (now - next_ > frame_ticks_ * 5) next_ = now;  // fell far behind: do not race to catch up
        double wait_ms = (next_ - now) * 1000.0 / static_cast<double>(freq_);
        if (to_show) wait_ms -= 2;
        if (wait_ms >= 1) SDL_Delay(static_cast<Uint32>(wait_ms));
        if (to_show)
            while (static_cast<double>(SDL_GetPerformanceCounter()) < next_) SDL_Delay(0);
    }

private:
    static constexpr int signal_look_ms = 200;
    Uint64 freq_;
    double frame_ticks_;
    double next_;
};

#if defined(__GLIBC__)
// SDL's software renderer stretches an image that reaches past the window's edge (a popup
// sliding in) through a scratch picture of a few megabytes, made and freed at every draw.
// With pictures on pages of their own, that would be fresh pages from the system every
// frame: a block freed at the same size as the one freed before it is kept for the next; any
// other size lets it go, so nothing is held once nothing slides.
class scratch_keeper {
public:
    static void* alloc(std::size_t n) {
        if (n >= low && n <= high) {
            std::lock_guard<std::mutex> l(m_);
            if (kept_ && kept_size_ >= n && kept_size_ - n <= kept_size_ / 8) {
                void* p = kept_;
                kept_ = nullptr;
                return p;
            }
        }
        return std::malloc(n);
    }
    static void release(void* p) {
        if (!p) return;
        const std::size_t n = malloc_usable_size(p);
        if (n >= low && n <= high) {
            std::lock_guard<std::mutex> l(m_);
            const bool again = n == last_size_;
            last_size_ = n;
            if (again) {
                std::swap(p, kept_);
                kept_size_ = n;
            } else if (kept_) {
                std::free(kept_);
                kept_ = nullptr;
            }
        }
        std::free(p);
    }
    static void drop() {
        std::lock_guard<std::mutex> l(m_);
        std::free(kept_);
        kept_ = nullptr;
    }

private:
    static constexpr std::size_t low = 1u << 20, high = 8u << 20;
    static inline std::mutex m_;
    static inline void* kept_ = nullptr;
    static inline std::size_t kept_size_ = 0;
    static inline std::size_t last_size_ = 0;
};
#endif

}  // namespace

int run_sdl_app(const app_config& cfg) {
#if defined(__GLIBC__)
    // Pictures come and go in megabytes: each gets pages of its own, handed back when it is
    // freed, instead of the allocator raising its threshold and keeping them all.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
    SDL_SetMemoryFunctions(scratch_keeper::alloc, std::calloc, std::realloc, scratch_keeper::release);
    std::atexit(scratch_keeper::drop);
#endif
    sdl_session session(cfg);
    if (session.status() != 0) return session.status();
    frame_pacer pace;
    bool first = true;
    while (session.frame()) {
        if (first && session.to_show()) {
            // The first picture goes on the screen as soon as it is drawn; the beat of the
            // frames starts from it.
            first = false;
            session.show();
            pace.restart();
            continue;
        }
#if defined(__GLIBC__)
        if (session.still()) scratch_keeper::drop();  // nothing moves: no scratch is wanted
#endif
        session.idle();
        pace.wait(session.to_show());
        session.show();
        // Nothing moves, no timer is due, no sound needs the frames: asleep until an event
        // or the next due moment, building no frame meanwhile.
        if (const std::uint64_t still = session.still_frames(); still > 0) session.skip_frames(pace.sleep(still));
    }
    return 0;
}

}  // namespace plat
