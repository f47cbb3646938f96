// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_stretch.h"

#include <algorithm>

namespace plat {

// Swaps a draw's image for a kept copy already stretched to the draw's whole-pixel size, so the
// renderer need not scale it again. get() finds the copy by source and size, has make() render it
// on a miss, and stamps it with the frame that purge() later judges it by. Sources are held as
// bare pointers and never destroyed here, so forget() must run when one goes: a new texture at the
// same address would otherwise match the old copies.
SDL_Texture* stretch_cache::get(SDL_Texture* t, const SDL_FRect& r, std::uint64_t frame, std::uint64_t generation) {
    if (generation != generation_) { drop(); generation_ = generation; }
    // The renderer's own rounding of a draw's rectangle.
    const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
    int tw = 0, th = 0;
    if (w <= 0 || h <= 0 || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0 || (tw == w && th == h)) return t;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const entry& e) { return e.src == t && e.w == w && e.h == h; });
    if (it == entries_.end()) {
        // Two sizes at most an image: one drawn at ever other sizes (a bounce) gains nothing.
        auto same = [t](const entry& e) { return e.src == t; };
        if (std::count_if(entries_.begin(), entries_.end(), same) >= 2) {
            // The copy unused for longest makes room: with sizes last drawn in frames 8 and 9, a
            // third size replaces the one from frame 8.
            auto old = entries_.end();
            for (auto e = entries_.begin(); e != entries_.end(); ++e)
                if (same(*e) && (old == entries_.end() || e->used < old->used)) old = e;
            if (old->copy) SDL_DestroyTexture(old->copy);
            entries_.erase(old);
        }
        // A failed make() is kept as well, with a null copy, so it is not tried again at every
        // draw; the image itself is drawn meanwhile.
        it = entries_.insert(entries_.end(), {t, w, h, make(t, w, h), frame});
    }
    it->used = frame;
    if (!it->copy) return t;
    Uint8 a = 255;
    SDL_GetTextureAlphaMod(t, &a);
    SDL_SetTextureAlphaMod(it->copy, a);
    SDL_BlendMode b = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &b);
    SDL_SetTextureBlendMode(it->copy, b);
    return it->copy;
}

// Stretched as the renderer does for a draw that reaches past the window's edge: into a
// surface of the draw's size, unblended, with the image's own smoothing.
SDL_Texture* stretch_cache::make(SDL_Texture* src, int w, int h) {
    Uint32 format = 0;
    SDL_QueryTexture(src, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = SDL_CreateTexture(ren_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(ren_);
    SDL_BlendMode b = SDL_BLENDMODE_BLEND;
    Uint8 a = 255;
    SDL_GetTextureBlendMode(src, &b);
    SDL_GetTextureAlphaMod(src, &a);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(src, 255);
    if (SDL_SetRenderTarget(ren_, copy) != 0 || SDL_RenderCopy(ren_, src, nullptr, nullptr) != 0) {
        SDL_SetRenderTarget(ren_, was);
        SDL_DestroyTexture(copy);
        copy = nullptr;
    } else {
        SDL_RenderFlush(ren_);
        SDL_SetRenderTarget(ren_, was);
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    }
    // Put back on both paths, as get() reads them from the source right after this to set them on
    // the copy.
    SDL_SetTextureBlendMode(src, b);
    SDL_SetTextureAlphaMod(src, a);
    return copy;
}

void stretch_cache::purge(std::uint64_t frame) {
    std::erase_if(entries_, [&](entry& e) {
        // A copy last drawn in frame 100 stays through frame 699 and goes at 700.
        if (e.used + 600 > frame) return false;
        if (e.copy) SDL_DestroyTexture(e.copy);
        return true;
    });
}

void stretch_cache::forget(SDL_Texture* src) {
    std::erase_if(entries_, [&](entry& e) {
        if (e.src != src) return false;
        if (e.copy) SDL_DestroyTexture(e.copy);
        return true;
    });
}

void stretch_cache::drop() {
    for (auto& e : entries_)
        if (e.copy) SDL_DestroyTexture(e.copy);
    entries_.clear();
}

}  // namespace plat
