// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's software renderer stretches an image anew at every draw that is not of the image's own
// size (the language popup's panel is drawn wider than tall): for a large image several
// milliseconds a frame, every frame it slides. An image drawn stretched keeps copies at the
// sizes it was drawn at last (two at most), the very pixels the renderer would have made; a
// copy costs about what the renderer's own stretch of that draw costs.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plat {

class stretch_cache {
public:
    explicit stretch_cache(SDL_Renderer* r) : ren_(r) {}
    ~stretch_cache() { drop(); }
    stretch_cache(const stretch_cache&) = delete;
    stretch_cache& operator=(const stretch_cache&) = delete;

    // What to draw in place of `t` at `r` (display pixels) in this frame: `t` itself, or its
    // copy at that size. `generation` counts the images made anew; a new one drops the copies.
    SDL_Texture* get(SDL_Texture* t, const SDL_FRect& r, std::uint64_t frame, std::uint64_t generation);
    // Copies not drawn for a while go.
    void purge(std::uint64_t frame);
    // The copies of an image that is let go.
    void forget(SDL_Texture* src);
    void drop();

private:
    struct entry { SDL_Texture* src; int w, h; SDL_Texture* copy; std::uint64_t used; };
    SDL_Texture* make(SDL_Texture* src, int w, int h);
    SDL_Renderer* ren_;
    std::vector<entry> entries_;
    std::uint64_t generation_ = 0;
};

}  // namespace plat
