// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/splash.h"
#include "menus/wie_speelt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/assets.h"
#include "core/layers.h"
#include "core/money_kinds.h"
#include "menus/game_choice.h"
#include "menus/menus.h"

namespace game {

using plat::rt;

namespace {
constexpr int splash_frames = 90;
constexpr double splash_fps = 40;
constexpr double game_fps = 60;
}  // namespace

plat::sprite_def splash_animation() {
    plat::sprite_def d;
    d.name = "spr_splash_brontwik";
    d.frames = splash_frames;  // no image files: draw() makes every frame
    d.fps = splash_fps;
    d.width = W;
    d.height = H;
    d.xorig = W / 2;
    d.yorig = H / 2;
    return d;
}

void create_splash() { rt().create<splash_brontwik>(cx(0), cy(0), layer::controls); }

void splash_brontwik::created() {
    sprite = spr_splash_brontwik;
    anim_speed = 1.5 * plat::sprite_info(sprite).fps / game_fps;
}

void splash_brontwik::animation_end() {
    if (held) return;
    held = true;
    anim_speed = 0;
    frame = splash_frames - 1;
    set_timer(hold_timer, 15);
}

void splash_brontwik::timer(int n) {
    if (n == hold_timer) after_splash();
}

// ------------------------------------------------------------------ drawing

namespace {
constexpr double pi = std::numbers::pi;

double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
double ease_out(double t) { return 1 - (1 - t) * (1 - t); }
// Overshoots a little before it settles, like something landing softly.
double ease_out_back(double t) {
    const double c = 1.7, u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}
double progress(double f, double from, double length) { return clamp01((f - from) / length); }

// The pig stands in the middle; its slot is at (170, 77) of its 420 x 340 picture.
constexpr double pig_x = 960, pig_y = 540, pig_scale = 1.9;
constexpr double slot_x = pig_x + (170 - 210) * pig_scale;
constexpr double slot_y = pig_y + (77 - 170) * pig_scale;
constexpr double feet = (306 - 170);  // picture px below its centre

constexpr double coin_scale = 1.0;
constexpr int flight = 24, sink = 8;
struct throw_def { int soort; int start; int side; double from_y; };  // side: -1 left, 1 right, 0 top
constexpr throw_def throws[] = {
    {8, 4, -1, 700}, {7, 14, 1, 640}, {6, 24, -1, 420}, {5, 34, 1, 360}, {4, 44, 0, -80},
};
constexpr double title_y = 960;
constexpr double floor_y = pig_y + (300 - 170) * pig_scale;

// The pig pops up at the start and gives a little squash for every coin it swallows.
struct pig_pose { double xs, ys, alpha; };
pig_pose pig_at(double f) {
    double squash = 0;  // of the coin sinking into the slot now
    for (const throw_def& c : throws) {
        if ((f - c.start) / flight <= 1) continue;
        const double s = (f - c.start - flight) / sink;
        if (s <= 1) squash = std::max(squash, std::sin(pi * s));
    }
    const double pop = 0.55 + 0.45 * ease_out_back(progress(f, 0, 14));
    return {pig_scale * pop * (1 + 0.05 * squash), pig_scale * pop * (1 - 0.07 * squash), clamp01(f / 6)};
}
}  // namespace

// The pig grows over its first frames and swells as it swallows: it is made once, at its
// largest draw, and drawn scaled down from that. Made at each size as it grows, it would be
// rasterised three or four times while the splash plays, each a stalled frame on a 4K screen.
// The splash is made as the game starts, before the first frame, whose update moves it on to
// its frame 1 before it is drawn.
void splash_images(std::vector<plat::image_use>& u) {
    double largest = 0;
    for (int f = 1; f < splash_frames; ++f) {
        const pig_pose p = pig_at(f);
        if (p.alpha > 0) largest = std::max({largest, std::abs(p.xs), std::abs(p.ys)});
    }
    plat::image_use pig{spr_splash_pig, 0, largest};
    pig.upto = true;
    u.push_back(pig);
    for (const throw_def& c : throws) u.push_back({kind(c.soort).img, 0, coin_scale});
    u.push_back({spr_niveau_ster, 0, 0.5});
}

plat::sprite_id spr_splash_brontwik, spr_splash_pig;

void splash_sprites() {
    spr_splash_brontwik = plat::define_sprite(splash_animation());
    spr_splash_pig = plat::define_sprite(centred_image("spr_splash_pig", 1, 420, 340));
}

void splash_brontwik::draw(plat::draw_list& d) {
    const double f = std::floor(frame);
    const plat::rectd& v = rt().view();
    d.rect(v.left, v.top, v.right(), v.bottom(), {253, 244, 226, 255});
    d.rect(v.left, floor_y, v.right(), v.bottom(), {246, 231, 204, 255});  // the table it stands on

    // Coins: thrown in from the sides, spinning, dropping into the slot from above. Drawn before
    // the pig, so the pig's body hides each coin as it sinks in.
    for (const throw_def& c : throws) {
        const money_kind& k = kind(c.soort);
        const double t = (f - c.start) / flight;
        if (t < 0) continue;
        double x, y, xs = coin_scale;
        if (t <= 1) {
            const double x0 = c.side < 0 ? v.left - 80 : c.side > 0 ? v.right() + 80 : slot_x + 340;
            const double y0 = c.side == 0 ? v.top + c.from_y : c.from_y;
            const double ex = slot_x, ey = slot_y - 12;
            x = x0 + (ex - x0) * ease_out(t);
            y = y0 + (ey - y0) * t - 4 * 280 * t * (1 - t);
            // Two and a half turns about its upright axis: face on again as it reaches the slot.
            xs = coin_scale * std::max(0.12, std::abs(std::cos(2.5 * 2 * pi * t)));
        } else {
            const double s = (f - c.start - flight) / sink;
            if (s > 1) continue;
            x = slot_x;
            y = slot_y - 12 + 60 * s;
        }
        d.sprite(k.img, 0, x, y, xs, coin_scale);
    }

    const pig_pose p = pig_at(f);
    d.sprite(spr_splash_pig, 0, pig_x, pig_y + feet * (pig_scale - p.ys), p.xs, p.ys, p.alpha);

    // A few stars burst from the slot as each coin goes in.
    for (const throw_def& c : throws) {
        const double s = progress(f, c.start + flight + 2, 14);
        if (s <= 0 || s >= 1) continue;
        for (int i = 0; i < 5; ++i) {
            const double a = -pi / 2 + (i - 2) * 0.55 + (c.start % 3) * 0.1;
            const double r = 50 + 150 * ease_out(s);
            d.sprite(spr_niveau_ster, 0, slot_x + r * std::cos(a), slot_y - 10 + r * std::sin(a), 0.5, 0.5, 1 - s);
        }
    }

    // The name rises into place once most coins are in.
    const double n = progress(f, 52, 22);
    if (n > 0) {
        plat::colour col = ink_title;
        col.a = static_cast<std::uint8_t>(std::lround(255 * clamp01(n * 2.5)));
        const double y = title_y + (1 - ease_out_back(n)) * 220;
        plat::colour shadow{120, 60, 20, static_cast<std::uint8_t>(col.a / 4)};
        d.text(fnt_titel_goed, cx(4), y + 5, text_of(text_id::game_name), plat::halign::center, plat::valign::middle, shadow);
        d.text(fnt_titel_goed, cx(0), y, text_of(text_id::game_name), plat::halign::center, plat::valign::middle, col);
    }
}

}  // namespace game
