// SPDX-License-Identifier: GPL-3.0-or-later
// Backgrounds kept as the window shows them. A background is drawn opaque, and always at the
// same place, so once it has been drawn the window's pixels under it are all it takes to draw
// it again: a copy of that part of the window is kept and the image itself let go. That is
// the visible part only (a background made to cover a taller display is wider than the
// window), drawn again with one memory copy instead of a scaled blit, and exactly the same
// pixels. Only on SDL's software renderer, whose picture is the window surface.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

class shown_pictures {
public:
    shown_pictures() = default;
    ~shown_pictures() { drop(); }
    shown_pictures(const shown_pictures&) = delete;
    shown_pictures& operator=(const shown_pictures&) = delete;

    // The window pixels a draw of this image at `r` with smoothing `look` would cover: what
    // SDL's software renderer writes for an opaque copy (its corner and size cut to whole
    // pixels, then clipped to the surface). Empty when it covers nothing.
    static SDL_Rect covered(const SDL_FRect& r, int surface_w, int surface_h);
    // The kept picture of that draw, or -1.
    int find(std::size_t slot, const SDL_FRect& r, std::uint8_t look) const;
    // Keeps the part of the window surface that the draw covered (drawn there just now);
    // false when there is none to keep.
    bool keep(std::size_t slot, const SDL_FRect& r, std::uint8_t look, SDL_Surface* window);
    // Draws kept picture i onto the window surface.
    void put(int i, SDL_Surface* window) const;
    bool any_of(std::size_t slot) const;
    // The image of the slot is made anew (at another size): its pictures no longer match.
    void drop_slot(std::size_t slot);
    void drop();

private:
    struct picture {
        std::size_t slot;
        SDL_FRect r;
        std::uint8_t look;
        SDL_Rect at;
        SDL_Surface* pixels;
    };
    std::vector<picture> kept_;
};

}  // namespace plat
