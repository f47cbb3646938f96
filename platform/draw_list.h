// SPDX-License-Identifier: GPL-3.0-or-later
// One list per frame: everything drawn, resolved (layout position, frame, scale, opacity,
// font, alignment), in drawing order. The SDL backend and the headless recorder only execute
// it, so a test sees exactly what the screen shows.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"

namespace plat {

struct draw_cmd {
    enum kind_t : std::uint8_t { sprite, text, rect } kind = sprite;
    sprite_id spr = no_sprite;
    int frame = 0;
    font_id font = -1;
    halign ha = halign::left;
    valign va = valign::top;
    double x = 0, y = 0;
    double x2 = 0, y2 = 0;        // rect: far corner
    double xscale = 1, yscale = 1;
    double alpha = 1;
    colour col{255, 255, 255, 255};
    double max_width = 0;         // text: shrink to fit this width (0 = no limit)
    std::string str;
    bool operator==(const draw_cmd&) const = default;
};

class draw_list {
public:
    void sprite(sprite_id s, int frame, double x, double y, double xscale = 1, double yscale = 1,
                double alpha = 1);
    void text(font_id f, double x, double y, const std::string& s, halign ha = halign::left,
              valign va = valign::top, colour c = {0, 0, 0, 255}, double max_width = 0);
    void rect(double x1, double y1, double x2, double y2, colour c, double alpha = 1);

    const std::vector<draw_cmd>& cmds() const { return cmds_; }
    void clear() { cmds_.clear(); }
    bool operator==(const draw_list& o) const { return cmds_ == o.cmds_; }
    void swap(draw_list& o) { cmds_.swap(o.cmds_); }

private:
    std::vector<draw_cmd> cmds_;
};

}  // namespace plat
