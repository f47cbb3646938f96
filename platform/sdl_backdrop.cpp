#include "platform/sdl_backdrop.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plat {

namespace {
// The renderer's own blend: every channel c becomes (255 - a) * c / 255 + the colour's
// channel premultiplied by a, all in whole numbers.
unsigned mul255(unsigned x, unsigned y) { return x * y / 255; }
}  // namespace

backdrop::backdrop(SDL_Window* win, SDL_Renderer* ren) : win_(win), ren_(ren) {}

backdrop::~backdrop() {
    if (kept_) SDL_FreeSurface(kept_);
}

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
    if (!kept_ || !holds_ || generation != generation_ || cmds_.size() > list.size() || looks_.size() > looks.size()) return 0;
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
    SDL_Surface* s = surface();
    SDL_Rect none{0, 0, 0, 0};
    if (!s || !kept_ || !holds_ || s->w != kept_->w || s->h != kept_->h || s->pitch != kept_->pitch) return none;
    SDL_Rect all{0, 0, s->w, s->h}, d;
    if (!SDL_IntersectRect(&stale_, &all, &d)) return none;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const std::size_t offset = static_cast<std::size_t>(d.x) * 4, bytes = static_cast<std::size_t>(d.w) * 4;
    for (int y = d.y; y < d.y + d.h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch) + offset;
        std::memcpy(static_cast<Uint8*>(s->pixels) + row, static_cast<const Uint8*>(kept_->pixels) + row, bytes);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    stale_ = none;
    return d;
}

void backdrop::touched(const SDL_Rect& r) { stale_ = rect_union(stale_, r); }

void backdrop::keep(const std::vector<draw_cmd>& list, const std::vector<std::uint8_t>& looks, std::size_t n,
                    std::uint64_t generation) {
    SDL_Surface* s = surface();
    if (!s) { drop(); return; }
    if (kept_ && (kept_->w != s->w || kept_->h != s->h || kept_->pitch != s->pitch ||
                  kept_->format->format != s->format->format)) {
        SDL_FreeSurface(kept_);
        kept_ = nullptr;
    }
    if (!kept_) kept_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format->format);
    if (!kept_ || kept_->pitch != s->pitch) { drop(); return; }
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    std::memcpy(kept_->pixels, s->pixels, static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h));
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    cmds_.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
    looks_.assign(looks.begin(), looks.begin() + static_cast<std::ptrdiff_t>(std::min(n, looks.size())));
    generation_ = generation;
    holds_ = true;
    stale_ = {0, 0, 0, 0};
}

void backdrop::make_room() {
    if (kept_ || !usable()) return;
    SDL_Surface* s = surface();
    if (s) kept_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format->format);  // zeroed: touched now
    holds_ = false;
}

// The memory stays for the next picture: the window is drawn on over the kept picture nearly
// every frame that moves, and taking the memory anew costs as much as a frame.
void backdrop::drop() {
    holds_ = false;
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
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = d.y; y < d.y + d.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + d.x;
        for (int i = 0; i < w; ++i) {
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
