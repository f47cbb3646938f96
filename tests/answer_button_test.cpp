// SPDX-License-Identifier: GPL-3.0-or-later
// The answer buttons of the multiple-choice games, driven through game 2: the right answer,
// wrong answers, the delay before the success, key R and the end popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/layers.h"
#include "games/game2/game2_control.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// Each test starts in game 2 with 730 cents posed and four answer buttons on the table. The
// helpers find buttons by what is drawn on them, then the tests click at those places and read
// traces, sounds and globals to see the result.
struct answers : ::testing::Test {
    // Language 0 and a series of five exercises, the number the end popup test relies on.
    harness h{test::game_options(0, 5)};
    void SetUp() override {
        test::enter_game(h, rm_spel2);
        pose(730);
    }
    void pose(cents a) {
        // A restart first, so that a test can pose a second amount on a fresh screen.
        h.runtime().restart_screen();
        h.pose(game2_exercise{a});
        h.frames(20);
        // Cleared after the frames have run, so the counts in a test hold only what the test
        // itself caused.
        h.clear_traces();
        h.clear_sounds();
    }
    // A button as the child sees it (where, and the amount drawn on it), and the amount it
    // stands for.
    struct spot { double x, y; cents shown, antwoord; };
    std::vector<spot> buttons() {
        std::vector<spot> v;
        h.runtime().each<antwoord_game2>([&](antwoord_game2& b) {
            // A button without a readable amount gets -1, which no posed answer equals, so it ends
            // up among the wrong ones. The list is a copy and stays usable after clicks have
            // removed buttons.
            v.push_back({b.x, b.y, test::amount_at(h, b.x, b.y).value_or(-1), b.antwoord});
        });
        return v;
    }
    spot right() {
        // Goes by the drawn amount, not by antwoord, and only for the 730 that SetUp poses.
        for (auto& b : buttons()) if (b.shown == 730) return b;
        ADD_FAILURE() << "no button shows the answer";
        return {};
    }
    std::vector<spot> wrongs() {
        std::vector<spot> v;
        for (auto& b : buttons()) if (b.shown != 730) v.push_back(b);
        return v;
    }
    antwoord_game2* button_at(const spot& s) {
        antwoord_game2* found = nullptr;
        // Compares x alone, which works while no two buttons share an x. The result is null once
        // the button has gone.
        h.runtime().each<antwoord_game2>([&](antwoord_game2& b) { if (b.x == s.x) found = &b; });
        return found;
    }
    void click(const spot& s) { h.click(s.x, s.y); }
};

TEST_F(answers, TheRightButtonSucceedsTenFramesLaterAndStaysUntilTheRestart) {
    const game2_control* exercise = h.first<game2_control>();
    click(right());
    EXPECT_EQ(h.count_trace("goed geklikt"), 1);
    const antwoord_game2* chosen = button_at(right());
    ASSERT_NE(chosen, nullptr);
    // The chosen button stays on the table but is closed to further answers.
    EXPECT_EQ(chosen->open, 0);
    // One frame short of the delay: the click has been noted, but nothing has been counted yet.
    h.frames(9);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    EXPECT_FALSE(h.runtime().exists<fade>());
    h.frames(1);
    EXPECT_EQ(h.count_trace("Gehaald"), 1);
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"snd_good"}));
    EXPECT_EQ(h.g().gedaan, 1);
    EXPECT_EQ(h.g().goed, 1);
    ASSERT_TRUE(h.runtime().exists<fade>());
    EXPECT_EQ(h.first<fade>()->depth, layer::fade);
    EXPECT_EQ(h.count<antwoord_game2>(), 4);
    // The fade leaves the old exercise in place for 20 more frames; the next frame restarts the
    // screen. The new exercise then exists, but its buttons have not been made yet.
    h.frames(20);
    EXPECT_EQ(h.first<game2_control>(), exercise);
    EXPECT_EQ(h.count<antwoord_game2>(), 4);
    h.frames(1);
    EXPECT_NE(h.first<game2_control>(), exercise);  // the next exercise
    EXPECT_EQ(h.count<antwoord_game2>(), 0);
    EXPECT_EQ(h.g().fout, 0);
}

TEST_F(answers, TheRightButtonIgnoresFurtherClicks) {
    click(right());
    h.frames(4);
    click(right());
    click(right());
    EXPECT_EQ(h.count_trace("goed geklikt"), 1);
    // A click takes a frame of its own: 4 + 2 clicks + 3 = 9 frames since the first click, so one
    // is still missing.
    h.frames(3);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    h.frames(1);  // ten frames after the first click, not the last
    EXPECT_EQ(h.count_trace("Gehaald"), 1);
    click(right());
    h.frames(30);
    EXPECT_EQ(h.count_trace("Gehaald"), 1);
    EXPECT_EQ(h.g().gedaan, 1);
    EXPECT_EQ(h.g().fout, 0);
}

TEST_F(answers, WrongButtonsDuringTheDelayAndTheFadeStillCountAndVanish) {
    // Taken before the first click, so both wrong places stay known while buttons disappear.
    auto w = wrongs();
    ASSERT_EQ(w.size(), 3u);
    click(right());
    click(w[0]);  // in the 10-frame delay
    EXPECT_EQ(h.g().fout, 1);
    EXPECT_EQ(button_at(w[0]), nullptr);
    // The wrong click used one frame of the delay, so these ten run just past its end and the fade
    // is there.
    h.frames(10);
    ASSERT_TRUE(h.runtime().exists<fade>());
    click(w[1]);  // during the fade
    EXPECT_EQ(h.g().fout, 2);
    EXPECT_EQ(button_at(w[1]), nullptr);
    EXPECT_EQ(h.count_trace("Wrong"), 2);
    EXPECT_EQ(h.g().gedaan, 1);
    EXPECT_EQ(h.count<antwoord_game2>(), 2);
}

TEST_F(answers, ThreeWrongReleasesLeaveOnlyTheRightOne) {
    int left = 4;
    for (const spot& s : wrongs()) {
        click(s);
        --left;
        EXPECT_EQ(h.count<antwoord_game2>(), left);
        // Each wrong answer removes one button and adds one fault: with 3 left fout is 1, with 1
        // left it is 3.
        EXPECT_EQ(h.g().fout, 4 - left);
    }
    EXPECT_EQ(h.count_trace("Wrong"), 3);
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"snd_wrong", "snd_wrong", "snd_wrong"}));
    ASSERT_EQ(buttons().size(), 1u);
    EXPECT_EQ(buttons()[0].shown, 730);
    EXPECT_EQ(h.g().gedaan, 0);
    click(right());
    h.frames(10);
    EXPECT_EQ(h.g().gedaan, 1);
}

TEST_F(answers, AReleaseCountsWherePressBeganAndAPressAloneDoesNothing) {
    spot w = wrongs()[0];
    h.press_c(0, 0);  // on the empty table
    // The press began elsewhere, yet the release over the button answers.
    h.release(w.x, w.y);
    EXPECT_EQ(h.g().fout, 1);
    EXPECT_EQ(button_at(w), nullptr);
    spot r = right();
    h.press(r.x, r.y);
    EXPECT_EQ(h.count_trace("goed geklikt"), 0);
    h.release_c(0, 0);  // released elsewhere: no answer
    EXPECT_EQ(h.count_trace("goed geklikt"), 0);
    // Pressed on a wrong button but released on the right one: the right one answers, and fout
    // stays at the 1 from before.
    h.press(wrongs()[0].x, wrongs()[0].y);
    h.release(r.x, r.y);
    EXPECT_EQ(h.count_trace("goed geklikt"), 1);
    EXPECT_EQ(h.g().fout, 1);
}

TEST_F(answers, TheBoundsAreThoseOfTheButtonImage) {
    spot w = wrongs()[0];
    struct p { double dx, dy; bool inside; };
    // The image is 200 by 128, so its edges lie 100 and 64 px from the centre: 101 and 65 fall
    // just outside, 99 and 63 just inside. The inside case comes last because it removes the
    // button.
    const p cases[] = {{101, 0, false}, {0, 65, false}, {-101, 0, false}, {0, -65, false}, {99, 63, true}};
    for (auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.dx) + " " + std::to_string(k.dy));
        h.click(w.x + k.dx, w.y + k.dy);
        EXPECT_EQ(button_at(w) == nullptr, k.inside);
    }
}

TEST_F(answers, KeyRDuringTheDelayCountsNothing) {
    click(right());
    h.frames(5);
    const game2_control* exercise = h.first<game2_control>();
    h.key('R');
    EXPECT_NE(h.first<game2_control>(), exercise);
    // Much longer than the ten-frame delay, so a success left over from before the restart would
    // show up here.
    h.frames(40);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    EXPECT_FALSE(h.runtime().exists<fade>());
    EXPECT_EQ(h.g().gedaan, 0);
    EXPECT_EQ(h.g().fout, 0);
}

TEST_F(answers, TheEndPopupBlocksEveryAnswer) {
    // As many done as the series asks for, which brings up the end popup in the next frame.
    h.g().gedaan = h.g().goed = h.g().opdrachten;
    h.frames(1);
    ASSERT_TRUE(h.runtime().exists<popup_end>());
    for (const spot& s : buttons()) click(s);
    // Long enough for the right button's ten-frame delay to pass, had its click been accepted.
    h.frames(15);
    EXPECT_EQ(h.count<antwoord_game2>(), 4);
    const antwoord_game2* r = button_at(right());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->open, 1);
    EXPECT_EQ(h.count_trace("goed geklikt"), 0);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    EXPECT_EQ(h.count_trace("Wrong"), 0);
    EXPECT_EQ(h.g().fout, 0);
    EXPECT_EQ(h.g().gedaan, 5);
}

TEST_F(answers, EachButtonDrawsItsImageAndItsAmountCentredInTheGameFont) {
    // A short amount and a wide one, the second to put the width limit to use.
    for (cents a : {cents{730}, cents{1899990}}) {
        pose(a);
        h.frames(1);
        auto v = buttons();
        ASSERT_EQ(v.size(), 4u);
        auto imgs = h.sprites("spr_button_128_gr");
        ASSERT_EQ(imgs.size(), 4u);
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Pairs by index, so the images must be drawn in the order in which the buttons are
            // visited.
            EXPECT_EQ(imgs[i].x, v[i].x);
            EXPECT_EQ(imgs[i].y, v[i].y);
            EXPECT_EQ(imgs[i].frame, 0);
            const plat::draw_cmd* t = nullptr;
            for (auto& c : h.display().last().cmds())
                if (c.kind == plat::draw_cmd::text && c.str == money_text(v[i].antwoord) && c.x == v[i].x) t = &c;
            // Must stop the test here, as the lines below read through t.
            ASSERT_NE(t, nullptr) << money_text(v[i].antwoord);
            EXPECT_EQ(t->y, v[i].y);
            EXPECT_EQ(plat::font_info(t->font).name, "fnt_button2");
            EXPECT_EQ(t->ha, plat::halign::center);
            EXPECT_EQ(t->va, plat::valign::middle);
            // Shrunk to stay inside the 200 px button when wider.
            EXPECT_GT(t->max_width, 0);
            EXPECT_LT(t->max_width, 200);
        }
    }
    // The last pose is still on display. The literal is split because a hex escape takes every hex
    // digit that follows: joined up, the 18999 would become part of \xAC.
    EXPECT_TRUE(h.shows_text("\xE2\x82\xAC" "18999,90"));
}

}  // namespace
