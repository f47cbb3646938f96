// SPDX-License-Identifier: GPL-3.0-or-later
// Real text widths from the font files without a window: SDL2_ttf needs no video.
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <utility>

#include "platform/text_measure.h"

namespace plat {

bool measure_with_font_files(const std::string& fonts_dir) {
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    // Opened once per font file and size, for the whole run of the tests.
    static std::map<std::pair<std::string, int>, TTF_Font*> open;
    auto font_for = [fonts_dir](font_id f) -> TTF_Font* {
        if (f < 0 || f >= font_count()) return nullptr;
        const font_def& d = font_info(f);
        const auto key = std::make_pair(fonts_dir + "/" + d.file, static_cast<int>(std::lround(d.size)));
        auto it = open.find(key);
        if (it != open.end()) return it->second;
        TTF_Font* t = TTF_OpenFont(key.first.c_str(), key.second);
        open[key] = t;
        return t;
    };
    bool any = false;
    for (font_id f = 0; f < font_count(); ++f) any = font_for(f) != nullptr || any;
    if (!any) return false;
    set_text_measure([font_for](font_id f, const std::string& line) -> double {
        TTF_Font* t = font_for(f);
        int w = 0, h = 0;
        if (line.empty()) return 0.0;
        // A font that is not among the files (a test's own) keeps the estimate.
        if (!t || TTF_SizeUTF8(t, line.c_str(), &w, &h) != 0) return 0.5 * font_info(f).size * static_cast<double>(line.size());
        return static_cast<double>(w);
    });
    return true;
}

}  // namespace plat
