// SPDX-License-Identifier: GPL-3.0-or-later
// The top line of every game screen: the question on its light band from the top of the
// view, the speaker in line with the count, the count on its plate; the same in every
// language and at every display shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/money_kinds.h"
#include "exercises/exercises.h"
#include "games/game1/but_game1.h"
#include "games/game1/control.h"
#include "platform/text_measure.h"
#include "tests/drawn_boxes.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

struct shape { int w, h; };
const shape shapes[] = {{1920, 1080}, {2048, 1536}, {2340, 1080}, {1280, 800}};
const int game_screens[] = {rm_spel1, rm_spel2, rm_spel3, rm_spel4, rm_spel5, rm_spel6};

struct top_line : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(plat::measure_with_font_files(CENTJES_FONTS_DIR)); }
    void TearDown() override { plat::set_text_measure({}); }
};

harness::options sized(const shape& s, int taal, int opdrachten = 5) {
    harness::options o = test::game_options(taal, opdrachten);
    o.width = s.w;
    o.height = s.h;
    return o;
}

const game_controller* controller(harness& h) {
    for (plat::object* o : h.runtime().live_objects())
        if (auto* c = dynamic_cast<const game_controller*>(o)) return c;
    return nullptr;
}

// The band as drawn: its picture is stretched from its top edge's middle.
plat::rectd band_box(const test::sprite_seen& s) {
    const plat::sprite_def& d = plat::sprite_info(plat::find_sprite("spr_vraagband"));
    return {s.x - d.xorig * s.xscale, s.y - d.yorig * s.yscale, d.width * s.xscale, d.height * s.yscale};
}

// The band covers the top of the view (at 4:3 its margin too, so no bare wood floats above
// it) across its whole width, and holds every line of the question with a margin below.
TEST_F(top_line, TheBandHoldsTheWholeQuestionFromTheTopOfTheView) {
    for (const shape& sh : shapes)
        for (int screen : game_screens)
            for (int taal = 0; taal < 3; ++taal)
                for (double niveau : {34.0, 78.0}) {
                    SCOPED_TRACE(std::to_string(sh.w) + "x" + std::to_string(sh.h) + " screen " +
                                 std::to_string(screen) + " taal " + std::to_string(taal) + " level " +
                                 std::to_string(niveau));
                    harness h{sized(sh, taal)};
                    test::enter_game(h, screen, niveau);
                    h.frames(25);
                    const auto bands = h.sprites("spr_vraagband");
                    ASSERT_EQ(bands.size(), 1u);
                    const plat::rectd b = band_box(bands[0]);
                    const plat::rectd& v = h.runtime().view();
                    EXPECT_LE(b.top, v.top);
                    EXPECT_LE(b.left, v.left);
                    EXPECT_GE(b.right(), v.right());
                    const game_controller* c = controller(h);
                    ASSERT_NE(c, nullptr);
                    const std::string q = c->question();
                    ASSERT_FALSE(q.empty());
                    int found = 0;
                    for (const test::box& t : test::drawn_boxes(h))
                        if (t.what == "text \"" + q + "\"") {
                            ++found;
                            EXPECT_GE(t.r.top, b.top);
                            EXPECT_LE(t.r.bottom() + 12, b.bottom()) << "the last line sits on the band's edge";
                        }
                    EXPECT_EQ(found, 1);
                }
}

// Game 1's band ends above its first row of pieces, whatever piece lies there.
TEST(TopLine, GameOnesBandEndsAboveTheFirstRowOfPieces) {
    harness h{test::game_options(0)};
    test::enter_game(h, rm_spel1);
    h.frames(2);
    const plat::rectd b = band_box(h.sprites("spr_vraagband").at(0));
    for (const money_kind& k : money_kinds()) {
        const plat::sprite_def& d = plat::sprite_info(k.img);
        const double bh = d.bheight > 0 ? d.bheight : d.height;
        EXPECT_LE(b.bottom(), control::slot_y(0) - bh * k.table_scale / 2) << k.soort;
    }
}

// Game 1's cloth holds its first four rows of laid money, under the band and clear of the
// denomination buttons.
TEST(TopLine, GameOnesClothHoldsTheLaidMoney) {
    harness h{test::game_options(0)};
    test::enter_game(h, rm_spel1);
    h.frames(2);
    const auto cloths = h.sprites("spr_kleed");
    ASSERT_EQ(cloths.size(), 1u);
    const plat::sprite_def& d = plat::sprite_info(plat::find_sprite("spr_kleed"));
    const plat::rectd cloth{cloths[0].x - d.xorig, cloths[0].y - d.yorig, d.width, d.height};
    for (int r = 0; r < 4; ++r)
        for (int c = r == 0 ? 1 : 0; c < game1_layout::slots_per_row; ++c)
            for (const money_kind& k : money_kinds()) {
                const plat::sprite_def& p = plat::sprite_info(k.img);
                const double hw = p.bwidth * k.table_scale / 2, hh = p.bheight * k.table_scale / 2;
                const double x = control::slot_x(r, c), y = control::slot_y(r);
                EXPECT_TRUE(cloth.contains(x - hw, y - hh) && cloth.contains(x + hw, y + hh)) << r << "," << c << " kind " << k.soort;
            }
    for (const but_game1* b : h.all<but_game1>()) EXPECT_FALSE(cloth.intersects(b->bounds())) << b->soort;
}

// The speaker stands at one place on every game screen, in line with the count; the count,
// "100/100" too, stays inside its plate, and the speaker keeps clear of the plate.
TEST_F(top_line, TheSpeakerStandsInLineWithTheCountOnItsPlate) {
    for (const shape& sh : shapes) {
        std::vector<std::pair<double, double>> places;
        for (int screen : game_screens) {
            SCOPED_TRACE(std::to_string(sh.w) + "x" + std::to_string(sh.h) + " screen " + std::to_string(screen));
            harness h{sized(sh, 0, 100)};
            test::enter_game(h, screen, 56);
            h.g().gedaan = h.g().goed = 99;
            h.g().opdrachten = 100;
            h.frames(25);
            const speaker_button* s = h.first<speaker_button>();
            ASSERT_NE(s, nullptr);
            places.emplace_back(s->x, s->y);
            const auto plates = h.sprites("spr_telplaat");
            ASSERT_EQ(plates.size(), 1u);
            EXPECT_EQ(plates[0].y, s->y);
            const plat::sprite_def& d = plat::sprite_info(plat::find_sprite("spr_telplaat"));
            const plat::rectd plate{plates[0].x - d.xorig, plates[0].y - d.yorig, d.width, d.height};
            EXPECT_FALSE(s->bounds().intersects(plate));
            int counts = 0;
            for (const test::box& t : test::drawn_boxes(h))
                if (t.what == "text \"99/100\"") {
                    ++counts;
                    EXPECT_GE(t.r.left, plate.left + 8);
                    EXPECT_LE(t.r.right(), plate.right() - 8);
                    EXPECT_GE(t.r.top, plate.top);
                    EXPECT_LE(t.r.bottom(), plate.bottom());
                }
            EXPECT_EQ(counts, 1);
        }
        for (const auto& p : places) EXPECT_EQ(p, places.front());
    }
}

}  // namespace
