// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_shown.h"

#include <cstring>

namespace plat {

namespace {
// Copies of window pixels are taken and put back here, each filed under its slot, exact rectangle
// and look. `keep` clips the rectangle with `covered` and copies that area out of the window;
// `find` later gives the index that `put` needs to copy it back. The surfaces belong to the list
// and are freed by `drop_slot` or `drop`.
bool same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Goes row by row because the two pitches may differ. Nothing is clipped here: callers pass areas
// inside both surfaces, at 4 bytes a pixel.
void copy_rows(const SDL_Surface* from, int fx, int fy, SDL_Surface* to, int tx, int ty, int w, int h) {
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<Uint8*>(to->pixels) + static_cast<std::size_t>(ty + y) * static_cast<std::size_t>(to->pitch) +
                        static_cast<std::size_t>(tx) * 4,
                    static_cast<const Uint8*>(from->pixels) +
                        static_cast<std::size_t>(fy + y) * static_cast<std::size_t>(from->pitch) + static_cast<std::size_t>(fx) * 4,
                    bytes);
}
}  // namespace

SDL_Rect shown_pictures::covered(const SDL_FRect& r, int surface_w, int surface_h) {
    // As the renderer queues a copy: each of corner and size truncated to whole pixels.
    SDL_Rect d{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    // On a 640x480 surface, x -10.5 and width 100.9 become -10 and 100, and clipping leaves x 0,
    // width 90.
    SDL_Rect all{0, 0, surface_w, surface_h}, out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&d, &all, &out)) return {0, 0, 0, 0};
    return out;
}

int shown_pictures::find(std::size_t slot, const SDL_FRect& r, std::uint8_t look) const {
    for (std::size_t i = 0; i < kept_.size(); ++i)
        if (kept_[i].slot == slot && kept_[i].look == look && same(kept_[i].r, r)) return static_cast<int>(i);
    return -1;
}

bool shown_pictures::keep(std::size_t slot, const SDL_FRect& r, std::uint8_t look, SDL_Surface* window) {
    if (!window || window->format->BytesPerPixel != 4) return false;
    if (find(slot, r, look) >= 0) return true;
    SDL_Rect at = covered(r, window->w, window->h);
    if (at.w <= 0 || at.h <= 0) return false;
    // The window's own format, so that rows can be copied as raw bytes both ways.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, window->format->format);
    if (!s) return false;
    if (SDL_MUSTLOCK(window)) SDL_LockSurface(window);
    copy_rows(window, at.x, at.y, s, 0, 0, at.w, at.h);
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    kept_.push_back({slot, r, look, at, s});
    return true;
}

// `i` must come from a `find` that did not give -1, with no drop in between, since erasing shifts
// the indices.
void shown_pictures::put(int i, SDL_Surface* window) const {
    const picture& p = kept_[static_cast<std::size_t>(i)];
    // A window since made smaller or given another format is left untouched, as the copy would
    // overrun it or show wrong colours.
    if (!window || window->format->format != p.pixels->format->format || p.at.x + p.at.w > window->w ||
        p.at.y + p.at.h > window->h)
        return;
    if (SDL_MUSTLOCK(window)) SDL_LockSurface(window);
    copy_rows(p.pixels, 0, 0, window, p.at.x, p.at.y, p.at.w, p.at.h);
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
}

bool shown_pictures::any_of(std::size_t slot) const {
    for (const picture& p : kept_) if (p.slot == slot) return true;
    return false;
}

void shown_pictures::drop_slot(std::size_t slot) {
    for (std::size_t i = 0; i < kept_.size();) {
        // After an erase the next picture sits at `i`, so the index moves on only when nothing was
        // removed.
        if (kept_[i].slot == slot) {
            SDL_FreeSurface(kept_[i].pixels);
            kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void shown_pictures::drop() {
    for (picture& p : kept_) SDL_FreeSurface(p.pixels);
    kept_.clear();
}

}  // namespace plat
