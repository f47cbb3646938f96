// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_text.h"
#include "platform/data_dir.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Draws strings in two ways: line() keeps a texture for each font, colour and text, while bake()
// blends its texts straight into a surface and keeps only the fonts. Both get their font from
// font_px(), which resizes the one open font of a file, so a font must be used before the next is
// asked for. It is given no frame, so it stamps fonts with now_, which line() and purge() move
// forward.
TTF_Font* text_cache::font_px(const std::string& file, int px) {
    px = std::max(1, px);
    auto it = fonts_.find(file);
    if (it != fonts_.end()) {
        it->second.used = now_;
        if (it->second.px != px) {
            // Set to another size, the face forgets the letters it had loaded at the size before.
            if (TTF_SetFontSize(it->second.font, px) != 0) {
                error_ = "cannot size font " + font_path(file) + ": " + TTF_GetError();
                return nullptr;
            }
            it->second.px = px;
        }
        return it->second.font;
    }
    std::string path = font_path(file);
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) { error_ = "cannot read font " + path + ": " + TTF_GetError(); return nullptr; }
    fonts_[file] = {f, px, now_};
    return f;
}

const text_cache::line_tex* text_cache::line(font_id font, colour col, const std::string& text, double scale,
                                             std::uint64_t frame) {
    now_ = std::max(now_, frame);
    std::string key;
    // The scale is not part of the key: after a change of scale, drop() must come first, or a line
    // would be returned at its old size.
    key.reserve(text.size() + 16);
    key.append(std::to_string(font)).push_back('|');
    key.append(reinterpret_cast<const char*>(&col), sizeof col).push_back('|');
    key.append(text);
    auto it = lines_.find(key);
    if (it != lines_.end()) { it->second.used = frame; return &it->second; }
    const font_def& fd = font_info(font);
    TTF_Font* f = font_px(fd.file, static_cast<int>(std::lround(fd.size * scale)));
    if (!f) return nullptr;
    SDL_Color c{col.r, col.g, col.b, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(ren_, s);
    line_tex tt{t, s->w, s->h, frame};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The map's elements stay where they are as it grows, so the pointer holds until purge() or
    // drop() removes the line.
    return &(lines_[key] = tt);
}

void text_cache::bake(SDL_Surface* s, const std::vector<baked_text>& list, double sc, double display_scale) {
    for (const baked_text& b : list) {
        if (!baked_at(b, display_scale)) continue;
        int px = static_cast<int>(std::lround(b.size * sc));
        TTF_Font* f = font_px(b.font_file, px);
        if (!f) continue;
        // Measured with the font itself: a text that would overrun its room is set smaller.
        int tw = 0, th = 0;
        if (b.max_width > 0 && TTF_SizeUTF8(f, b.text.c_str(), &tw, &th) == 0 && tw > b.max_width * sc) {
            // At scale 2, a size of 20 gives 40 pixels and a room of 100 gives 200; a text
            // measured at 250 is then set at 40 * 200 / 250 = 32.
            px = std::max(1, static_cast<int>(std::floor(px * b.max_width * sc / tw)));
            f = font_px(b.font_file, px);
            if (!f) continue;
        }
        SDL_Color c{b.col.r, b.col.g, b.col.b, b.col.a};
        SDL_Surface* ts = TTF_RenderUTF8_Blended(f, b.text.c_str(), c);
        if (!ts) continue;
        // x is the text's left edge, right edge or middle, and y its middle height: at x 100,
        // scale 2 and 60 pixels wide, it starts at 200, 140 or 170.
        const double left = b.align == halign::left    ? b.x * sc
                            : b.align == halign::right ? b.x * sc - ts->w
                                                       : b.x * sc - ts->w / 2.0;
        SDL_Rect dst{static_cast<int>(std::lround(left)),
                     static_cast<int>(std::lround(b.y * sc - ts->h / 2.0)), ts->w, ts->h};
        SDL_SetSurfaceBlendMode(ts, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(ts, nullptr, s, &dst);
        SDL_FreeSurface(ts);
    }
}

void text_cache::purge(std::uint64_t frame, std::uint64_t age) {
    now_ = std::max(now_, frame);
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame - it->second.used > age) { SDL_DestroyTexture(it->second.tex); it = lines_.erase(it); }
        else ++it;
    }
    // A font is reopened when next wanted, at the cost of its first use: a fraction of a
    // millisecond to open. One measured with before this frame's first line counts as used in
    // the frame before.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // now_ may be ahead of `frame`, and the min keeps the unsigned subtraction from wrapping
        // and closing a font just used.
        if (frame - std::min(frame, it->second.used) > age + 1) { TTF_CloseFont(it->second.font); it = fonts_.erase(it); }
        else ++it;
    }
}

// The destructor comes here too, so the cache must go before close_window(), which destroys the
// renderer these textures belong to and ends SDL_ttf.
void text_cache::drop() {
    for (auto& [k, t] : lines_) SDL_DestroyTexture(t.tex);
    lines_.clear();
    for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
}

}  // namespace plat
