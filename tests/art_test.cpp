// SPDX-License-Identifier: GPL-3.0-or-later
// What the pictures leave room for: pieces inside their buttons, texts inside their boxes.
#include <gtest/gtest.h>

#include <algorithm>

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

namespace {

// The game table at any display shape: the drawn copies cover the whole view. (The light band
// behind a game's question is a picture of its own, drawn over the table.)
TEST(TableArt, CoversTheView) {
    const std::pair<int, int> displays[] = {{1920, 1080}, {2048, 1536}, {1280, 800}, {2340, 1080}, {2560, 1600}};
    for (auto [w, hgt] : displays) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        harness::options o = test::game_options();
        o.width = w;
        o.height = hgt;
        harness h(o);
        test::enter_game(h, rm_spel1);
        const plat::rectd& v = h.runtime().view();
        double covered_top = 1e9, covered_bottom = -1e9, covered_left = 1e9, covered_right = -1e9;
        for (const auto& s : h.sprites("bg_spel")) {
            const double top = s.y - 540, left = s.x - 960;
            covered_top = std::min(covered_top, top);
            covered_bottom = std::max(covered_bottom, top + 1080);
            covered_left = std::min(covered_left, left);
            covered_right = std::max(covered_right, left + 1920);
        }
        EXPECT_LE(covered_top, v.top);
        EXPECT_GE(covered_bottom, v.bottom());
        EXPECT_LE(covered_left, v.left);
        EXPECT_GE(covered_right, v.right());
    }
}

}  // namespace

namespace {

// The receipt's own words line up with what the game writes on it: the "Total" label starts
// where the names start, in every language.
TEST(ReceiptArt, TheTotalLabelStartsWhereTheNamesStart) {
    for (int taal = 0; taal < 3; ++taal) {
        SCOPED_TRACE(taal);
        harness h(test::game_options(taal));
        test::enter_game(h, rm_spel6);
        const auto receipt = h.sprites("spr_bonnetje");
        ASSERT_EQ(receipt.size(), 1u);
        EXPECT_EQ(receipt[0].frame, taal);
        const plat::sprite_def& d = plat::sprite_info(plat::find_sprite("spr_bonnetje"));
        const auto& words = d.texts[static_cast<std::size_t>(taal)];
        const auto total = std::find_if(words.begin(), words.end(), [](const plat::baked_text& b) {
            return b.text == "Totaal" || b.text == "Total";
        });
        ASSERT_NE(total, words.end());
        EXPECT_EQ(total->align, plat::halign::left);
        const test::text_seen* names = nullptr;
        for (const auto& t : h.texts())
            if (t.ha == plat::halign::left && t.text.find('\n') != std::string::npos && t.text.find("€") == std::string::npos)
                names = &t;
        ASSERT_NE(names, nullptr);
        EXPECT_DOUBLE_EQ(receipt[0].x - d.xorig + total->x, names->x);
    }
}

}  // namespace

namespace {

// Every price on every price list is set within its tag, clear of the string hole and of the
// tag's end; every heading within its underline.
TEST(PriceListArt, PricesStayInsideTheirTagsAndHeadingsAboveTheirUnderline) {
    // The tag of the card in the left column, in the board's picture (its own geometry): the
    // string hole ends at x 146.25, the tag at 331.5; the right column lies 391 px further.
    constexpr double hole_end = 146.25, tag_end = 331.5, column = 391, margin = 8;
    constexpr double underline_left = 265, underline_right = 585;
    int prices = 0, headings = 0;
    for (plat::sprite_id s = 0; s < plat::sprite_count(); ++s) {
        const plat::sprite_def& d = plat::sprite_info(s);
        if (d.name.rfind("spr_lijst_", 0) != 0) continue;
        for (const auto& frame : d.texts)
            for (const plat::baked_text& b : frame) {
                SCOPED_TRACE(d.name + " " + b.text);
                const double left = b.x - b.max_width / 2, right = b.x + b.max_width / 2;
                if (b.text.find("€") == 0) {
                    ASSERT_GT(b.max_width, 0);
                    const double off = b.x > column ? column : 0;
                    EXPECT_GE(left, hole_end + off + margin);
                    EXPECT_LE(right, tag_end + off - margin);
                    ++prices;
                } else if (b.size >= 40) {
                    ASSERT_GT(b.max_width, 0);
                    EXPECT_GE(left, underline_left);
                    EXPECT_LE(right, underline_right);
                    ++headings;
                }
            }
    }
    EXPECT_EQ(prices, 18 * 2 * 8);   // 18 boards (level x cents x language), two shops, 8 articles
    EXPECT_EQ(headings, 18 * 2);
}

}  // namespace
