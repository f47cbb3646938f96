// SPDX-License-Identifier: GPL-3.0-or-later
// For tests of what stands where: everything the last frame drew, as boxes in the layout.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text_measure.h"
#include "tests/harness.h"

namespace test {

// What the last frame drew, each as its box in the layout: images by their size and origin
// (or their wider touch area), texts measured with the game's typeface.
struct box { plat::rectd r; std::string what; };
inline std::vector<box> drawn_boxes(const harness& h) {
    std::vector<box> v;
    for (const plat::draw_cmd& c : h.display().last().cmds()) {
        if (c.kind == plat::draw_cmd::sprite) {
            const plat::sprite_def& d = plat::sprite_info(c.spr);
            double l = c.x - d.xorig * std::abs(c.xscale), t = c.y - d.yorig * std::abs(c.yscale);
            double w = d.width * std::abs(c.xscale), hh = d.height * std::abs(c.yscale);
            if (d.bwidth > 0) {  // a touch area beyond the picture counts too
                const double bl = c.x + (d.bleft - d.xorig) * c.xscale, bt = c.y + (d.btop - d.yorig) * c.yscale;
                const double r = std::max(l + w, bl + d.bwidth * c.xscale), b = std::max(t + hh, bt + d.bheight * c.yscale);
                l = std::min(l, bl);
                t = std::min(t, bt);
                w = r - l;
                hh = b - t;
            }
            v.push_back({{l, t, w, hh}, d.name});
        } else if (c.kind == plat::draw_cmd::text) {
            const plat::font_def& f = plat::font_info(c.font);
            double widest = 0;
            int lines = 0;
            std::size_t start = 0;
            for (;;) {
                const std::size_t nl = c.str.find('\n', start);
                widest = std::max(widest, plat::text_width(c.font, c.str.substr(start, nl - start)));
                ++lines;
                if (nl == std::string::npos) break;
                start = nl + 1;
            }
            if (c.max_width > 0) widest = std::min(widest, c.max_width);
            const double hh = f.line_step * lines;
            const double l = c.ha == plat::halign::left ? c.x : c.ha == plat::halign::center ? c.x - widest / 2 : c.x - widest;
            const double t = c.va == plat::valign::top ? c.y : c.va == plat::valign::middle ? c.y - hh / 2 : c.y - hh;
            v.push_back({{l, t, widest, hh}, "text \"" + c.str + "\""});
        }
    }
    return v;
}

}  // namespace test
