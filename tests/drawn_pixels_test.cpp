// SPDX-License-Identifier: GPL-3.0-or-later
// Backgrounds, and the large images that keep their pixels packed, are drawn from packed pixels
// instead of through SDL's software renderer: for every way the game draws one (at its size,
// past the window's edges, stretched a fraction of a pixel, blended, faded) the window must
// receive exactly the bytes the renderer itself writes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl_packed.h"

namespace {

// One way of drawing an opaque image onto a window, and whether put_as_drawn is expected to take
// it. When packed_path is false, put_as_drawn must answer false and the pixels are not compared.
struct draw_case {
    std::string name;
    int image_w, image_h, window_w, window_h;
    // In window pixels, possibly fractional, negative or reaching past the window; its size may
    // differ from the image's.
    SDL_FRect at;
    bool packed_path;  // false: the renderer scales straight onto the window; drawn as a texture
};

SDL_Surface* art(int w, int h) {
    // Runs and single pixels both, opaque, every channel different, as drawn art has.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // A fixed seed gives the same image on every run, so a failing case can be repeated.
    std::uint32_t seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps at 32 bits by definition, so this step is the same on
            // every platform.
            seed = seed * 1103515245u + 12345u;
            // Red holds for three pixels and then jumps by 17: at y = 2, x = 3 to 5 all give 19.
            // Green is noise from the seed's top byte. Blue is constant along a row except at
            // every fifth pixel, which breaks the runs.
            const Uint8 r = static_cast<Uint8>((x / 3) * 17 + y), g = static_cast<Uint8>(seed >> 24),
                        b = static_cast<Uint8>(x % 5 == 0 ? seed >> 16 : 200 - y);
            // The pitch counts bytes, so the row is found through a byte pointer; only after the
            // cast does x count whole pixels.
            auto* p = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
            *p = SDL_MapRGBA(s->format, r, g, b, 255);
        }
    // The caller owns the surface and frees it.
    return s;
}

// A window that already holds something: each row is filled with one byte value, 0x5a for the
// first and one more for each row below. Two made with the same arguments start out equal, so
// pixels neither side draws still match, a stray write shows, and blending has a known background
// to read.
SDL_Surface* window_like(int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y) std::memset(static_cast<Uint8*>(s->pixels) + y * s->pitch, 0x5a + y, static_cast<std::size_t>(s->pitch));
    return s;
}

// Takes its size from a, so b must be at least as large, and both must have four bytes per pixel.
// Row padding is left out, but the byte a format without alpha does not use is compared as well.
bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// Each case is drawn twice onto equal windows, once by SDL's software renderer as the reference
// and once by pack_as_drawn followed by put_as_drawn.
TEST(DrawnPixels, PackedBackgroundsWriteExactlyWhatTheRendererWrites) {
    const std::vector<draw_case> cases = {
        {"at its size, filling the window", 64, 36, 64, 36, {0, 0, 64, 36}, true},
        {"at its size, past the left and top", 64, 36, 50, 30, {-7.6f, -3.2f, 64, 36}, true},
        {"at its size, past the right and bottom", 64, 36, 50, 30, {3.4f, 2.9f, 64, 36}, true},
        // Made a fraction of a pixel wider than drawn, covering a taller window (4:3).
        {"a fraction smaller, past both sides", 273, 154, 205, 154, {-34.1f, 0, 272.67f, 154}, true},
        {"a fraction smaller, past top and bottom", 234, 132, 234, 108, {0, -11.8f, 234, 131.6f}, true},
        {"much larger, past every edge", 40, 30, 52, 33, {-9.5f, -6.25f, 71.3f, 45.8f}, true},
        {"scaled, wholly inside", 40, 30, 60, 40, {2.5f, 2.5f, 20.7f, 15.2f}, false},
    };
    // Window formats with and without alpha, and with red and blue swapped.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888}) {
        for (const draw_case& c : cases) {
            SCOPED_TRACE(c.name + " on " + SDL_GetPixelFormatName(format));
            SDL_Surface* image = art(c.image_w, c.image_h);
            SDL_Surface* by_sdl = window_like(c.window_w, c.window_h, format);
            SDL_Surface* by_us = window_like(c.window_w, c.window_h, format);
            // This renderer draws straight into by_sdl, so the surface has to outlive it.
            SDL_Renderer* ren = SDL_CreateSoftwareRenderer(by_sdl);
            ASSERT_NE(ren, nullptr) << SDL_GetError();
            SDL_Texture* t = SDL_CreateTextureFromSurface(ren, image);
            ASSERT_NE(t, nullptr) << SDL_GetError();
            // SDL picks the format when it makes a texture from a surface, so it is asked for
            // rather than assumed, and packing is given the same one.
            Uint32 texture_format = 0;
            SDL_QueryTexture(t, &texture_format, nullptr, nullptr, nullptr);
            // As the game draws a background: opaque, no blending, nearest.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_RenderCopyExF(ren, t, nullptr, &c.at, 0, nullptr, SDL_FLIP_NONE);
            // SDL may queue draw calls; without the flush by_sdl could still hold only its
            // starting pattern when it is compared.
            SDL_RenderFlush(ren);

            plat::drawn_picture p;
            // The drawn size is cut down to whole pixels: 272.67 by 154 is packed as 272 by 154,
            // although the image is 273 wide.
            ASSERT_TRUE(plat::pack_as_drawn(image, static_cast<int>(c.at.w), static_cast<int>(c.at.h), texture_format,
                                            format, p));
            // Packing succeeds in every case, but putting may decline. The 20.7 by 15.2 picture at
            // 2.5, 2.5 ends at 23.2, 17.7, inside its 60 by 40 window, and is declined; the one
            // from -9.5 to 61.8 across a window of 52 is drawn.
            EXPECT_EQ(plat::put_as_drawn(p, c.image_w, c.image_h, c.at, by_us), c.packed_path);
            if (c.packed_path) {
                EXPECT_TRUE(same_pixels(by_sdl, by_us));
            }
            SDL_DestroyTexture(t);
            SDL_DestroyRenderer(ren);
            SDL_FreeSurface(image);
            SDL_FreeSurface(by_sdl);
            SDL_FreeSurface(by_us);
        }
    }
}

// Transparent, half-transparent and opaque runs, and noise of every alpha: a popup's edges
// and shadows, in the texture's own format.
SDL_Surface* see_through_art(int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    std::uint32_t seed = 11;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Blocks of 7 by 5 pixels, stepping diagonally through the four kinds of alpha.
            const int band = (x / 7 + y / 5) % 4;
            // Band 2 is a ramp that wraps at 256: x = 42, y = 0 gives 378, stored as 122. Colours
            // are written under zero alpha too, so drawing without blending has something to copy
            // there.
            const Uint8 a = band == 0 ? 0 : band == 1 ? 255 : band == 2 ? static_cast<Uint8>(x * 9 + y) : static_cast<Uint8>(seed >> 24);
            auto* p = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
            *p = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 5), static_cast<Uint8>(seed >> 16), static_cast<Uint8>(200 - y), a);
        }
    return s;
}

TEST(DrawnPixels, PackedImagesBlendExactlyAsTheRendererDrawsTheirTextures) {
    // Adds to the placement what a texture carries in SDL: linear or nearest scaling, the blend
    // mode, and an alpha applied to the whole image.
    struct blend_case {
        std::string name;
        int image_w, image_h, window_w, window_h;
        SDL_FRect at;
        bool smooth;
        SDL_BlendMode mode;
        Uint8 alpha;
    };
    // Drawn sizes are again cut to whole pixels when compared with the image: 70.6 by 45.3 counts
    // as 70 by 45, one less each way than 71 by 46. The image wholly outside starts at x = 61 in a
    // window 60 wide, so the window must keep its pattern while put still answers true.
    const std::vector<blend_case> cases = {
        {"at its size, blended", 70, 45, 100, 60, {10.3f, 7.8f, 70, 45}, false, SDL_BLENDMODE_BLEND, 255},
        {"at its size, fading", 70, 45, 100, 60, {10, 7, 70, 45}, false, SDL_BLENDMODE_BLEND, 97},
        {"opaque, no blending", 70, 45, 100, 60, {3, 4, 70, 45}, false, SDL_BLENDMODE_NONE, 255},
        {"opaque, fading", 70, 45, 100, 60, {3, 4, 70, 45}, false, SDL_BLENDMODE_BLEND, 180},
        {"past the left and top", 70, 45, 60, 40, {-9.5f, -6.2f, 70, 45}, false, SDL_BLENDMODE_BLEND, 255},
        {"past the right and bottom, fading", 70, 45, 60, 40, {12.7f, 20.1f, 70, 45}, false, SDL_BLENDMODE_BLEND, 200},
        {"wholly outside", 70, 45, 60, 40, {61, 2, 70, 45}, false, SDL_BLENDMODE_BLEND, 255},
        {"taller than a band of rows", 40, 150, 50, 120, {4, -13.5f, 40, 150}, false, SDL_BLENDMODE_BLEND, 255},
        {"a pixel narrower and shorter, inside", 71, 46, 100, 60, {10.2f, 7.9f, 70.6f, 45.3f}, false, SDL_BLENDMODE_BLEND, 255},
        {"a pixel wider, inside, fading", 70, 45, 100, 60, {5, 5, 71.2f, 45}, false, SDL_BLENDMODE_BLEND, 120},
        {"a pixel smaller, past the bottom", 71, 46, 100, 40, {10, 5.5f, 70, 45}, false, SDL_BLENDMODE_BLEND, 230},
        {"a pixel larger, past the left, opaque", 70, 45, 100, 60, {-3, 5, 71, 46}, false, SDL_BLENDMODE_NONE, 255},
        {"shrunk smooth, inside", 70, 45, 100, 60, {5.5f, 5, 35.7f, 20.2f}, true, SDL_BLENDMODE_BLEND, 255},
        {"squashed smooth, fading", 70, 45, 100, 60, {2, 30, 70, 16.4f}, true, SDL_BLENDMODE_BLEND, 140},
        {"grown smooth, past every edge", 40, 30, 50, 33, {-9.5f, -6.25f, 71.3f, 45.8f}, true, SDL_BLENDMODE_BLEND, 255},
        {"opaque, grown smooth, inside", 30, 20, 100, 60, {3, 4, 61, 37}, true, SDL_BLENDMODE_NONE, 255},
        {"smooth at its size", 70, 45, 100, 60, {10, 7, 70, 45}, true, SDL_BLENDMODE_BLEND, 255},
    };
    const Uint32 texture_format = SDL_PIXELFORMAT_ARGB8888;
    // Shared by all cases and formats, so anything it keeps from one image must not leak into the
    // next; the fresh drawers below have no such past.
    plat::packed_drawer drawer(0);
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888}) {
        for (const blend_case& c : cases) {
            SCOPED_TRACE(c.name + " on " + SDL_GetPixelFormatName(format));
            SDL_Surface* image = see_through_art(c.image_w, c.image_h, texture_format);
            auto kept = std::make_shared<plat::packed_pixels>();
            plat::packed_pixels& packed = *kept;
            packed.pack(image->pixels, static_cast<std::size_t>(image->pitch), image->w, image->h);
            SDL_Surface* by_sdl = window_like(c.window_w, c.window_h, format);
            SDL_Surface* by_us = window_like(c.window_w, c.window_h, format);
            SDL_Renderer* ren = SDL_CreateSoftwareRenderer(by_sdl);
            ASSERT_NE(ren, nullptr) << SDL_GetError();
            // As the game makes a texture of packed pixels, and draws it.
            SDL_Texture* t = SDL_CreateTexture(ren, texture_format, SDL_TEXTUREACCESS_STREAMING, c.image_w, c.image_h);
            ASSERT_NE(t, nullptr) << SDL_GetError();
            void* px = nullptr;
            int pitch = 0;
            // The lock gives a pitch of the texture's own, which need not equal the image's, so
            // unpack is told this one. The pixels count as written only after the unlock.
            ASSERT_EQ(SDL_LockTexture(t, nullptr, &px, &pitch), 0);
            // The reference is drawn from the unpacked pixels, so both sides start from the same
            // source and the comparison is about the drawing.
            packed.unpack(0, 0, c.image_w, c.image_h, px, static_cast<std::size_t>(pitch), 0, 0);
            SDL_UnlockTexture(t);
            SDL_SetTextureBlendMode(t, c.mode);
            SDL_SetTextureScaleMode(t, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_SetTextureAlphaMod(t, c.alpha);
            SDL_RenderCopyExF(ren, t, nullptr, &c.at, 0, nullptr, SDL_FLIP_NONE);
            SDL_RenderFlush(ren);

            // Smoothed and scaled, from a copy at the drawn size: made of the packed pixels in
            // one frame, of the image's texture in the other.
            const bool at_size = static_cast<int>(c.at.w) == c.image_w && static_cast<int>(c.at.h) == c.image_h;
            // The cast gives both list entries one type; a bare nullptr would leave the loop's
            // type undeducible.
            for (SDL_Texture* from : {static_cast<SDL_Texture*>(nullptr), t}) {
                // A new window for each pass, since blending over an earlier result would change
                // it.
                SDL_Surface* on = window_like(c.window_w, c.window_h, format);
                // A new drawer for each pass, so a copy made from one source cannot stand in for
                // the other.
                plat::packed_drawer fresh(0);
                // A drawer built with its defaults declines the 70 by 45 image smoothed down to
                // 35.7 by 20.2, but accepts it smoothed at its own size; built with 0, it accepts
                // both.
                EXPECT_EQ(plat::packed_drawer().ready(kept, texture_format, c.at, c.smooth, 1, from),
                          !c.smooth || at_size) << "a small image scaled smoothly is drawn as a texture";
                EXPECT_TRUE(fresh.ready(kept, texture_format, c.at, c.smooth, 1, from));
                // Mode and alpha are passed here because the packed pixels carry neither; they
                // must equal those set on the texture above.
                EXPECT_TRUE(fresh.put(kept, texture_format, c.at, c.smooth, c.mode, c.alpha, on));
                EXPECT_TRUE(same_pixels(by_sdl, on));
                SDL_FreeSurface(on);
            }
            // Ready comes before put for the same image, place and smoothing, here too.
            EXPECT_TRUE(drawer.ready(kept, texture_format, c.at, c.smooth, 1, nullptr));
            EXPECT_TRUE(drawer.put(kept, texture_format, c.at, c.smooth, c.mode, c.alpha, by_us));
            EXPECT_TRUE(same_pixels(by_sdl, by_us));
            // Kept until now because the second pass above takes it as a source; it goes before
            // the renderer that owns it.
            SDL_DestroyTexture(t);
            SDL_DestroyRenderer(ren);
            SDL_FreeSurface(image);
            SDL_FreeSurface(by_sdl);
            SDL_FreeSurface(by_us);
        }
    }
}

}  // namespace
