// SPDX-License-Identifier: GPL-3.0-or-later
// The multiple-choice flow that games 2 to 6 share, one suite over all five: a right answer,
// a wrong answer, the end popup that blocks every answer, and key R. The checks look at what
// is seen and heard (the amounts drawn on the buttons, the progress text, the fade, the trace
// lines and the sounds); the right answer and the buttons' places and amounts, which the
// taps need, are read from the controller and the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/money.h"
#include "exercises/answer_button.h"
#include "exercises/exercises.h"
#include "games/game2/game2_control.h"
#include "games/game3/game3_control.h"
#include "games/game4/game4_control.h"
#include "games/game5/game5_control.h"
#include "games/game6/game6_control.h"
#include "tests/game_fixture.h"

using namespace game;

namespace {

// A typed suite takes one type per case, so the control class, the button class and the screen
// number of a game are packed into one type here. The fixture unpacks them again.
template <class Control, class Button, int Screen>
struct game_kind {
    using control = Control;
    using button = Button;
    static constexpr int screen = Screen;
};

template <class G>
struct multiple_choice : ::testing::Test {
    using control = typename G::control;
    using button = typename G::button;
    test::harness h{test::game_options(0, 5)};
    std::string right_text;  // the right amount as a button shows it
    void SetUp() override {
        test::enter_game(h, G::screen);
        wait_for_buttons();
    }
    // Each game makes its four buttons a few frames after its exercise; wait for them.
    void wait_for_buttons() {
        for (int i = 0; i < 120 && h.template count<button>() < 4; ++i) h.frames(1);
        ASSERT_EQ(h.template count<button>(), 4);
        right_text = money_text(h.template first<control>()->right_answer());
        h.clear_traces();
        h.clear_sounds();
    }
    struct spot { double x, y; std::string shown; };
    std::vector<spot> buttons() {
        std::vector<spot> v;
        for (button* b : h.template all<button>()) v.push_back({b->x, b->y, money_text(b->antwoord)});
        return v;
    }
    spot right() {
        for (const spot& s : buttons())
            if (s.shown == right_text) return s;
        ADD_FAILURE() << "no button shows " << right_text;
        return {};
    }
    spot a_wrong_one() {
        for (const spot& s : buttons())
            if (s.shown != right_text) return s;
        ADD_FAILURE() << "every button shows the answer";
        return {};
    }
    // Amount texts drawn where a button stands.
    int amounts_drawn() {
        int n = 0;
        for (const auto& t : h.texts())
            for (const spot& s : buttons()) n += t.x == s.x && t.y == s.y && t.text == s.shown;
        return n;
    }
    bool shows_amount(const std::string& shown) {
        for (const auto& t : h.texts())
            if (t.text == shown) return true;
        return false;
    }
    bool fade_drawn() {
        for (const auto& r : h.display().last().cmds())
            if (r.kind == plat::draw_cmd::rect && r.col == plat::colour{0, 0, 0, 255} && r.alpha < 1 &&
                r.x <= 0 && r.y <= 0 && r.x2 >= 1920 && r.y2 >= 1080)
                return true;
        return false;
    }
};

using games = ::testing::Types<game_kind<game2_control, antwoord_game2, rm_spel2>,
                               game_kind<game3_control, antwoord_game3, rm_spel3>,
                               game_kind<game4_control, antwoord_game4, rm_spel4>,
                               game_kind<game5_control, antwoord_game5, rm_spel5>,
                               game_kind<game6_control, antwoord_game6, rm_spel6>>;
TYPED_TEST_SUITE(multiple_choice, games);

TYPED_TEST(multiple_choice, FourButtonsShowFourAmountsOneOfThemTheAnswer) {
    auto& h = this->h;
    EXPECT_EQ(this->amounts_drawn(), 4);
    EXPECT_EQ(h.sprites("spr_button_128_gr").size(), 4u);
    // All four in one font, centred on their buttons.
    std::vector<std::string> fonts;
    for (const auto& t : h.texts())
        for (const auto& s : this->buttons())
            if (t.x == s.x && t.y == s.y && t.text == s.shown) {
                fonts.push_back(t.font);
                EXPECT_EQ(t.ha, plat::halign::center);
                EXPECT_EQ(t.va, plat::valign::middle);
            }
    ASSERT_EQ(fonts.size(), 4u);
    // All four must equal the first font, whichever font that is, so the games may differ among
    // themselves.
    EXPECT_EQ(std::count(fonts.begin(), fonts.end(), fonts[0]), 4);
    std::vector<std::string> shown;
    for (const auto& s : this->buttons()) shown.push_back(s.shown);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), this->right_text), 1);
    EXPECT_TRUE(h.shows_text("0/5"));
}

TYPED_TEST(multiple_choice, TheRightAnswerSucceedsThenTheFadeBringsTheNextExercise) {
    auto& h = this->h;
    const auto* exercise = h.template first<typename TestFixture::control>();
    const auto r = this->right();
    h.click(r.x, r.y);
    EXPECT_EQ(h.count_trace("goed geklikt"), 1);
    // Stops one frame short of the delay, so that the single frame after it pins the success to
    // the exact frame.
    h.frames(answer_button::success_delay - 1);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    h.frames(1);
    EXPECT_EQ(h.count_trace("Gehaald"), 1);
    EXPECT_EQ(h.count_trace("Wrong"), 0);
    const auto s = h.sounds();
    EXPECT_EQ(std::count(s.begin(), s.end(), std::string("snd_good")), 1);
    EXPECT_TRUE(this->fade_drawn());
    EXPECT_TRUE(h.shows_text("1/5"));
    h.frames(21);
    // A new exercise: no buttons yet, and the count stays.
    EXPECT_FALSE(this->fade_drawn());
    // The old control's address is compared and not read, because that exercise has been replaced
    // by now.
    EXPECT_NE(h.template first<typename TestFixture::control>(), exercise);
    EXPECT_EQ(h.template count<typename TestFixture::button>(), 0);
    EXPECT_TRUE(h.shows_text("1/5"));
    EXPECT_EQ(h.count_trace("Gehaald"), 1);
}

TYPED_TEST(multiple_choice, AWrongAnswerCountsAndTakesAwayOnlyThatButton) {
    auto& h = this->h;
    const auto w = this->a_wrong_one();
    h.click(w.x, w.y);
    EXPECT_EQ(h.count_trace("Wrong"), 1);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    const auto s = h.sounds();
    EXPECT_EQ(std::count(s.begin(), s.end(), std::string("snd_wrong")), 1);
    EXPECT_FALSE(this->shows_amount(w.shown));
    EXPECT_EQ(this->amounts_drawn(), 3);
    EXPECT_TRUE(this->shows_amount(this->right_text));
    EXPECT_TRUE(h.shows_text("0/5"));
    EXPECT_EQ(h.g().fout, 1);
    // Every wrong one goes the same way, and the answer stays to be found.
    for (const auto& o : this->buttons())
        if (o.shown != this->right_text) h.click(o.x, o.y);
    EXPECT_EQ(h.count_trace("Wrong"), 3);
    EXPECT_EQ(this->amounts_drawn(), 1);
    EXPECT_EQ(h.g().fout, 3);
    const auto r = this->right();
    h.click(r.x, r.y);
    h.frames(10);
    EXPECT_EQ(h.count_trace("Gehaald"), 1);
    // Three mistakes do not lower the progress: fout and the count of exercises done are kept
    // apart.
    EXPECT_TRUE(h.shows_text("1/5"));
}

TYPED_TEST(multiple_choice, TheEndPopupBlocksEveryAnswer) {
    auto& h = this->h;
    // Makes the series look complete without playing it; the next frame then brings the end popup
    // over the four buttons.
    h.g().gedaan = h.g().goed = h.g().opdrachten;
    h.frames(1);
    ASSERT_TRUE(h.runtime().template exists<popup_end>());
    for (const auto& s : this->buttons()) h.click(s.x, s.y);
    // Long enough for a click on the right button to have become a success, which takes at most 10
    // frames in the wrong-answer test.
    h.frames(15);
    EXPECT_EQ(h.count_trace("goed geklikt"), 0);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    EXPECT_EQ(h.count_trace("Wrong"), 0);
    EXPECT_EQ(h.template count<typename TestFixture::button>(), 4);
    EXPECT_EQ(h.g().fout, 0);
    EXPECT_EQ(h.g().gedaan, 5);
}

TYPED_TEST(multiple_choice, KeyRPosesANewExerciseAndCountsNothing) {
    auto& h = this->h;
    const auto* old = h.template first<typename TestFixture::control>();
    h.key('R');
    EXPECT_NE(h.template first<typename TestFixture::control>(), old);
    EXPECT_EQ(h.template count<typename TestFixture::button>(), 0);
    EXPECT_TRUE(h.sprites("spr_button_128_gr").empty());
    this->wait_for_buttons();
    EXPECT_TRUE(h.shows_text("0/5"));
    // Also in the wait between a right answer and its success.
    const auto r = this->right();
    h.click(r.x, r.y);
    h.frames(5);
    h.key('R');
    // Far past the success delay, so a success left over from the replaced exercise would show up
    // in the counts below.
    h.frames(40);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    EXPECT_EQ(h.count_trace("Wrong"), 0);
    EXPECT_FALSE(this->fade_drawn());
    EXPECT_TRUE(h.shows_text("0/5"));
    EXPECT_EQ(h.g().gedaan, 0);
    EXPECT_EQ(h.g().fout, 0);
}

// The amounts on the answer buttons, as one game draws them: the face, size and width they are
// set in. Two games name different fonts for them; a child must not see that.
struct answer_type {
    std::string file;
    double size = 0, line_step = 0, max_width = 0;
    bool operator==(const answer_type&) const = default;
};
template <class G> std::vector<answer_type> answer_types_of() {
    struct one_game : multiple_choice<G> {
        void TestBody() override {}
    } t;
    t.SetUp();
    std::vector<answer_type> v;
    for (const auto& s : t.buttons())
        for (const plat::draw_cmd& c : t.h.display().last().cmds())
            if (c.kind == plat::draw_cmd::text && c.x == s.x && c.y == s.y && c.str == s.shown) {
                const plat::font_def& f = plat::font_info(c.font);
                v.push_back({f.file, f.size, f.line_step, c.max_width});
            }
    return v;
}

TEST(multiple_choice_look, EveryGameSetsItsAnswersInTheSameFaceAndSize) {
    const std::vector<std::vector<answer_type>> games{
        answer_types_of<game_kind<game2_control, antwoord_game2, rm_spel2>>(),
        answer_types_of<game_kind<game3_control, antwoord_game3, rm_spel3>>(),
        answer_types_of<game_kind<game4_control, antwoord_game4, rm_spel4>>(),
        answer_types_of<game_kind<game5_control, antwoord_game5, rm_spel5>>(),
        answer_types_of<game_kind<game6_control, antwoord_game6, rm_spel6>>()};
    const answer_type first = games[0].at(0);
    for (std::size_t g = 0; g < games.size(); ++g) {
        ASSERT_EQ(games[g].size(), 4u) << "game " << g + 2;
        for (const answer_type& a : games[g]) {
            EXPECT_EQ(a.file, first.file) << "game " << g + 2;
            EXPECT_EQ(a.size, first.size) << "game " << g + 2;
            EXPECT_EQ(a.line_step, first.line_step) << "game " << g + 2;
            EXPECT_EQ(a.max_width, first.max_width) << "game " << g + 2;
        }
    }
}

}  // namespace
