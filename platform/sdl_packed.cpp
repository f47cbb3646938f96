// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_packed.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl_shown.h"

namespace plat {

namespace {

// Which source pixel each of `to` pixels takes when SDL_SoftStretch stretches `from` to `to`
// along one axis: asked of SDL itself, with a line of numbered pixels.
bool stretch_map(int from, int to, bool across, std::vector<int>& map) {
    const int fw = across ? from : 1, fh = across ? 1 : from, tw = across ? to : 1, th = across ? 1 : to;
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = a && b;
    if (ok) {
        for (int i = 0; i < from; ++i) {
            auto* p = static_cast<Uint8*>(a->pixels) + (across ? i * 4 : i * a->pitch);
            *reinterpret_cast<std::uint32_t*>(p) = static_cast<std::uint32_t>(i);
        }
        SDL_Rect fr{0, 0, fw, fh}, tr{0, 0, tw, th};
        ok = SDL_SoftStretch(a, &fr, b, &tr) == 0;
    }
    if (ok) {
        map.resize(static_cast<std::size_t>(to));
        for (int i = 0; i < to && ok; ++i) {
            const auto* p = static_cast<const Uint8*>(b->pixels) + (across ? i * 4 : i * b->pitch);
            const auto v = *reinterpret_cast<const std::uint32_t*>(p);
            ok = v < static_cast<std::uint32_t>(from);
            map[static_cast<std::size_t>(i)] = static_cast<int>(v);
        }
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return ok;
}

// Rows at a time through SDL's blit from the image's format to the window's.
constexpr int band = 32;

}  // namespace

bool pack_as_drawn(SDL_Surface* image, int w, int h, Uint32 texture_format, Uint32 window_format, drawn_picture& drawn) {
    packed_pixels& out = drawn.pixels;
    out.clear();
    drawn.kept_bits = 0;
    if (!image || w <= 0 || h <= 0 || image->format->BytesPerPixel != 4 || SDL_BYTESPERPIXEL(window_format) != 4 ||
        SDL_BYTESPERPIXEL(texture_format) != 4)
        return false;
    std::vector<int> cols, rows;
    if (!stretch_map(image->w, w, true, cols) || !stretch_map(image->h, h, false, rows)) return false;
    // The stretched rows, then as the texture holds them, then as the window shows them.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, w, band, 32, image->format->format);
    SDL_Surface* held = texture_format == image->format->format ? from
                                                                 : SDL_CreateRGBSurfaceWithFormat(0, w, band, 32, texture_format);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, band, 32, window_format);
    bool ok = from && held && to && SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE) == 0 &&
              SDL_SetSurfaceBlendMode(held, SDL_BLENDMODE_NONE) == 0;
    if (ok && SDL_MUSTLOCK(image)) ok = SDL_LockSurface(image) == 0;
    // Whether the blit keeps the window's unused bits: seen on a surface that holds a pattern there.
    const SDL_PixelFormat* wf = to ? to->format : nullptr;
    const std::uint32_t unused = wf && wf->Amask == 0 ? ~(wf->Rmask | wf->Gmask | wf->Bmask) : 0;
    bool keeps = unused != 0;
    if (ok) {
        out.start(w, h);
        for (int y0 = 0; y0 < h && ok; y0 += band) {
            const int n = std::min(band, h - y0);
            for (int y = 0; y < n; ++y) {
                const auto* src = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const Uint8*>(image->pixels) +
                    static_cast<std::size_t>(rows[static_cast<std::size_t>(y0 + y)]) * static_cast<std::size_t>(image->pitch));
                auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(from->pixels) +
                                                             static_cast<std::size_t>(y) * static_cast<std::size_t>(from->pitch));
                for (int x = 0; x < w; ++x) dst[x] = src[cols[static_cast<std::size_t>(x)]];
            }
            SDL_Rect part{0, 0, w, n}, at{0, 0, w, n}, at2{0, 0, w, n};
            if (held != from) ok = SDL_BlitSurface(from, &part, held, &at) == 0;
            if (unused != 0) SDL_FillRect(to, nullptr, 0xa5a5a5a5u & unused);
            ok = ok && SDL_BlitSurface(held, &part, to, &at2) == 0;
            for (int y = 0; y < n && keeps; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(to->pixels) +
                                                                         static_cast<std::size_t>(y) * static_cast<std::size_t>(to->pitch));
                for (int x = 0; x < w && keeps; ++x) keeps = (row[x] & unused) == (0xa5a5a5a5u & unused);
            }
            for (int y = 0; y < n && ok; ++y)
                out.add_row(reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(to->pixels) +
                                                                  static_cast<std::size_t>(y) * static_cast<std::size_t>(to->pitch)));
        }
        if (SDL_MUSTLOCK(image)) SDL_UnlockSurface(image);
    }
    if (held != from) SDL_FreeSurface(held);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (ok) out.shrink();
    else out.clear();
    drawn.kept_bits = keeps ? unused : 0;
    return ok && out.whole();
}

bool drawn_fits(const packed_pixels& p, int image_w, int image_h, const SDL_FRect& r, int window_w, int window_h) {
    if (!p.whole()) return false;
    // As the renderer queues a copy: corner and size cut to whole pixels.
    const SDL_Rect d{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    if (d.w != p.width() || d.h != p.height()) return false;
    const bool scaled = d.w != image_w || d.h != image_h;
    const bool past_edge = d.x < 0 || d.y < 0 || d.x + d.w > window_w || d.y + d.h > window_h;
    return !scaled || past_edge;
}

bool put_as_drawn(const drawn_picture& drawn, int image_w, int image_h, const SDL_FRect& r, SDL_Surface* window) {
    const packed_pixels& p = drawn.pixels;
    if (!window || window->format->BytesPerPixel != 4 || !drawn_fits(p, image_w, image_h, r, window->w, window->h))
        return false;
    const SDL_Rect d{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    const SDL_Rect at = shown_pictures::covered(r, window->w, window->h);
    if (at.w <= 0 || at.h <= 0) return true;
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return false;
    p.unpack(at.x - d.x, at.y - d.y, at.w, at.h, window->pixels, static_cast<std::size_t>(window->pitch), at.x, at.y,
             drawn.kept_bits);
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    return true;
}

}  // namespace plat
