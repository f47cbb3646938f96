// SPDX-License-Identifier: GPL-3.0-or-later
// Text through SDL2_ttf: one open font per file, set to the pixel size asked for, and one
// texture per drawn line, kept while it is drawn. Each open font holds its own face and
// shaping tables (about 200 kB), so a font per size, with the screens' dozens of sizes, held
// megabytes; a font not used for a while is closed like the lines.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"

namespace plat {

class text_cache {
public:
    struct line_tex { SDL_Texture* tex; int w, h; std::uint64_t used; };

    // A font that cannot be opened is reported in `error`, which the display checks.
    text_cache(SDL_Renderer* ren, std::string& error) : ren_(ren), error_(error) {}
    ~text_cache() { drop(); }
    text_cache(const text_cache&) = delete;
    text_cache& operator=(const text_cache&) = delete;

    // The font file (under assets/fonts/) at a size in display pixels; good until the next
    // font_px, purge or drop (the file's font is set to the size each asks for).
    TTF_Font* font_px(const std::string& file, int px);
    // One line of a font in a colour at the display scale, drawn in frame `frame`.
    const line_tex* line(font_id font, colour col, const std::string& text, double scale, std::uint64_t frame);
    // Draws the baked texts of an image into its pixels, made at scale `sc`, those that are
    // baked on a display of `display_scale`.
    void bake(SDL_Surface* s, const std::vector<baked_text>& list, double sc, double display_scale);
    // Lines not drawn for `age` frames are let go (amounts change every exercise), and so are
    // the fonts not used in that time.
    void purge(std::uint64_t frame, std::uint64_t age = 600);
    // How many fonts are open.
    std::size_t open_fonts() const { return fonts_.size(); }
    // Everything goes (the scale changed).
    void drop();

private:
    SDL_Renderer* ren_;
    std::string& error_;
    std::unordered_map<std::string, line_tex> lines_;
    struct open_font { TTF_Font* font; int px; std::uint64_t used; };
    std::map<std::string, open_font> fonts_;  // by file
    // The latest frame seen: a font measured or baked with is used in it.
    std::uint64_t now_ = 0;
};

}  // namespace plat
