// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw_list.h"

namespace plat {

// Turns each drawing call into one command at the end of the list, so the order of calls is the
// order of drawing. Nothing is looked up or checked here. Each method fills the fields its kind
// uses and leaves the others at their defaults, which keeps lists comparable, since equality
// covers every field.
void draw_list::sprite(sprite_id s, int frame, double x, double y, double xscale, double yscale,
                       double alpha) {
    draw_cmd c;
    c.kind = draw_cmd::sprite;
    c.spr = s;
    c.frame = frame;
    c.x = x;
    c.y = y;
    c.xscale = xscale;
    c.yscale = yscale;
    c.alpha = alpha;
    cmds_.push_back(std::move(c));
}

void draw_list::text(font_id f, double x, double y, const std::string& s, halign ha, valign va,
                     colour col, double max_width) {
    draw_cmd c;
    c.kind = draw_cmd::text;
    c.font = f;
    c.x = x;
    c.y = y;
    c.str = s;
    c.ha = ha;
    c.va = va;
    c.col = col;
    c.max_width = max_width;
    cmds_.push_back(std::move(c));
}

void draw_list::rect(double x1, double y1, double x2, double y2, colour col, double alpha) {
    draw_cmd c;
    c.kind = draw_cmd::rect;
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.col = col;
    c.alpha = alpha;
    cmds_.push_back(std::move(c));
}

}  // namespace plat
