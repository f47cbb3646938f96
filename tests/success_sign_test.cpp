// SPDX-License-Identifier: GPL-3.0-or-later
// The star that shows a solved exercise: it comes in the very frame the child is right, never
// over the answer, over everything the game draws (the fade included) at full strength for at
// least 0.6 s, and at least a fifth of the screen high; it leaves the success's timing, traces
// and sounds as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/money_kinds.h"
#include "exercises/answer_button.h"
#include "exercises/exercises.h"
#include "games/game1/but_game1.h"
#include "games/game1/control.h"
#include "platform/text_measure.h"
#include "tests/drawn_boxes.h"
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

// ------------------------------------------------------------------ what every star keeps

// The star itself is four fifths of its picture (the rest is its glow).
double star_height(const test::sprite_seen& s) { return 200 * 0.8 * s.yscale; }
// Its picture's box as drawn.
plat::rectd picture_box(const test::sprite_seen& s) {
    const double w = 200 * s.xscale, h = 200 * s.yscale;
    return {s.x - w / 2, s.y - h / 2, w, h};
}

// Watches the star frame by frame from the frame it came: how long it stayed whole and on top
// of everything drawn, and that it always stood where it came.
struct watched { int bright = 0; bool always_on_top = true; bool moved = false; double min_height = 1e9; };
watched watch_star(harness& h, int frames) {
    watched w;
    auto first = stars(h);
    if (first.empty()) return w;
    for (int f = 0; f < frames; ++f) {
        auto s = stars(h);
        if (s.empty()) break;
        if (s[0].alpha == 1 && w.bright == f) ++w.bright;
        const auto& cmds = h.display().last().cmds();
        if (drawn_first(h, "spr_ster_goed") != static_cast<int>(cmds.size()) - 1) w.always_on_top = false;
        if (s[0].x != first[0].x || s[0].y != first[0].y) w.moved = true;
        if (f >= success_star::pop_frames) w.min_height = std::min(w.min_height, star_height(s[0]));
        h.frames(1);
    }
    return w;
}

// ------------------------------------------------------------------ game 1

struct game1_star : ::testing::Test {
    harness h{test::game_options(0, 5)};
    void SetUp() override {
        test::enter_game(h, rm_spel1);
        h.frames(1);  // the buttons
    }
    control& c() { return *h.first<control>(); }
    // Kind k's button (2 euro is kind 8, 1 euro kind 7).
    void tap_kind(int k) { test::tap_denomination(h, k); }
};

TEST_F(game1_star, ComesInTheFrameTheAmountMatchesClearOfTheLaidMoneyAndKeepsTheTiming) {
    h.pose(game1_exercise{500});
    tap_kind(8);
    h.frames(14);
    tap_kind(8);
    h.frames(14);
    h.clear_traces();
    h.clear_sounds();
    EXPECT_TRUE(stars(h).empty());
    tap_kind(7);  // 2 + 2 + 1 = 5 euro: the match, in this very frame
    auto s = stars(h);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_LT(s[0].yscale * 200, success_star::full_height());  // it pops in
    EXPECT_GT(drawn_first(h, "spr_ster_goed"), drawn_last(h, "spr_1euro"));
    EXPECT_TRUE(h.traces().empty());
    EXPECT_TRUE(h.sounds().empty());

    h.frames(20);  // the last piece has landed
    s = stars(h);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_DOUBLE_EQ(s[0].yscale * 200, success_star::full_height());
    // The laid pieces, the answer, stay in sight.
    for (const char* piece : {"spr_2euro", "spr_1euro"})
        for (const auto& p : h.sprites(piece))
            if (p.y < cy(game1_layout::upper_dy) - 80) {  // on the table, not on a button
                const plat::rectd box = picture_box(s[0]);
                EXPECT_FALSE(box.contains(p.x, p.y)) << piece << " at " << p.x << "," << p.y;
            }

    h.frames(99);
    EXPECT_TRUE(h.traces().empty());
    h.frames(1);
    EXPECT_EQ(h.traces(), (std::vector<std::string>{"Gehaald"}));
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"snd_good"}));
    EXPECT_EQ(h.g().gedaan, 1);
    EXPECT_EQ(h.g().fout, 0);
    h.frames(3);  // the fade darkens everything but the star
    EXPECT_GT(drawn_first(h, "spr_ster_goed"), drawn_last(h, "rect"));
    EXPECT_EQ(stars(h)[0].alpha, 1);
    const control* old = &c();
    h.frames(18);
    EXPECT_NE(h.first<control>(), old);
    // It shone for two seconds: it does not follow into the next exercise.
    EXPECT_FALSE(h.runtime().exists<success_star>());
    EXPECT_TRUE(stars(h).empty());
}

TEST_F(game1_star, TakesNoTapsAndStaysWhileMorePiecesComeAndGo) {
    h.pose(game1_exercise{200});
    tap_kind(8);
    const success_star* star = h.first<success_star>();
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->has_bounds());
    h.frames(14);
    tap_kind(7);  // too much: taken back after 5 frames, one wrong answer, as always
    h.frames(10);
    EXPECT_EQ(h.g().fout, 1);
    EXPECT_EQ(h.count<success_star>(), 1);
    EXPECT_EQ(h.first<success_star>(), star);
}

TEST_F(game1_star, NeverUnderTheEndPopup) {
    h.pose(game1_exercise{100000});
    tap_kind(8);
    h.frames(30);
    h.g().gedaan = h.g().goed = h.g().opdrachten;
    h.frames(1);
    ASSERT_TRUE(h.runtime().exists<popup_end>());
    h.pose(game1_exercise{kind(8).value});  // the amount matches, but the series is over
    h.frames(130);
    EXPECT_FALSE(h.runtime().exists<success_star>());
    EXPECT_TRUE(stars(h).empty());
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
}

// ------------------------------------------------------------------ games 2 to 6

const multiple_choice_control* controller(harness& h) {
    for (plat::object* o : h.runtime().live_objects())
        if (auto* k = dynamic_cast<multiple_choice_control*>(o)) return k;
    return nullptr;
}

answer_button* button(harness& h, bool right) { return test::answer_shown(h, right); }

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

TEST(SuccessStar, AboveTheChosenButtonInTheFrameOfTheRightAnswerNeverForAWrongOne) {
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
        const plat::rectd chosen = r->bounds();
        h.click(r->x, r->y);
        auto s = stars(h);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(h.traces(), (std::vector<std::string>{"goed geklikt"}));
        // Over the chosen button's column, its whole picture above the button at full size.
        EXPECT_EQ(s[0].x, r->x);
        EXPECT_LE(s[0].y + success_star::full_height() / 2, chosen.top);

        h.frames(answer_button::success_delay - 1);
        EXPECT_EQ(h.count_trace("Gehaald"), 0);
        h.frames(1);
        EXPECT_EQ(h.traces(), (std::vector<std::string>{"goed geklikt", "Gehaald"}));
        EXPECT_EQ(h.g().gedaan, 1);
        EXPECT_EQ(h.g().fout, 1);
        EXPECT_EQ(h.count<success_star>(), 1);  // one star, however long the wait
    }
}

// The fade darkens everything but the star, which shines on at full strength and full size
// for at least 0.6 s, over the restart into the next exercise, and then goes; the new
// exercise comes as it always did.
TEST(SuccessStar, ShinesOverTheFadeForMoreThanHalfASecondAtEveryShape) {
    struct shape { int w, h; };
    for (const shape sh : {shape{1920, 1080}, shape{2048, 1536}, shape{2340, 1080}, shape{1280, 800}})
        for (const screen_case& k : {screens[0], screens[3], screens[5]}) {
            SCOPED_TRACE(std::to_string(sh.w) + "x" + std::to_string(sh.h) + " screen " + std::to_string(k.screen));
            harness::options o = test::game_options(0, 5);
            o.width = sh.w;
            o.height = sh.h;
            harness h{o};
            enter_with_buttons(h, k.screen, k.niveau);
            const multiple_choice_control* old = controller(h);
            answer_button* r = button(h, true);
            ASSERT_NE(r, nullptr);
            h.click(r->x, r->y);
            const watched w = watch_star(h, 120);
            EXPECT_GE(w.bright, 36);  // 0.6 s at 60 frames a second
            EXPECT_TRUE(w.always_on_top);
            EXPECT_FALSE(w.moved);
            EXPECT_GE(w.min_height, h.runtime().view().height / 5);
            EXPECT_FALSE(h.runtime().exists<success_star>());
            EXPECT_NE(controller(h), old);
            EXPECT_EQ(h.g().gedaan, 1);
            EXPECT_EQ(h.count_trace("Gehaald"), 1);
        }
}

TEST(SuccessStar, GoesWithAnExerciseThatWasNotCounted) {
    for (const screen_case& k : {screens[1], screens[4]}) {
        SCOPED_TRACE("screen " + std::to_string(k.screen));
        {
            // Key R in the success's delay: nothing counted, and no star over the next one.
            harness h{test::game_options(0, 5)};
            enter_with_buttons(h, k.screen, k.niveau);
            answer_button* r = button(h, true);
            h.click(r->x, r->y);
            h.frames(3);
            h.key('R');
            h.frames(1);
            EXPECT_FALSE(h.runtime().exists<success_star>());
            EXPECT_EQ(h.g().gedaan, 0);
        }
        {
            // Back to the game choice under the fade: the star stays behind.
            harness h{test::game_options(0, 5)};
            enter_with_buttons(h, k.screen, k.niveau);
            answer_button* r = button(h, true);
            h.click(r->x, r->y);
            h.frames(answer_button::success_delay + 2);
            h.click(cx(back_button_dx), cy(back_button_dy));
            h.frames(1);
            ASSERT_EQ(h.runtime().screen(), rm_menu3);
            EXPECT_FALSE(h.runtime().exists<success_star>());
            EXPECT_TRUE(stars(h).empty());
        }
    }
}

TEST(SuccessStar, NoneWhileTheEndPopupStandsAndGoneBeforeItsPanelArrives) {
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
            EXPECT_FALSE(h.runtime().exists<success_star>());
            EXPECT_EQ(h.count_trace("goed geklikt"), 0);
        }
        {
            // The last exercise of a series: the star shines over the popup's dark layer, and
            // is gone before the sliding panel reaches it.
            harness h{test::game_options(0, 1)};
            enter_with_buttons(h, k.screen, k.niveau);
            answer_button* r = button(h, true);
            ASSERT_NE(r, nullptr);
            h.click(r->x, r->y);
            h.frames(answer_button::success_delay + 1);
            ASSERT_TRUE(h.runtime().exists<popup_end>());
            EXPECT_GT(drawn_first(h, "spr_ster_goed"), drawn_last(h, "spr_popup_end"));
            for (int f = 0; f < 150 && h.runtime().exists<success_star>(); ++f) {
                const auto s = stars(h);
                const auto p = h.sprites("spr_popup_end");
                if (!s.empty() && !p.empty()) {
                    EXPECT_LT(p[0].x + 600, picture_box(s[0]).left);
                }
                h.frames(1);
            }
            EXPECT_FALSE(h.runtime().exists<success_star>());
        }
    }
}

// ------------------------------------------------------------------ the results popup

// Plays a series of game 2 to its end: exercise i first gets wrong[i] wrong answers, then the
// right one. Leaves the popup standing still.
void play_series(harness& h, const std::vector<int>& wrong) {
    enter_with_buttons(h, rm_spel2, 34);
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        for (int w = 0; w < wrong[i]; ++w) {
            answer_button* b = button(h, false);
            ASSERT_NE(b, nullptr);
            h.click(b->x, b->y);
        }
        answer_button* r = button(h, true);
        ASSERT_NE(r, nullptr);
        h.click(r->x, r->y);
        h.frames(answer_button::success_delay + 21 + 30);  // solved, restarted, buttons up
    }
}

int tunes(const harness& h) {
    const auto s = h.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), "snd_hoera"));
}

int result_stars_drawn(const harness& h) { return static_cast<int>(h.sprites("spr_ster_uitslag").size()); }

// One to three stars by the share of exercises right at the first try, not by the number of
// mistakes: two mistakes in one exercise cost as much as one.
TEST(ResultStars, ByTheShareOfExercisesRightAtTheFirstTry) {
    struct row { std::vector<int> wrong; int stars; };
    const row rows[] = {
        {{0, 0, 0, 0, 0}, 3}, {{0, 1, 0, 0, 0}, 3}, {{0, 3, 0, 0, 0}, 3}, {{1, 0, 1, 0, 0}, 2},
        {{1, 1, 0, 0}, 2}, {{1, 1, 0, 0, 1}, 1}, {{1, 1, 1, 1, 0}, 1}, {{1, 1, 1, 1, 1}, 1}, {{0}, 3}, {{2}, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.wrong));
        harness h{test::game_options(0, static_cast<int>(r.wrong.size()))};
        play_series(h, r.wrong);
        h.frames(200);
        ASSERT_TRUE(h.runtime().exists<popup_end>());
        EXPECT_EQ(result_stars_drawn(h), r.stars);
        // The lines say what they always said.
        int mistakes = 0;
        for (int w : r.wrong) mistakes += w;
        EXPECT_EQ(h.g().fout, mistakes);
        EXPECT_EQ(h.g().gedaan, static_cast<double>(r.wrong.size()));
    }
}

// The series starts afresh: back, close and replay leave nothing of the last one's stars.
TEST(ResultStars, ANewSeriesCountsAfresh) {
    harness h{test::game_options(0, 2)};
    play_series(h, {1, 1});
    h.frames(200);
    ASSERT_EQ(result_stars_drawn(h), 1);
    popup_end* p = h.first<popup_end>();
    h.click(p->x - close_end::dx, p->y + close_end::dy);  // replay
    h.frames(40);
    ASSERT_FALSE(h.runtime().exists<popup_end>());
    for (int i = 0; i < 2; ++i) {
        for (int f = 0; f < 120 && answer_buttons(h) < 4; ++f) h.frames(1);
        answer_button* r = button(h, true);
        ASSERT_NE(r, nullptr);
        h.click(r->x, r->y);
        h.frames(answer_button::success_delay + 21 + 30);
    }
    h.frames(200);
    EXPECT_EQ(result_stars_drawn(h), 3);
}

// The stars come, and the happy tune plays once, when the popup stands still, not while it
// slides; in groups 3 and 4 the voice reads the result after the tune, not over it.
TEST(ResultStars, ComeWithTheTuneOnceThePopupStandsStill) {
    for (double niveau : {34.0, 78.0}) {
        SCOPED_TRACE(niveau);
        harness h{test::game_options(0, 1)};
        test::enter_game(h, rm_spel3, niveau);
        h.frames(30);
        h.g().gedaan = h.g().goed = h.g().meteen = 1;
        h.clear_sounds();
        h.clear_spoken();
        int came = -1, tune = -1, voice = -1;
        for (int f = 0; f < 400; ++f) {
            h.frames(1);
            const popup_end* p = h.first<popup_end>();
            if (came < 0 && result_stars_drawn(h) > 0) {
                came = f;
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->x, W / 2);
            }
            if (tune < 0 && tunes(h) > 0) tune = f;
            if (voice < 0 && !h.spoken().empty()) voice = f;
        }
        EXPECT_EQ(tunes(h), 1);
        EXPECT_GE(came, 0);
        EXPECT_EQ(tune, came);
        if (niveau == 34) EXPECT_EQ(voice, tune + popup_end::tune_frames);
        else EXPECT_EQ(voice, -1);
        EXPECT_EQ(result_stars_drawn(h), 3);
    }
}

struct result_texts : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(plat::measure_with_font_files(CENTJES_FONTS_DIR)); }
    void TearDown() override { plat::set_text_measure({}); }
};

// Measured with the game's typeface, at the longest numbers a series has: every line stays
// inside the panel's frame and clear of the stars, in every language.
TEST_F(result_texts, EveryLineInsideThePanelAndClearOfTheStars) {
    for (int taal : {0, 1, 2})
        for (double fout : {0.0, 1.0, 99.0}) {
            SCOPED_TRACE("taal " + std::to_string(taal) + " fout " + std::to_string(fout));
            harness h{test::game_options(taal, 100)};
            test::enter_game(h, rm_spel2, 34);
            h.frames(30);
            h.g().gedaan = h.g().goed = h.g().meteen = 100;
            h.g().fout = fout;
            h.frames(250);
            const popup_end* p = h.first<popup_end>();
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(result_stars_drawn(h), 3);
            // The frame's inner line runs 32 px inside the panel's picture.
            const plat::rectd panel = p->bounds();
            const plat::rectd inside{panel.left + 32, panel.top + 31, panel.width - 64, panel.height - 62};
            std::vector<plat::rectd> starboxes;
            for (int i = 0; i < 3; ++i) starboxes.push_back(p->star_box(i, 3));
            for (const test::box& b : test::drawn_boxes(h)) {
                if (b.what.rfind("text ", 0) != 0) continue;
                if (b.r.top < panel.top || b.r.top > panel.bottom()) continue;  // the question under the popup
                EXPECT_GE(b.r.left, inside.left) << b.what;
                EXPECT_LE(b.r.right(), inside.right()) << b.what;
                for (const plat::rectd& s : starboxes) EXPECT_FALSE(b.r.intersects(s)) << b.what;
            }
            for (const plat::rectd& s : starboxes) {
                EXPECT_GE(s.left, inside.left);
                EXPECT_LE(s.right(), inside.right());
            }
        }
}

}  // namespace
