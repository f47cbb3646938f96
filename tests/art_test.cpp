// What the pictures leave room for: pieces inside their buttons, texts inside their boxes.
#include <gtest/gtest.h>

#include "games/game1/but_game1.h"
#include "platform/assets.h"
#include "tests/game_fixture.h"

namespace {

using namespace game;
using test::harness;

struct box { double left, top, right, bottom; };

// The visible part of a sprite as drawn: its bounds (a coin's disc, a note's paper, without
// the shadow) at the drawn scale.
box drawn_bounds(const test::sprite_seen& s) {
    const plat::sprite_def& d = plat::sprite_info(plat::find_sprite(s.name));
    const double bw = d.bwidth > 0 ? d.bwidth : d.width, bh = d.bheight > 0 ? d.bheight : d.height;
    const double l = s.x + (d.bleft - d.xorig) * s.xscale, t = s.y + (d.btop - d.yorig) * s.yscale;
    return {l, t, l + bw * s.xscale, t + bh * s.yscale};
}

TEST(ButtonArt, EveryPieceKeepsAMarginInsideItsButtonsFace) {
    // The light face of spr_button_128_gr inside its rim, from the image's top-left corner
    // (the picture's own geometry: x 6.5 to 193.5, y 9.75 to 118.25 of 200 x 128).
    constexpr box face{6.5, 9.75, 193.5, 118.25};
    constexpr double margin = 5;
    harness h(test::game_options());
    test::enter_game(h, rm_spel1);
    h.frames(2);
    const auto buttons = h.all<but_game1>();
    ASSERT_EQ(buttons.size(), 15u);
    const plat::sprite_def& b = plat::sprite_info(plat::find_sprite("spr_button_128_gr"));
    for (but_game1* but : buttons) {
        SCOPED_TRACE(but->soort);
        const test::sprite_seen* piece = nullptr;
        std::vector<test::sprite_seen> seen = h.sprites();
        for (const auto& s : seen)
            if (s.name != "spr_button_128_gr" && s.x == but->x && s.y == but->y) piece = &s;
        ASSERT_NE(piece, nullptr);
        const box p = drawn_bounds(*piece);
        const double ox = but->x - b.xorig, oy = but->y - b.yorig;
        EXPECT_GE(p.left, ox + face.left + margin);
        EXPECT_LE(p.right, ox + face.right - margin);
        EXPECT_GE(p.top, oy + face.top + margin);
        EXPECT_LE(p.bottom, oy + face.bottom - margin);
    }
}

}  // namespace
