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

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

// Images other than the backgrounds (a popup, a price board, the question band) drawn from their
// packed pixels onto the window surface, with no texture: the renderer's own blit does the
// blending, fed a band of rows at a time from a small surface laid out as the texture's rows
// are, so that every pixel is the one a draw of the texture gives. Scaled nearest-neighbour (a
// draw a pixel off its image's size), the renderer's own scaling blit takes the rows; scaled
// smoothly, the renderer's own smooth stretch is made once, into a copy at the drawn size kept
// packed, and drawn unscaled as the renderer draws its own scratch copy at every draw.
class packed_drawer {
public:
    // A copy pays for a large image; a smaller one than `copied_from` bytes as a texture the
    // renderer stretches at little cost, and it is drawn as a texture.
    explicit packed_drawer(std::size_t copied_from = 256u << 10) : copied_from_(copied_from) {}
    ~packed_drawer();
    packed_drawer(const packed_drawer&) = delete;
    packed_drawer& operator=(const packed_drawer&) = delete;
    // Whether a draw of `p` (pixels of `format`) at `r`, smoothed or not, in this frame can be
    // drawn from packed pixels. A smoothed draw needs its copy at the drawn size, made now
    // where there is none (from `texture`, the image's streaming texture, when it has one),
    // but not for an image drawn at another size in the frame before (growing): a texture
    // serves that better.
    bool ready(const std::shared_ptr<packed_pixels>& p, Uint32 format, const SDL_FRect& r, bool smooth,
               std::uint64_t frame, SDL_Texture* texture);
    // Draws it onto the window surface as the software renderer draws a texture of the same
    // pixels with this blend mode, alpha and smoothing; false, and nothing drawn, where it
    // cannot (not ready: the caller draws a texture).
    bool put(const std::shared_ptr<packed_pixels>& p, Uint32 format, const SDL_FRect& r, bool smooth, SDL_BlendMode mode,
             Uint8 alpha, SDL_Surface* window);
    // The copies not drawn since `frame`, and the scratch rows, go.
    void purge(std::uint64_t frame);
    // Everything goes.
    void drop();
    // Memory held: the scratch rows and the copies.
    std::size_t bytes() const;

private:
    struct of_image {
        std::weak_ptr<packed_pixels> image;  // expired when the image went
        const packed_pixels* at = nullptr;
        bool is(const std::shared_ptr<packed_pixels>& p) const { return at == p.get() && !image.expired(); }
    };
    struct copy { of_image of; int w, h; std::uint64_t used; packed_pixels pixels; };
    struct last_size { of_image of; int w, h; std::uint64_t frame; };
    bool make_copy(const std::shared_ptr<packed_pixels>& p, Uint32 format, int w, int h, std::uint64_t frame,
                   SDL_Texture* texture);
    const copy* copy_of(const std::shared_ptr<packed_pixels>& p, int w, int h) const;
    bool put_rows(const packed_pixels& p, Uint32 format, const SDL_Rect& d, bool scaled, SDL_BlendMode mode, Uint8 alpha,
                  SDL_Surface* window);
    SDL_Surface* rows_of(int w, int h, Uint32 format, SDL_BlendMode mode, Uint8 alpha);
    std::size_t copied_from_;
    SDL_Surface* band_ = nullptr;
    std::vector<int> cols_, rows_;
    std::vector<std::uint32_t> line_;  // one source row unpacked, for a scaled draw
    std::vector<copy> copies_;
    std::vector<last_size> sizes_;  // per image: the size it was drawn at last
};

}  // namespace plat
