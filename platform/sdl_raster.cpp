// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_raster.h"

#include "platform/assets.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace plat {

namespace {

// Bit 2 of how swaps rows top to bottom, bit 1 reverses the pixels in each row, and 3 does both.
// With an odd height the middle row stays where it is. If the surface cannot be locked it is left
// unmirrored.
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

// A picture drawn mirrored as well (a background's frames for the margins of a view wider or
// taller than it) is asked for as it is and mirrored at the same size, one after the other:
// the last one rasterised is kept packed, as it came, and its mirrored frame is made from those
// pixels instead of being rasterised again. One picture of a few hundred kilobytes packed.
struct kept_raster {
    std::string path;
    int w = 0, h = 0;  // as asked
    Uint32 format = 0;
    packed_pixels pixels;
};

std::mutex kept_m;
kept_raster kept;

// Whether the file is drawn mirrored in any frame of any picture: only those are kept.
bool drawn_mirrored(const std::string& path) {
    static std::mutex m;
    static std::vector<std::string> files;  // under the asset folder they were listed for
    static std::string listed_for;
    std::lock_guard<std::mutex> l(m);
    if (listed_for != asset_dir() || files.empty()) {
        listed_for = asset_dir();
        files.clear();
        for (sprite_id i = 0; i < sprite_count(); ++i) {
            const sprite_def& d = sprite_info(i);
            for (std::size_t f = 0; f < d.files.size() && f < d.mirror.size(); ++f)
                if (d.mirror[f] != 0 && !d.files[f].empty()) files.push_back(listed_for + "/" + d.files[f]);
        }
    }
    return std::find(files.begin(), files.end(), path) != files.end();
}

SDL_Surface* from_kept(const std::string& path, int pw, int ph) {
    std::lock_guard<std::mutex> l(kept_m);
    if (kept.path != path || kept.w != pw || kept.h != ph || !kept.pixels.whole()) return nullptr;
    const packed_pixels& p = kept.pixels;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width(), p.height(), 32, kept.format);
    if (s) p.unpack(0, 0, p.width(), p.height(), s->pixels, static_cast<std::size_t>(s->pitch), 0, 0);
    return s;
}

void keep(const std::string& path, int pw, int ph, const SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s) || !drawn_mirrored(path)) return;
    auto packed = std::make_unique<packed_pixels>();
    packed->pack(s->pixels, static_cast<std::size_t>(s->pitch), s->w, s->h);
    std::lock_guard<std::mutex> l(kept_m);
    kept.path = path;
    kept.w = pw;
    kept.h = ph;
    kept.format = s->format->format;
    std::swap(kept.pixels, *packed);
}

}  // namespace

void set_raster_give_up(bool (*stop)()) { give_up = stop; }

SDL_Surface* rasterise(const std::string& path, int pw, int ph, int mirror, std::string* error) {
    SDL_Surface* s = from_kept(path, pw, ph);
    if (!s) {
#ifdef __EMSCRIPTEN__
        s = load_sized(path, pw, ph, error);
#else
        s = load_in_time(path, pw, ph, error);
#endif
        if (s) keep(path, pw, ph, s);
    }
    if (s) mirror_pixels(s, mirror);
    return s;
}

void forget_kept_raster() {
    std::lock_guard<std::mutex> l(kept_m);
    kept = kept_raster{};
}

picture surface_picture(SDL_Surface* s) {
    if (!s) return {};
    return picture(s, [](void* o) { SDL_FreeSurface(static_cast<SDL_Surface*>(o)); }, s->w, s->h,
                   static_cast<std::size_t>(s->pitch), s->pixels, s->format->format, s->format->BytesPerPixel,
                   !SDL_MUSTLOCK(s));
}

picture unpacked(const packed_pixels& p, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width(), p.height(), 32, format);
    if (!s) return {};
    p.unpack(0, 0, p.width(), p.height(), s->pixels, static_cast<std::size_t>(s->pitch), 0, 0);
    return surface_picture(s);
}

picture sdl_image_maker::rasterise(const std::string& path, int w, int h, int mirror, std::string* error) {
    return surface_picture(plat::rasterise(path, w, h, mirror, error));
}

bool sdl_image_maker::as_drawn(const picture& image, int draw_w, int draw_h, std::uint32_t texture_format,
                               std::uint32_t window_format, drawn_picture& out) {
    SDL_Surface* s = surface_of(image);
    return s && s->format->format == raster_format &&
           pack_as_drawn(s, draw_w, draw_h, texture_format, window_format, out);
}

}  // namespace plat
