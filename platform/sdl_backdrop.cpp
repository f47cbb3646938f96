// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_backdrop.h"

#include <algorithm>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {
// The renderer's own blend: every channel c becomes (255 - a) * c / 255 + the colour's
// channel premultiplied by a, all in whole numbers.
unsigned mul255(unsigned x, unsigned y) { return x * y / 255; }
// Rows a band of the kept picture holds: a frame that adds still layers packs again only the
// bands they drew on.
constexpr int band_rows = 32;
}  // namespace

backdrop::backdrop(SDL_Window* win, SDL_Renderer* ren) : win_(win), ren_(ren) {}

backdrop::~backdrop() = default;

bool backdrop::usable() {
    if (software_ < 0) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(ren_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                    SDL_GetRenderTarget(ren_) == nullptr;
    }
    if (!software_) return false;
    SDL_Surface* s = surface();
    // BGR888: a browser page's surface, bytes in the order its canvas takes them.
    return s && (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                 s->format->format == SDL_PIXELFORMAT_BGR888);
}

SDL_Surface* backdrop::surface() {
    SDL_RenderFlush(ren_);  // what is queued lands first; the renderer has its surface then
    return SDL_GetWindowSurface(win_);
}

std::size_t backdrop::held(const std::vector<draw_cmd>& list, const std::vector<std::uint8_t>& looks,
                           std::uint64_t generation) const {
    if (!holds_ || generation != generation_ || cmds_.size() > list.size() || looks_.size() > looks.size()) return 0;
    if (!std::equal(cmds_.begin(), cmds_.end(), list.begin())) return 0;
    if (!std::equal(looks_.begin(), looks_.end(), looks.begin())) return 0;
    return cmds_.size();
}

SDL_Rect rect_union(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

SDL_Rect backdrop::restore() {
    restored_ = false;
    SDL_Surface* s = surface();
    SDL_Rect none{0, 0, 0, 0};
    if (!s || !holds_ || s->w != w_ || s->h != h_ || s->pitch != pitch_ || s->format->format != format_) return none;
    restored_ = true;
    SDL_Rect all{0, 0, s->w, s->h}, d;
    if (!SDL_IntersectRect(&stale_, &all, &d)) { stale_ = none; return none; }
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const std::size_t pitch = static_cast<std::size_t>(s->pitch), w = static_cast<std::size_t>(w_);
    for (int y = d.y; y < d.y + d.h;) {
        const std::size_t b = static_cast<std::size_t>(y / band_rows);
        const int top = static_cast<int>(b) * band_rows, to = std::min(d.y + d.h, top + band_rows);
        const band& k = bands_[b];
        if (k.plain.empty()) {
            k.packed.unpack(d.x, y - top, d.w, to - y, s->pixels, pitch, d.x, y);
        } else {
            for (int r = y; r < to; ++r)
                std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<std::size_t>(r) * pitch + static_cast<std::size_t>(d.x) * 4,
                            k.plain.data() + static_cast<std::size_t>(r - top) * w + static_cast<std::size_t>(d.x),
                            static_cast<std::size_t>(d.w) * 4);
        }
        y = to;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    stale_ = none;
    return d;
}

void backdrop::touched(const SDL_Rect& r) { stale_ = rect_union(stale_, r); }

// Packs one band of the surface; kept as it is when packing saves nothing (noisy content),
// so the picture never holds more than a plain copy of the window.
void backdrop::keep_band(const SDL_Surface* s, std::size_t b) {
    band& k = bands_[b];
    const int top = static_cast<int>(b) * band_rows, rows = std::min(band_rows, h_ - top);
    const auto* at = static_cast<const Uint8*>(s->pixels) + static_cast<std::size_t>(top) * static_cast<std::size_t>(pitch_);
    std::vector<std::uint32_t>().swap(k.plain);
    k.packed.start(w_, rows);
    k.packed.add_rows(at, static_cast<std::size_t>(pitch_), rows);
    const std::size_t plain = static_cast<std::size_t>(w_) * static_cast<std::size_t>(rows);
    k.packed.shrink();
    if (k.packed.bytes() < plain * sizeof(std::uint32_t)) return;
    k.packed.clear();
    k.plain.resize(plain);
    for (int y = 0; y < rows; ++y)
        std::memcpy(k.plain.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_),
                    at + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_), static_cast<std::size_t>(w_) * 4);
}

void backdrop::keep(const std::vector<draw_cmd>& list, const std::vector<std::uint8_t>& looks, std::size_t n,
                    std::uint64_t generation) {
    SDL_Surface* s = surface();
    if (!s || s->pitch < s->w * 4) { drop(); return; }
    // Put back in this frame and only added to: the surface differs from the picture kept
    // only where the added layers drew, and only those bands are packed again.
    const bool adds = restored_ && holds_ && generation == generation_ && n >= cmds_.size() &&
                      looks.size() >= looks_.size() && std::equal(cmds_.begin(), cmds_.end(), list.begin()) &&
                      std::equal(looks_.begin(), looks_.end(), looks.begin());
    SDL_Rect all{0, 0, s->w, s->h}, d{0, 0, s->w, s->h};
    if (adds && !SDL_IntersectRect(&stale_, &all, &d)) d = {0, 0, 0, 0};
    if (!adds) {
        w_ = s->w;
        h_ = s->h;
        pitch_ = s->pitch;
        format_ = s->format->format;
        std::vector<band>(static_cast<std::size_t>((h_ + band_rows - 1) / band_rows)).swap(bands_);
    }
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    if (d.h > 0)
        for (int b = d.y / band_rows; b <= (d.y + d.h - 1) / band_rows; ++b) keep_band(s, static_cast<std::size_t>(b));
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    cmds_.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
    looks_.assign(looks.begin(), looks.begin() + static_cast<std::ptrdiff_t>(std::min(n, looks.size())));
    generation_ = generation;
    holds_ = true;
    restored_ = false;
    stale_ = {0, 0, 0, 0};
}

std::size_t backdrop::bytes() const {
    std::size_t n = bands_.capacity() * sizeof(band);
    for (const band& k : bands_) n += k.packed.bytes() + k.plain.capacity() * sizeof(std::uint32_t);
    return n;
}

// The picture goes with its memory: packed it is taken again in a fraction of a frame.
void backdrop::drop() {
    holds_ = false;
    restored_ = false;
    std::vector<band>().swap(bands_);
    cmds_.clear();
    looks_.clear();
}

bool backdrop::fill(const SDL_FRect& fr, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    if (!usable()) return false;
    SDL_Surface* s = surface();
    // The renderer's rounding: truncated corner, at least one pixel each way, then clipped.
    SDL_Rect r{static_cast<int>(fr.x), static_cast<int>(fr.y), std::max(static_cast<int>(fr.w), 1),
               std::max(static_cast<int>(fr.h), 1)};
    SDL_Rect clip;
    SDL_GetClipRect(s, &clip);
    SDL_Rect d;
    if (!SDL_IntersectRect(&r, &clip, &d)) return true;
    // Opaque: the very pixels of the blend below, at the speed of a plain fill.
    if (ca == 255) { SDL_FillRect(s, &d, SDL_MapRGBA(s->format, cr, cg, cb, 255)); return true; }
    if (s->format->format == SDL_PIXELFORMAT_BGR888) std::swap(cr, cb);  // red in the low byte
    // Two channels at once in the halves of a 32-bit word, each product of two bytes
    // divided by 255 as (n + 1 + (n >> 8)) >> 8, which is exact for every such product:
    // plain arithmetic, which the compiler turns into vector code, where a table cannot be.
    const Uint32 a = ca, inva = 255 - a;
    const bool with_alpha = s->format->format == SDL_PIXELFORMAT_ARGB8888;
    const Uint32 add_rb = (mul255(cr, a) << 16) | mul255(cb, a);
    const Uint32 add_ag = ((with_alpha ? a : 0) << 16) | mul255(cg, a);
    const Uint32 keep = with_alpha ? 0xFFFFFFFFu : 0x00FFFFFFu;  // no alpha: its byte stays 0
    const int w = d.w;  // a copy the stores below cannot reach: the loop can be vectorised
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane: the same products and the same
    // division by 255, in a third of the time the 32-bit lanes above take. The dark layer
    // under a popup covers a 4K window in about 2 ms instead of 5 to 6.
    const auto m = static_cast<short>(inva), ma = static_cast<short>(with_alpha ? inva : 0);
    const __m128i mul = _mm_setr_epi16(m, m, m, ma, m, m, m, ma);
    const auto ab = static_cast<short>(add_rb & 0xFF), ag0 = static_cast<short>(add_ag & 0xFF),
               ar = static_cast<short>(add_rb >> 16), aa = static_cast<short>(add_ag >> 16);
    const __m128i add = _mm_setr_epi16(ab, ag0, ar, aa, ab, ag0, ar, aa);
    const __m128i one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
    auto blend = [&](__m128i v) {  // eight channels, widened to 16 bits
        v = _mm_mullo_epi16(v, mul);
        return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), one), 8), add);
    };
#endif
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = d.y; y < d.y + d.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + d.x;
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= w; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i),
                             _mm_packus_epi16(blend(_mm_unpacklo_epi8(p, zero)), blend(_mm_unpackhi_epi8(p, zero))));
        }
#endif
        for (; i < w; ++i) {
            const Uint32 p = row[i];
            Uint32 rb = (p & 0x00FF00FFu) * inva, ag = ((p >> 8) & 0x00FF00FFu) * inva;
            rb = ((rb + ((rb >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
            ag = ((ag + ((ag >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
            row[i] = ((rb + add_rb) | ((ag + add_ag) << 8)) & keep;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
}

}  // namespace plat
