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
            // A line that runs down has one pixel per row, so its step is the pitch, which may be
            // more than 4 bytes.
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
            // A value outside the source line means the stretch did not copy whole pixels; the map
            // is then refused, since it would later index past the image.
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
    // Pixels are moved below as 32-bit words, so the image and both formats must have 4 bytes per
    // pixel.
    if (!image || w <= 0 || h <= 0 || image->format->BytesPerPixel != 4 || SDL_BYTESPERPIXEL(window_format) != 4 ||
        SDL_BYTESPERPIXEL(texture_format) != 4)
        return false;
    std::vector<int> cols, rows;
    // Columns and rows are mapped separately, so two thin lines stand in for a full-size stretched
    // copy. Stretching 4 pixels to 8, for instance, gives a map of 8 entries, each from 0 to 3.
    if (!stretch_map(image->w, w, true, cols) || !stretch_map(image->h, h, false, rows)) return false;
    // The stretched rows, then as the texture holds them, then as the window shows them.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, w, band, 32, image->format->format);
    // With equal formats held is the same surface as from: the middle blit is skipped, and the
    // surface must be freed only once.
    SDL_Surface* held = texture_format == image->format->format ? from
                                                                 : SDL_CreateRGBSurfaceWithFormat(0, w, band, 32, texture_format);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, band, 32, window_format);
    // Blending is turned off so that the blits convert and copy pixels instead of mixing them with
    // what the band held before.
    bool ok = from && held && to && SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE) == 0 &&
              SDL_SetSurfaceBlendMode(held, SDL_BLENDMODE_NONE) == 0;
    if (ok && SDL_MUSTLOCK(image)) ok = SDL_LockSurface(image) == 0;
    // Whether the blit keeps the window's unused bits: seen on a surface that holds a pattern there.
    const SDL_PixelFormat* wf = to ? to->format : nullptr;
    // Only a window format without alpha has unused bits here: with 8-bit red, green and blue in
    // the low 24 bits, this is 0xff000000.
    const std::uint32_t unused = wf && wf->Amask == 0 ? ~(wf->Rmask | wf->Gmask | wf->Bmask) : 0;
    bool keeps = unused != 0;
    if (ok) {
        out.start(w, h);
        for (int y0 = 0; y0 < h && ok; y0 += band) {
            // The last band may be short: with h = 70 the bands hold 32, 32 and 6 rows.
            const int n = std::min(band, h - y0);
            for (int y = 0; y < n; ++y) {
                const auto* src = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const Uint8*>(image->pixels) +
                    static_cast<std::size_t>(rows[static_cast<std::size_t>(y0 + y)]) * static_cast<std::size_t>(image->pitch));
                auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(from->pixels) +
                                                             static_cast<std::size_t>(y) * static_cast<std::size_t>(from->pitch));
                for (int x = 0; x < w; ++x) dst[x] = src[cols[static_cast<std::size_t>(x)]];
            }
            // SDL_BlitSurface writes the clipped rectangle back into its destination argument, so
            // the two blits have a rectangle each.
            SDL_Rect part{0, 0, w, n}, at{0, 0, w, n}, at2{0, 0, w, n};
            if (held != from) ok = SDL_BlitSurface(from, &part, held, &at) == 0;
            // The pattern is laid again for each band, because the blit before may have
            // overwritten it. One pixel that comes out without it settles that the bits are not
            // kept.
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
    // These bits go to unpack in put_as_drawn, which has to leave them on the window as the blit
    // would.
    drawn.kept_bits = keeps ? unused : 0;
    return ok && out.whole();
}

bool drawn_fits(const packed_pixels& p, int image_w, int image_h, const SDL_FRect& r, int window_w, int window_h) {
    if (!p.whole()) return false;
    // As the renderer queues a copy: corner and size cut to whole pixels.
    const SDL_Rect d{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    // The picture holds for one drawn size only; a draw that differs by a single whole pixel is
    // refused.
    if (d.w != p.width() || d.h != p.height()) return false;
    const bool scaled = d.w != image_w || d.h != image_h;
    const bool past_edge = d.x < 0 || d.y < 0 || d.x + d.w > window_w || d.y + d.h > window_h;
    // An image of 1920 x 1440 drawn at 2048 x 1536 from (0, 0) in a window of that same size is
    // scaled and wholly inside, so the answer is false. Moved to x = -1 it passes the edge, and
    // the answer is true.
    return !scaled || past_edge;
}

bool put_as_drawn(const drawn_picture& drawn, int image_w, int image_h, const SDL_FRect& r, SDL_Surface* window) {
    const packed_pixels& p = drawn.pixels;
    if (!window || window->format->BytesPerPixel != 4 || !drawn_fits(p, image_w, image_h, r, window->w, window->h))
        return false;
    const SDL_Rect d{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    const SDL_Rect at = shown_pictures::covered(r, window->w, window->h);
    // Nothing of the draw is visible, which counts as drawn: false would send the caller to
    // another way of drawing.
    if (at.w <= 0 || at.h <= 0) return true;
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return false;
    // The first two arguments are the offset into the picture. If d.x is -10 and the visible part
    // starts at 0, unpacking starts at the picture's column 10.
    p.unpack(at.x - d.x, at.y - d.y, at.w, at.h, window->pixels, static_cast<std::size_t>(window->pitch), at.x, at.y,
             drawn.kept_bits);
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    return true;
}

packed_drawer::~packed_drawer() { drop(); }

void packed_drawer::drop() {
    SDL_FreeSurface(band_);
    band_ = nullptr;
    std::vector<std::uint32_t>().swap(line_);
    std::vector<copy>().swap(copies_);
    sizes_.clear();
}

void packed_drawer::purge(std::uint64_t frame) {
    SDL_FreeSurface(band_);
    band_ = nullptr;
    std::vector<std::uint32_t>().swap(line_);
    std::erase_if(copies_, [frame](const copy& c) { return c.used < frame || c.of.image.expired(); });
    std::erase_if(sizes_, [frame](const last_size& k) { return k.frame < frame || k.of.image.expired(); });
}

std::size_t packed_drawer::bytes() const {
    std::size_t n = (band_ ? static_cast<std::size_t>(band_->pitch) * static_cast<std::size_t>(band_->h) : 0) +
                    line_.capacity() * sizeof(std::uint32_t);
    for (const copy& c : copies_) n += c.pixels.bytes();
    return n;
}

namespace {
// As the renderer queues a copy: corner and size cut to whole pixels.
SDL_Rect queued(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}
// Copies of one image kept at most (a list drawn small and large), and of all images: an
// image drawn at ever other sizes keeps no more than these.
constexpr std::size_t copies_per_image = 2, copies_kept = 16;
}  // namespace

const packed_drawer::copy* packed_drawer::copy_of(const std::shared_ptr<packed_pixels>& p, int w, int h) const {
    for (const copy& c : copies_)
        if (c.of.is(p) && c.w == w && c.h == h) return &c;
    return nullptr;
}

bool packed_drawer::ready(const std::shared_ptr<packed_pixels>& p, Uint32 format, const SDL_FRect& r, bool smooth,
                          std::uint64_t frame, SDL_Texture* texture) {
    const SDL_Rect d = queued(r);
    if (!p || !p->whole() || d.w <= 0 || d.h <= 0 || SDL_BYTESPERPIXEL(format) != 4) return false;
    if ((d.w == p->width() && d.h == p->height()) || !smooth) return true;
    // A copy pays for a large image; a small one the renderer stretches at little cost.
    if (static_cast<std::size_t>(p->width()) * static_cast<std::size_t>(p->height()) * 4 < copied_from_) return false;
    auto seen = std::find_if(sizes_.begin(), sizes_.end(), [&](const last_size& k) { return k.of.is(p); });
    const bool moving = seen != sizes_.end() && seen->frame + 1 == frame && (seen->w != d.w || seen->h != d.h);
    if (seen == sizes_.end()) seen = sizes_.insert(sizes_.end(), last_size{});
    if (seen->frame != frame || !seen->of.is(p)) *seen = {{p, p.get()}, d.w, d.h, frame};
    for (copy& c : copies_)
        if (c.of.is(p) && c.w == d.w && c.h == d.h) {
            c.used = frame;
            return true;
        }
    return !moving && make_copy(p, format, d.w, d.h, frame, texture);
}

// The renderer's smooth stretch of the whole image to the drawn size, which it makes at every
// draw into a scratch copy of its own before blending that on, made once: from the pixels of
// the image's texture where it can, else from the packed pixels.
bool packed_drawer::make_copy(const std::shared_ptr<packed_pixels>& p, Uint32 format, int w, int h, std::uint64_t frame,
                              SDL_Texture* texture) {
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (!drawn) return false;
    void* px = nullptr;
    int pitch = 0, tw = 0, th = 0, access = 0;
    Uint32 tf = 0;
    const bool locked = texture && SDL_QueryTexture(texture, &tf, &access, &tw, &th) == 0 && tf == format &&
                        access == SDL_TEXTUREACCESS_STREAMING && tw == p->width() && th == p->height() &&
                        SDL_LockTexture(texture, nullptr, &px, &pitch) == 0;
    SDL_Surface* whole = locked ? SDL_CreateRGBSurfaceWithFormatFrom(px, tw, th, 32, pitch, format)
                                : SDL_CreateRGBSurfaceWithFormat(0, p->width(), p->height(), 32, format);
    bool ok = whole != nullptr;
    if (ok && !locked) p->unpack(0, 0, p->width(), p->height(), whole->pixels, static_cast<std::size_t>(whole->pitch), 0, 0);
    ok = ok && SDL_SoftStretchLinear(whole, nullptr, drawn, nullptr) == 0;
    SDL_FreeSurface(whole);
    if (locked) SDL_UnlockTexture(texture);
    if (ok) {
        // The oldest copy goes: of this image when it has its share, else of all when they are many.
        const bool full = std::count_if(copies_.begin(), copies_.end(), [&](const copy& c) { return c.of.is(p); }) >=
                          static_cast<std::ptrdiff_t>(copies_per_image);
        if (full || copies_.size() >= copies_kept) {
            auto old = copies_.end();
            for (auto c = copies_.begin(); c != copies_.end(); ++c)
                if ((!full || c->of.is(p)) && (old == copies_.end() || c->used < old->used)) old = c;
            if (old != copies_.end()) copies_.erase(old);
        }
        copy c{{p, p.get()}, w, h, frame, {}};
        c.pixels.pack(drawn->pixels, static_cast<std::size_t>(drawn->pitch), w, h);
        c.pixels.shrink();
        copies_.push_back(std::move(c));
    }
    SDL_FreeSurface(drawn);
    return ok;
}

// The scratch rows: a surface as wide as the texture (and so with its pitch) in its format,
// blending as the renderer sets the texture up for this draw.
SDL_Surface* packed_drawer::rows_of(int w, int h, Uint32 format, SDL_BlendMode mode, Uint8 alpha) {
    if (!band_ || band_->w != w || band_->h != h || band_->format->format != format) {
        SDL_FreeSurface(band_);
        band_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    }
    if (!band_ || SDL_SetSurfaceBlendMode(band_, mode) != 0 || SDL_SetSurfaceAlphaMod(band_, alpha) != 0 ||
        SDL_SetSurfaceColorMod(band_, 255, 255, 255) != 0)
        return nullptr;
    return band_;
}

bool packed_drawer::put(const std::shared_ptr<packed_pixels>& p, Uint32 format, const SDL_FRect& r, bool smooth,
                        SDL_BlendMode mode, Uint8 alpha, SDL_Surface* window) {
    const SDL_Rect d = queued(r);
    if (!window || !p || !p->whole() || d.w <= 0 || d.h <= 0 || SDL_BYTESPERPIXEL(format) != 4) return false;
    if (d.w == p->width() && d.h == p->height()) return put_rows(*p, format, d, false, mode, alpha, window);
    if (!smooth) return put_rows(*p, format, d, true, mode, alpha, window);
    const copy* c = copy_of(p, d.w, d.h);
    return c && put_rows(c->pixels, format, d, false, mode, alpha, window);
}

bool packed_drawer::put_rows(const packed_pixels& p, Uint32 format, const SDL_Rect& d, bool scaled, SDL_BlendMode mode,
                             Uint8 alpha, SDL_Surface* window) {
    const bool past_edge = d.x < 0 || d.y < 0 || d.x + d.w > window->w || d.y + d.h > window->h;
    if (scaled && !past_edge) {
        // Scaled onto the window itself: one row at a time through the renderer's own scaling
        // blit, each destination row from the source row its scaling takes.
        if (!stretch_map(p.height(), d.h, false, rows_)) return false;
        SDL_Surface* one = rows_of(p.width(), 1, format, mode, alpha);
        if (!one) return false;
        int had = -1;
        for (int y = 0; y < d.h; ++y) {
            const int sy = rows_[static_cast<std::size_t>(y)];
            if (sy != had) p.unpack(0, sy, p.width(), 1, one->pixels, static_cast<std::size_t>(one->pitch), 0, 0);
            had = sy;
            SDL_Rect from{0, 0, p.width(), 1}, to{d.x, d.y + y, d.w, 1};
            if (SDL_LowerBlitScaled(one, &from, window, &to) != 0) return false;
        }
        return true;
    }
    SDL_Rect clip, vis;
    SDL_GetClipRect(window, &clip);
    if (!SDL_IntersectRect(&d, &clip, &vis)) return true;
    // Rows of the image as drawn (its own, or the renderer's copy stretched to the drawn
    // size), a band at a time, bands lying on the rows of that picture as its own do.
    if (scaled && (!stretch_map(p.width(), d.w, true, cols_) || !stretch_map(p.height(), d.h, false, rows_))) return false;
    SDL_Surface* b = rows_of(d.w, band, format, mode, alpha);
    if (!b) return false;
    if (scaled) line_.resize(static_cast<std::size_t>(p.width()));
    const int x0 = vis.x - d.x, x1 = x0 + vis.w;
    for (int y = vis.y - d.y; y < vis.y - d.y + vis.h;) {
        const int top = y / band * band, n = std::min(top + band, vis.y - d.y + vis.h) - y;
        const auto pitch = static_cast<std::size_t>(b->pitch);
        if (!scaled) {
            p.unpack(x0, y, vis.w, n, b->pixels, pitch, x0, y - top);
        } else {
            int had = -1;
            for (int i = 0; i < n; ++i) {
                const int sy = rows_[static_cast<std::size_t>(y + i)];
                if (sy != had) p.unpack(0, sy, p.width(), 1, line_.data(), line_.size() * 4, 0, 0);
                had = sy;
                auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(b->pixels) +
                                                             static_cast<std::size_t>(y + i - top) * pitch);
                for (int x = x0; x < x1; ++x) out[x] = line_[static_cast<std::size_t>(cols_[static_cast<std::size_t>(x)])];
            }
        }
        SDL_Rect from{x0, y - top, vis.w, n}, to{d.x + x0, d.y + y, vis.w, n};
        if (SDL_BlitSurface(b, &from, window, &to) != 0) return false;
        y += n;
    }
    return true;
}

}  // namespace plat
