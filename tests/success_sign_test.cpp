// SPDX-License-Identifier: GPL-3.0-or-later
// The star that shows a solved exercise: it comes in the very frame the child is right, over
// what was laid or chosen, on top of the game but under the end popup and the fade, and it
// leaves the success's timing, traces and sounds as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/answer_button.h"
#include "exercises/exercises.h"
#include "games/game1/but_game1.h"
#include "games/game1/control.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// Where in the frame's drawing order sprite `name` (or, for "rect", a rectangle) is drawn
// first and last; -1 when not at all. Drawn later is drawn on top.
bool is(const plat::draw_cmd& c, const std::string& name) {
    return name == "rect" ? c.kind == plat::draw_cmd::rect
                          : c.kind == plat::draw_cmd::sprite && plat::sprite_info(c.spr).name == name;
}
int drawn_first(const harness& h, const std::string& name) {
    const auto& cmds = h.display().last().cmds();
    for (std::size_t i = 0; i < cmds.size(); ++i)
        if (is(cmds[i], name)) return static_cast<int>(i);
    return -1;
}
int drawn_last(const harness& h, const std::string& name) {
    const auto& cmds = h.display().last().cmds();
    for (std::size_t i = cmds.size(); i-- > 0;)
        if (is(cmds[i], name)) return static_cast<int>(i);
    return -1;
}

std::vector<test::sprite_seen> stars(const harness& h) { return h.sprites("spr_ster_goed"); }

// ------------------------------------------------------------------ game 1

struct game1_star : ::testing::Test {
    harness h{test::game_options(0, 5)};
    void SetUp() override {
        test::enter_game(h, rm_spel1);
        h.frames(1);  // the buttons
    }
    control& c() { return *h.first<control>(); }
    // Kind k's button (2 euro is kind 8, 1 euro kind 7).
    void tap_kind(int k) {
        const but_game1* b = h.find<but_game1>([k](const but_game1& o) { return o.soort == k; });
        ASSERT_NE(b, nullptr) << k;
        h.click_on(*b);
    }
};

TEST_F(game1_star, ComesInTheFrameTheAmountMatchesBesideThePiecesAndKeepsTheTiming) {
    c().bedrag = 500;
    tap_kind(8);
    h.frames(14);
    tap_kind(8);
    h.frames(14);
    h.clear_traces();
    h.clear_sounds();
    EXPECT_TRUE(stars(h).empty());
    tap_kind(7);  // 2 + 2 + 1 = 5 euro: the match, in this very frame
    ASSERT_EQ(c().klaar, 0);
    ASSERT_EQ(c().timer_left(0), 120);
    auto s = stars(h);
    ASSERT_EQ(s.size(), 1u);
    // The next free slot (slot 4 of the first row), so it covers no laid piece.
    EXPECT_EQ(s[0].x, control::slot_x(0, 4));
    EXPECT_EQ(s[0].y, control::slot_y(0));
    EXPECT_LT(s[0].xscale, control::star_size);  // it pops in
    EXPECT_GT(drawn_first(h, "spr_ster_goed"), drawn_last(h, "spr_1euro"));
    EXPECT_GT(drawn_first(h, "spr_ster_goed"), drawn_last(h, "spr_button_128_gr"));
    EXPECT_TRUE(h.traces().empty());
    EXPECT_TRUE(h.sounds().empty());

    h.frames(ster_goed::pop_frames);
    s = stars(h);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_DOUBLE_EQ(s[0].xscale, control::star_size);
    EXPECT_DOUBLE_EQ(s[0].yscale, control::star_size);

    h.frames(119 - ster_goed::pop_frames);
    EXPECT_TRUE(h.traces().empty());
    h.frames(1);
    EXPECT_EQ(h.traces(), (std::vector<std::string>{"Gehaald"}));
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"snd_good"}));
    EXPECT_EQ(h.g().gedaan, 1);
    EXPECT_EQ(h.g().fout, 0);
    h.frames(3);  // the fade darkens over the star
    EXPECT_GT(drawn_last(h, "rect"), drawn_last(h, "spr_ster_goed"));
    const control* old = &c();
    h.frames(18);
    EXPECT_NE(h.first<control>(), old);
    EXPECT_FALSE(h.runtime().exists<ster_goed>());
    EXPECT_TRUE(stars(h).empty());
}

TEST_F(game1_star, TakesNoTapsAndStaysWhileMorePiecesComeAndGo) {
    c().bedrag = 200;
    tap_kind(8);
    const ster_goed* star = h.first<ster_goed>();
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->has_bounds());
    h.frames(14);
    tap_kind(7);  // too much: taken back after 5 frames, one wrong answer, as always
    h.frames(10);
    EXPECT_EQ(h.g().fout, 1);
    EXPECT_EQ(h.count<ster_goed>(), 1);
    EXPECT_EQ(h.first<ster_goed>(), star);
}

TEST_F(game1_star, AnAmountOfNothingShowsItOnTheFirstSlot) {
    h.runtime().restart_screen();
    c().bedrag = 0;
    h.frames(1);
    auto s = stars(h);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].x, control::slot_x(0, 1));
    EXPECT_EQ(s[0].y, control::slot_y(0));
}

TEST_F(game1_star, NeverUnderTheEndPopup) {
    c().bedrag = 100000;
    tap_kind(8);
    h.frames(30);
    h.g().gedaan = h.g().goed = h.g().opdrachten;
    h.frames(1);
    ASSERT_TRUE(h.runtime().exists<popup_end>());
    c().bedrag = c().neergelegd;  // the amount matches, but the series is over
    h.frames(130);
    EXPECT_FALSE(h.runtime().exists<ster_goed>());
    EXPECT_TRUE(stars(h).empty());
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
}

// ------------------------------------------------------------------ games 2 to 6

answer_button* button(harness& h, bool right) {
    const multiple_choice_control* c = nullptr;
    for (plat::object* o : h.runtime().live_objects())
        if (auto* k = dynamic_cast<multiple_choice_control*>(o)) c = k;
    if (!c) return nullptr;
    for (plat::object* o : h.runtime().live_objects())
        if (auto* b = dynamic_cast<answer_button*>(o))
            if ((b->antwoord == c->getal) == right) return b;
    return nullptr;
}

int answer_buttons(harness& h) {
    int n = 0;
    for (plat::object* o : h.runtime().live_objects())
        if (dynamic_cast<answer_button*>(o)) ++n;
    return n;
}

// The game screen `screen` with its four buttons up.
void enter_with_buttons(harness& h, int screen, double niveau) {
    test::enter_game(h, screen, niveau);
    for (int f = 0; f < 120 && answer_buttons(h) < 4; ++f) h.frames(1);
    ASSERT_EQ(answer_buttons(h), 4);
    h.clear_traces();
    h.clear_sounds();
}

struct screen_case { int screen; double niveau; };
const screen_case screens[] = {{rm_spel2, 34}, {rm_spel3, 56}, {rm_spel4, 78},
                               {rm_spel5, 34}, {rm_spel6, 56}, {rm_spel6, 78}};

TEST(SuccessStar, OnTheChosenButtonInTheFrameOfTheRightAnswerNeverForAWrongOne) {
    for (const screen_case& k : screens) {
        SCOPED_TRACE("screen " + std::to_string(k.screen) + " level " + std::to_string(k.niveau));
        harness h{test::game_options(0, 5)};
        enter_with_buttons(h, k.screen, k.niveau);
        answer_button* w = button(h, false);
        ASSERT_NE(w, nullptr);
        h.click(w->x, w->y);
        EXPECT_TRUE(stars(h).empty());
        EXPECT_EQ(h.traces(), (std::vector<std::string>{"Wrong"}));
        h.clear_traces();

        answer_button* r = button(h, true);
        ASSERT_NE(r, nullptr);
        const double x = r->x, y = r->y;
        h.click(x, y);
        auto s = stars(h);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].x, x + answer_button::star_dx);
        EXPECT_EQ(s[0].y, y + answer_button::star_dy);
        EXPECT_GT(drawn_first(h, "spr_ster_goed"), drawn_last(h, "spr_button_128_gr"));
        EXPECT_EQ(h.traces(), (std::vector<std::string>{"goed geklikt"}));
        // The amount stays readable: the star ends above the middle of the button's text.
        EXPECT_LT(y + answer_button::star_dy + 100 * answer_button::star_size * 1.12, y - 20);

        h.frames(answer_button::success_delay - 1);
        EXPECT_EQ(h.count_trace("Gehaald"), 0);
        h.frames(1);
        EXPECT_EQ(h.traces(), (std::vector<std::string>{"goed geklikt", "Gehaald"}));
        EXPECT_EQ(h.g().gedaan, 1);
        EXPECT_EQ(h.g().fout, 1);
        EXPECT_EQ(h.count<ster_goed>(), 1);  // one star, however long the wait
        h.frames(3);
        EXPECT_GT(drawn_last(h, "rect"), drawn_last(h, "spr_ster_goed"));
    }
}

TEST(SuccessStar, NoneWhileTheEndPopupStandsAndUnderItWhenTheSeriesEnds) {
    for (const screen_case& k : screens) {
        SCOPED_TRACE("screen " + std::to_string(k.screen));
        {
            harness h{test::game_options(0, 5)};
            enter_with_buttons(h, k.screen, k.niveau);
            h.g().gedaan = h.g().goed = h.g().opdrachten;
            h.frames(1);
            ASSERT_TRUE(h.runtime().exists<popup_end>());
            answer_button* r = button(h, true);
            ASSERT_NE(r, nullptr);
            h.click(r->x, r->y);
            h.frames(15);
            EXPECT_FALSE(h.runtime().exists<ster_goed>());
            EXPECT_EQ(h.count_trace("goed geklikt"), 0);
        }
        {
            // The last exercise of a series: the end popup comes over the star.
            harness h{test::game_options(0, 1)};
            enter_with_buttons(h, k.screen, k.niveau);
            answer_button* r = button(h, true);
            ASSERT_NE(r, nullptr);
            h.click(r->x, r->y);
            h.frames(answer_button::success_delay + 1);
            ASSERT_TRUE(h.runtime().exists<popup_end>());
            ASSERT_GE(drawn_last(h, "spr_ster_goed"), 0);
            EXPECT_GT(drawn_first(h, "spr_popup_end"), drawn_last(h, "spr_ster_goed"));
        }
    }
}

}  // namespace
