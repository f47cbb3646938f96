// SPDX-License-Identifier: GPL-3.0-or-later
// Faster frames on SDL's software renderer, whose picture is the window surface itself.
// Most frames change only their last few draw commands (a popup sliding over a still menu, the
// fade over a still exercise, a coin in flight): the picture of the unchanged first commands
// is kept packed (flat colour and gradients pack to a tenth of the window or less), only its
// stale part is put back, and only the rest is drawn. The filled rectangles (a popup's dark
// layer, the fade), which SDL blends one pixel at a time, are blended here with the very same
// arithmetic. Both give exactly the pixels of drawing every command; with any other renderer
// neither is used.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw_list.h"
#include "platform/packed_pixels.h"

namespace plat {

class backdrop {
public:
    backdrop(SDL_Window* win, SDL_Renderer* ren);
    ~backdrop();
    backdrop(const backdrop&) = delete;
    backdrop& operator=(const backdrop&) = delete;

    // The renderer draws on the window surface in a format these shortcuts know.
    bool usable();
    // How many first commands of the list the kept picture shows, drawn with textures of this
    // generation and the same smoothing per command (`looks`); 0 when it shows none of them.
    std::size_t held(const std::vector<draw_cmd>& list, const std::vector<std::uint8_t>& looks,
                     std::uint64_t generation) const;
    // Puts the kept picture back where the window surface differs from it; returns that
    // region (empty when they were equal).
    SDL_Rect restore();
    // The window surface was drawn on here since the picture was kept or put back.
    void touched(const SDL_Rect& r);
    // Keeps the window surface, as drawn so far, as the picture of the list's first n commands.
    void keep(const std::vector<draw_cmd>& list, const std::vector<std::uint8_t>& looks, std::size_t n,
              std::uint64_t generation);
    // Forgets the kept picture.
    void drop();
    // Memory the kept picture holds.
    std::size_t bytes() const;
    // Blends a filled rectangle (display pixels) onto the window surface as the software
    // renderer would; false when it cannot, and the caller draws it through the renderer.
    bool fill(const SDL_FRect& r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca);

private:
    SDL_Surface* surface();
    SDL_Window* win_;
    SDL_Renderer* ren_;
    int software_ = -1;  // unknown yet
    // The kept picture as bands of rows, each packed or, where it packs badly, as it is.
    struct band {
        packed_pixels packed;
        std::vector<std::uint32_t> plain;  // rows as they are when packing would not save
    };
    void keep_band(const SDL_Surface* s, std::size_t b);
    std::vector<band> bands_;
    int w_ = 0, h_ = 0, pitch_ = 0;
    Uint32 format_ = 0;
    bool holds_ = false;     // bands_ hold the picture of cmds_
    bool restored_ = false;  // put back in this frame: the surface shows it but for stale_
    std::vector<draw_cmd> cmds_;
    std::vector<std::uint8_t> looks_;
    std::uint64_t generation_ = 0;
    SDL_Rect stale_{0, 0, 0, 0};  // where the surface differs from the kept picture
};

// The union of two rectangles; an empty one adds nothing.
SDL_Rect rect_union(const SDL_Rect& a, const SDL_Rect& b);

}  // namespace plat
