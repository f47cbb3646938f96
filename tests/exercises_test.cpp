// SPDX-License-Identifier: GPL-3.0-or-later
// The series around the exercises: fade, end popup timeline, its texts and buttons, back
// button and key R. Driven through game 1, whose controller can be solved on demand.
#include <gtest/gtest.h>

#include "core/assets.h"
#include "exercises/exercises.h"
#include "games/game1/control.h"
#include "games/game2/game2_control.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// The frame a round button standing at (x, y) was drawn with in the last frame (1 looks
// pressed); -1 when none was drawn there.
int round_button_frame(const harness& h, double x, double y) {
    for (const test::sprite_seen& s : h.sprites("spr_button_rond"))
        if (s.x == x && s.y == y) return s.frame;
    return -1;
}

// Makes game 1's fresh exercise solved now: it asks for nothing, and its success comes 120
// frames later.
void solve(harness& h) { h.pose(game1_exercise{0}); }

TEST(Fade, RisesEveryThreeFramesAndRestartsTheScreenAtTheSeventhStep) {
    harness h(test::game_options(0, 5));
    test::enter_game(h, rm_spel1);
    const control* first = h.first<control>();
    h.runtime().create<fade>(0, 0, -10000);
    for (int f = 1; f <= 20; ++f) {
        h.frames(1);
        ASSERT_EQ(h.first<control>(), first) << f;
        double want = (f / 3) * 0.15;
        EXPECT_NEAR(h.first<fade>()->alpha, want, 1e-9) << f;
    }
    h.frames(1);
    EXPECT_NE(h.first<control>(), first);
    EXPECT_FALSE(h.runtime().exists<fade>());
}

TEST(EndOfSeries, FrameByFrame) {
    harness h(test::game_options(1, 1));
    test::enter_game(h, rm_spel1);
    solve(h);
    h.frames(120);  // the frame before the success
    EXPECT_FALSE(h.runtime().exists<popup_end>());
    // Frame 0: the success, the fade and (timers first, updates after) the popup.
    h.frames(1);
    EXPECT_EQ(h.count_trace("Gehaald"), 1);
    EXPECT_EQ(h.count_trace("Create popup end"), 1);
    ASSERT_TRUE(h.runtime().exists<fade>());
    popup_end* p = h.first<popup_end>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, popup_start_x);
    EXPECT_EQ(p->y, cy(0));
    EXPECT_EQ(p->depth, layer::end_popup);
    ASSERT_NE(h.first<close_end>(), nullptr);
    EXPECT_EQ(h.first<close_end>()->x, popup_start_x + close_end::dx);
    EXPECT_EQ(h.first<replay_end>()->x, popup_start_x - close_end::dx);
    EXPECT_EQ(h.first<close_end>()->depth, layer::end_popup_buttons);
    // The dark layer covers the view at once.
    bool dark = false;
    for (auto& c : h.display().last().cmds())
        dark |= c.kind == plat::draw_cmd::rect && c.alpha == 0.5 && c.x == -500 && c.x2 == 1920 + 500;
    EXPECT_TRUE(dark);
    // Frames 1 to 20: sliding in; the answer does nothing, the fade rises.
    const control* before = h.first<control>();
    for (int f = 1; f <= 20; ++f) {
        h.frames(1);
        ASSERT_EQ(h.first<control>(), before);
        EXPECT_EQ(h.first<popup_end>()->x, popup_start_x + popup_slide * f) << f;
        EXPECT_EQ(h.first<close_end>()->x, popup_start_x + popup_slide * f + close_end::dx);
    }
    // Frame 21: the restart, and in that same frame the popup again at its start.
    h.frames(1);
    EXPECT_NE(h.first<control>(), before);
    EXPECT_EQ(h.count_trace("Create popup end"), 2);
    EXPECT_EQ(h.first<popup_end>()->x, popup_start_x);
    EXPECT_FALSE(h.runtime().exists<fade>());
    // It rests in the middle 124 frames later.
    h.frames(123);
    EXPECT_EQ(h.first<popup_end>()->x, cx(0) - popup_slide);
    h.frames(1);
    EXPECT_EQ(h.first<popup_end>()->x, cx(0));
    h.frames(50);
    EXPECT_EQ(h.first<popup_end>()->x, cx(0));
    EXPECT_EQ(h.count_trace("Create popup end"), 2);
}

struct popup_case {
    int taal; double n, g, f;
    std::vector<std::pair<std::string, double>> lines;  // text, height below the centre
};

TEST(EndPopup, ReportsTheSeriesInTheRightLinesAndHeights) {
    const std::string nl2 = "Daarvan heb je: 5 vragen meteen \ngoed beantwoord.";
    const popup_case cases[] = {
        {0, 5, 5, 0, {{"Gefeliciteerd", -330}, {"Je hebt alle 5 de opdrachten gemaakt.", -240}, {nl2, -128}}},
        {0, 1, 1, 1, {{"Gefeliciteerd", -330}, {"Je hebt alle 1 de opdrachten gemaakt.", -240},
                      {"Daarvan heb je: 1 vraag meteen \ngoed beantwoord.", -128},
                      {"Helaas heb je ook: 1 fout gemaakt.", -76}}},
        {1, 1, 1, 3, {{"Congratulations", -330}, {"You have completed 1 exercises.", -240},
                      {"You correctly completed: 1 exercise.", -128},
                      {"Unfortunately you also made: 3 mistakes.", -36}}},
        {1, 0, 0, 0, {{"Congratulations", -330}, {"You have completed 0 exercises.", -240},
                      {"You correctly completed: 0 exercises.", -128}}},
        {2, 3, 3, 1, {{"Félicitations", -330}, {"Tu as terminé 3 exercices.", -240},
                      {"Tu as réussi: 3 exercices.", -128}, {"Mais, tu as aussi fait: 1 erreur.", -76}}},
        {2, 2, 2, 2, {{"Félicitations", -330}, {"Tu as terminé 2 exercices.", -240},
                      {"Tu as réussi: 2 exercices.", -128}, {"Mais, tu as aussi fait: 2 erreurs.", -36}}},
        {4, 2, 2, 2, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.taal) + " " + std::to_string(k.f));
        harness h(test::game_options(0, 5));
        test::enter_game(h, rm_spel1);
        h.g().taal = k.taal;
        h.g().opdrachten = k.n;
        h.g().gedaan = h.g().goed = k.g;
        h.g().fout = k.f;
        h.frames(200);
        const popup_end& p = *h.first<popup_end>();
        ASSERT_EQ(p.x, cx(0));
        std::vector<test::text_seen> popup_texts;
        for (auto& t : h.texts()) if (t.y < p.y - 20) popup_texts.push_back(t);  // above the centre
        std::vector<test::text_seen> mine;
        for (auto& t : popup_texts)
            if (t.x != cx(game_layout::progress.dx) && t.font != "fnt_vraag_goed") mine.push_back(t);
        ASSERT_EQ(mine.size(), k.lines.size());
        for (std::size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i].text, k.lines[i].first);
            EXPECT_EQ(mine[i].y, p.y + k.lines[i].second);
            if (i == 0) {
                EXPECT_EQ(mine[i].font, "fnt_titel_goed");
                EXPECT_EQ(mine[i].ha, plat::halign::center);
            } else {
                EXPECT_EQ(mine[i].font, "fnt_button");
                EXPECT_EQ(mine[i].x, p.x + popup_end::text_dx);
                EXPECT_EQ(mine[i].ha, plat::halign::left);
            }
        }
        EXPECT_EQ(h.sprites("spr_popup_end").size(), 1u);
    }
}

TEST(EndPopup, CloseLeadsToTheGameChoiceWithTheCountersCleared) {
    harness h(test::game_options(0, 1));
    test::enter_game(h, rm_spel1);
    h.g().gedaan = h.g().goed = 1;
    h.g().fout = 2;
    h.frames(1);
    // It works at once, while the popup is still off-screen.
    close_end* c = h.first<close_end>();
    h.press(c->x + 1, c->y + 1);
    EXPECT_EQ(round_button_frame(h, c->x, c->y), 1);
    h.release(c->x + 1, c->y + 1);
    EXPECT_EQ(h.screen(), rm_menu3);
    EXPECT_EQ(h.g().gedaan, 0);
    EXPECT_EQ(h.g().goed, 0);
    EXPECT_EQ(h.g().fout, 0);
}

TEST(EndPopup, ReplayClickedTwiceRestartsOnceAndStartsOneNewSeries) {
    harness h(test::game_options(0, 2));
    test::enter_game(h, rm_spel1);
    h.g().gedaan = h.g().goed = 2;
    h.frames(130);
    replay_end* r = h.first<replay_end>();
    ASSERT_NE(r, nullptr);
    const control* before = h.first<control>();
    h.click(r->x, r->y);
    EXPECT_EQ(h.g().gedaan, 0);
    h.frames(5);
    h.click(r->x, r->y);
    EXPECT_EQ(h.count<fade>(), 2);
    h.frames(15);
    EXPECT_NE(h.first<control>(), before);
    const control* fresh = h.first<control>();
    h.frames(30);
    EXPECT_EQ(h.first<control>(), fresh);  // the second fade went with the screen
    EXPECT_FALSE(h.runtime().exists<popup_end>());
    EXPECT_TRUE(h.shows_text("0/2"));
}

TEST(BackButton, GoesBackClearsTheSeriesAndKeepsItsPressedLookAfterAReleaseElsewhere) {
    harness h(test::game_options(0, 5));
    test::enter_game(h, rm_spel1);
    h.g().gedaan = h.g().goed = 3;
    h.g().fout = 1;
    h.press_c(back_button_dx, back_button_dy);
    h.release_c(0, 0);
    EXPECT_EQ(h.first<button_terug1>()->on, 1);
    auto b = h.sprites("spr_button_rond");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].frame, 1);
    auto icon = h.sprites("spr_icon_menu");
    EXPECT_EQ(icon[0].y, cy(back_button_dy) + 8);
    EXPECT_EQ(h.screen(), rm_spel1);
    h.release_c(back_button_dx, back_button_dy);  // the next release over it goes back
    EXPECT_EQ(h.screen(), rm_menu3);
    EXPECT_EQ(h.g().gedaan, 0);
    EXPECT_EQ(h.g().fout, 0);
}

TEST(BackButton, DoesNothingWhileTheEndPopupExists) {
    harness h(test::game_options(0, 1));
    test::enter_game(h, rm_spel1);
    h.g().gedaan = h.g().goed = 1;
    h.frames(1);
    h.press_c(back_button_dx, back_button_dy);
    EXPECT_EQ(round_button_frame(h, cx(back_button_dx), cy(back_button_dy)), 0);  // not even pressed
    h.release_c(back_button_dx, back_button_dy);
    EXPECT_EQ(h.screen(), rm_spel1);
    EXPECT_EQ(round_button_frame(h, cx(back_button_dx), cy(back_button_dy)), 0);
}

TEST(KeyR, PosesANewExerciseAlsoWhileThePopupIsOpenAndItSlidesInAgain) {
    harness h(test::game_options(0, 1));
    test::enter_game(h, rm_spel1);
    h.g().gedaan = h.g().goed = 1;
    h.frames(70);
    EXPECT_GT(h.first<popup_end>()->x, 0);
    const control* before = h.first<control>();
    h.key('R');
    EXPECT_NE(h.first<control>(), before);
    EXPECT_EQ(h.first<popup_end>()->x, popup_start_x);
    EXPECT_EQ(h.g().gedaan, 1);
}

TEST(Series, EnteringAGameAfterBackStartsANewSeries) {
    harness h(test::game_options(0, 5));
    test::enter_game(h, rm_spel1);
    solve(h);
    h.frames(150);
    EXPECT_EQ(h.g().gedaan, 1);
    EXPECT_TRUE(h.shows_text("1/5"));
    h.click_c(back_button_dx, back_button_dy);
    ASSERT_EQ(h.screen(), rm_menu3);
    h.runtime().goto_screen(rm_spel1);
    h.frames(1);
    EXPECT_TRUE(h.shows_text("0/5"));
}

// Every game screen saves the settings when it ends, so also at each restart: by key R and
// by the fade after a success.
TEST(Series, EveryRestartOfAGameScreenSavesTheSettings) {
    harness h(test::game_options(0, 5));
    test::enter_game(h, rm_spel1);
    for (int screen = rm_spel1; screen <= rm_spel6; ++screen) {
        SCOPED_TRACE(screen);
        h.runtime().goto_screen(screen);
        h.frames(1);
        ASSERT_EQ(h.screen(), screen);
        const double v = 1000 + screen;
        h.g().tot78 = v;
        h.frames(3);
        EXPECT_NE(h.setting("tot78"), v);  // not saved while the exercise goes on
        h.key('R');
        EXPECT_EQ(h.setting("tot78"), v);
        h.g().opdrachten = 40 + screen;
        h.runtime().create<fade>(0, 0, -10000);
        h.frames(20);
        EXPECT_NE(h.setting("opdrachten"), 40 + screen);
        h.frames(1);
        EXPECT_EQ(h.setting("opdrachten"), 40 + screen);
    }
}

// The end popup stops the series: an exercise posed under it (after the restart, or by key R)
// is never solved, not even one that asks for nothing, so the series does not run on.
TEST(EndOfSeries, NothingIsSolvedUnderThePopup) {
    harness h(test::game_options(0, 1));
    test::enter_game(h, rm_spel1);
    solve(h);
    h.frames(121 + 21);  // the success, then the restart under the popup
    ASSERT_TRUE(h.runtime().exists<popup_end>());
    ASSERT_EQ(h.g().gedaan, 1);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        h.pose(game1_exercise{0});  // a free exercise, as with cents or a largest amount of 0
        h.frames(300);
        EXPECT_EQ(h.count_trace("Gehaald"), 1);
        EXPECT_EQ(h.g().gedaan, 1);
        EXPECT_FALSE(h.runtime().exists<fade>());
        EXPECT_TRUE(h.shows_text("1/1"));
        EXPECT_EQ(h.first<popup_end>()->x, cx(0));
        h.key('R');
        ASSERT_TRUE(h.runtime().exists<popup_end>());  // back again at once, sliding in
    }
    // Replay still starts a new series, and its first exercise can be solved.
    h.frames(130);
    const replay_end& r = *h.first<replay_end>();
    h.click(r.x, r.y);
    h.frames(21);
    ASSERT_FALSE(h.runtime().exists<popup_end>());
    solve(h);
    h.frames(121);
    EXPECT_EQ(h.g().gedaan, 1);
    EXPECT_EQ(h.count_trace("Gehaald"), 2);
}

// A success that was waiting (the right answer's short delay) when the popup came is not
// counted either.
TEST(EndOfSeries, ARightAnswerWaitingWhenThePopupComesCountsNothing) {
    harness h(test::game_options(0, 1));
    test::enter_game(h, rm_spel2);
    h.frames(25);
    const answer_button* right = test::answer_shown(h, true);
    ASSERT_NE(right, nullptr);
    h.click(right->x, right->y);
    h.g().gedaan = h.g().goed = 1;  // the series ends meanwhile
    h.frames(1);
    ASSERT_TRUE(h.runtime().exists<popup_end>());
    h.frames(30);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    EXPECT_EQ(h.g().gedaan, 1);
    EXPECT_FALSE(h.runtime().exists<fade>());
}

}  // namespace
