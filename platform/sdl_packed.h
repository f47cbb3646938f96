// SPDX-License-Identifier: GPL-3.0-or-later
// Opaque images (the backgrounds) kept as the pixels SDL's software renderer writes when it
// draws them, packed (packed_pixels.h), instead of as textures. A background covers the window,
// so as a texture it holds the image and, for each first draw that scales it, SDL's own scratch
// copy of it at the drawn size: 17 MB each at 2048 x 1536. Packed, the same pixels take a few
// hundred kilobytes, made beside the frames by the raster worker, and a draw is an unpack onto
// the window surface. The pixels are those of the renderer's own path for an opaque copy without
// blending: the image stretched nearest-neighbour by SDL_SoftStretch to the drawn size (the
// renderer's scratch copy when a scaled draw reaches past the window's edge; the image itself
// when drawn at its size), then written onto the surface by SDL's own blit.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "images/picture.h"  // drawn_picture
#include "platform/packed_pixels.h"

namespace plat {

// `image` drawn at w x h whole pixels from a texture of `texture_format` (the one the renderer
// makes of it), as written onto a surface of `window_format`; false when SDL cannot say (the
// caller draws the image as a texture instead).
bool pack_as_drawn(SDL_Surface* image, int w, int h, Uint32 texture_format, Uint32 window_format, drawn_picture& out);

// Whether a draw at `r` onto a window_w x window_h surface can be drawn from the packed pixels
// of an image_w x image_h image: the sizes match and the renderer takes the path they follow
// (not a scaled draw wholly inside the window, which SDL scales straight onto the window).
bool drawn_fits(const packed_pixels& p, int image_w, int image_h, const SDL_FRect& r, int window_w, int window_h);

// Draws the packed pixels of `image_w` x `image_h` drawn at `r` onto the window surface, as the
// renderer would; false, and nothing drawn, where the renderer would take another path (a
// scaled draw wholly inside the window) or the sizes do not match.
bool put_as_drawn(const drawn_picture& p, int image_w, int image_h, const SDL_FRect& r, SDL_Surface* window);

}  // namespace plat
