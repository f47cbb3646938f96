// SPDX-License-Identifier: GPL-3.0-or-later
// SVG files to pixels with SDL_image, for the image service (images/image_service.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "images/picture.h"
#include "platform/sdl_packed.h"

namespace plat {

// The format rasterised images come in.
constexpr Uint32 raster_format = SDL_PIXELFORMAT_RGBA32;

// The image at `path` rasterised at pw x ph, mirrored left-right (mirror & 1) and/or upside
// down (mirror & 2). Nothing, with the reason in `error` when given, if it cannot be read or
// takes more than 2 s to make (the same picture then fails at once). Nothing, without a
// reason, once `stop` (set_raster_give_up) says the game is ending: it is not waited for.
// A picture drawn mirrored in some frame is kept packed as last rasterised, and made again at
// that size from those pixels, mirrored or not, instead of being rasterised again.
SDL_Surface* rasterise(const std::string& path, int pw, int ph, int mirror, std::string* error);
void set_raster_give_up(bool (*stop)());
// Lets go of the picture kept (the files changed, or a test wants a fresh start).
void forget_kept_raster();

// An SDL surface as the image service holds images: it frees the surface when done.
picture surface_picture(SDL_Surface* s);
inline SDL_Surface* surface_of(const picture& p) { return static_cast<SDL_Surface*>(p.owner()); }

// Packed pixels of `format` as a surface.
picture unpacked(const packed_pixels& p, Uint32 format);

// The image service's maker on SDL_image: SVG files rasterised as above, opaque images packed as
// SDL's software renderer draws them (sdl_packed.h).
class sdl_image_maker : public image_maker {
public:
    picture rasterise(const std::string& path, int w, int h, int mirror, std::string* error) override;
    bool as_drawn(const picture& image, int draw_w, int draw_h, std::uint32_t texture_format,
                  std::uint32_t window_format, drawn_picture& out) override;
};

}  // namespace plat
