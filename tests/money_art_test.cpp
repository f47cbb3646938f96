// SPDX-License-Identifier: GPL-3.0-or-later
// Money a child can read on every screen: every word and numeral on a coin or note is at
// least legible_px high where the piece is drawn smallest, measured with the game's typeface;
// on a small display the pieces are drawn more simply, their numeral alone. Texts stay on
// their coin, and on a note clear of its edges, its window and its circle of stars.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/manifest.h"
#include "core/money_kinds.h"

using namespace game;

namespace {

// A text's ink box as baked into its picture, in layout px from the picture's top-left: its
// measured width (set smaller to fit its max_width, as the bake does) and its capitals' height.
struct ink { double left, top, right, bottom, size; };
struct typeface {
    TTF_Font* f = nullptr;
    typeface() {
        TTF_Init();
        f = TTF_OpenFont(CENTJES_FONTS_DIR "/Andika-Bold.ttf", 100);
    }
    ~typeface() {
        if (f) TTF_CloseFont(f);
    }
    ink box(const plat::baked_text& b) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, b.text.c_str(), &w, &h);
        double size = b.size, width = w * size / 100;
        if (b.max_width > 0 && width > b.max_width) {
            size *= b.max_width / width;
            width = b.max_width;
        }
        // The line's middle is its box's middle; the capitals sit a little below it.
        const double line = h * size / 100, baseline = b.y - line / 2 + TTF_FontAscent(f) * size / 100;
        const double left = b.align == plat::halign::left ? b.x : b.x - width / 2;
        return {left, baseline - cap_height * size, left + width, baseline, size};
    }
};

struct display { const char* name; double scale; bool words; };
const display displays[] = {{"1280x800", 1280.0 / 1920, false}, {"1920x1080", 1, true}, {"2048x1536", 2048.0 / 1920, true}};

TEST(MoneyArt, EveryWordAndNumeralIsLegibleWhereThePieceIsDrawnSmallest) {
    typeface t;
    ASSERT_NE(t.f, nullptr);
    for (const display& ds : displays)
        for (const money_kind& k : money_kinds()) {
            SCOPED_TRACE(std::string(ds.name) + " kind " + std::to_string(k.soort));
            const plat::sprite_def d = money_sprite(k.soort);
            ASSERT_EQ(d.texts.size(), 1u);
            const std::string value = std::to_string(k.value >= 100 ? k.value / 100 : k.value);
            int numerals = 0, words = 0;
            std::vector<ink> boxes;
            for (const plat::baked_text& b : d.texts[0]) {
                if (!plat::baked_at(b, ds.scale)) continue;
                numerals += b.text == value;
                words += b.text == "CENT" || b.text == "EURO";
                const ink i = t.box(b);
                EXPECT_GE(cap_height * i.size * ds.scale * std::min(k.table_scale, k.button_scale), legible_px) << b.text;
                for (const ink& o : boxes)
                    EXPECT_TRUE(i.right <= o.left || o.right <= i.left || i.bottom <= o.top || o.bottom <= i.top)
                        << b.text << " overlaps another text";
                boxes.push_back(i);
                if (!k.note) {
                    // On the coin's face, inside its rim.
                    const double r = d.bwidth / 2 * 0.9, cx = d.xorig, cy = d.yorig;
                    for (double x : {i.left, i.right})
                        for (double y : {i.top, i.bottom}) EXPECT_LE(std::hypot(x - cx, y - cy), r) << b.text;
                } else {
                    const note_marks m = note_marks_of(d.bwidth, d.bheight);
                    EXPECT_GE(i.left, m.edge) << b.text;
                    EXPECT_LE(i.right, d.bwidth - m.edge) << b.text;
                    EXPECT_GE(i.top, m.edge) << b.text;
                    EXPECT_LE(i.bottom, d.bheight - m.edge) << b.text;
                    EXPECT_TRUE(i.right <= m.window_left || i.left >= m.window_right) << b.text << " on the window";
                    const double nx = std::clamp(m.stars_x, i.left, i.right), ny = std::clamp(m.stars_y, i.top, i.bottom);
                    EXPECT_GT(std::hypot(nx - m.stars_x, ny - m.stars_y), m.stars_r) << b.text << " on the stars";
                }
            }
            EXPECT_GE(numerals, 1);
            EXPECT_EQ(words, ds.words ? 1 : 0);
        }
}

}  // namespace
