// SPDX-License-Identifier: GPL-3.0-or-later
// An exercise posed on a game screen, as the tests and the practice "Op maat" pose theirs, is
// the exercise the child sees and answers: its question, its money, its receipt and the one
// right button, and it stays so. Games 3 and 4 draw their products again in the first
// frames; a posed product is kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/money_kinds.h"
#include "exercises/answer_button.h"
#include "games/game1/control.h"
#include "games/game2/game2_control.h"
#include "games/game3/game3_control.h"
#include "games/game4/game4_control.h"
#include "games/game5/game5_control.h"
#include "games/game6/game6_control.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// The money game 2 shows on the table, as the child counts it.
cents money_on_table(const harness& h) {
    cents sum = 0;
    for (const test::sprite_seen& s : h.sprites())
        for (const money_kind& k : money_kinds())
            if (plat::sprite_info(k.img).name == s.name) sum += k.value;
    return sum;
}

struct posed_case {
    const char* what;
    int screen;
    std::function<void(harness&)> pose;
    std::vector<std::string> texts;  // shown, whole
    cents right;                     // the answer; the amount of the one right button
};

TEST(Posed, IsWhatTheChildSeesAndAnswersAndItStays) {
    const product* pop = find_product("pop");
    ASSERT_NE(pop, nullptr);
    const posed_case cases[] = {
        {"game 1", rm_spel1, [](harness& h) { h.pose(game1_exercise{4680}); }, {"Leg €46,80 euro neer."}, 4680},
        {"game 2", rm_spel2, [](harness& h) { h.pose(game2_exercise{1250}); }, {"Hoeveel geld ligt er?"}, 1250},
        {"game 3", rm_spel3, [](harness& h) { h.pose(game3_exercise{700, 2000, "pop"}); },
         {"Een pop kost €7 euro. \nJe betaalt met €20 euro. \nWat krijg je terug?"}, 1300},
        {"game 4", rm_spel4, [](harness& h) { h.pose(game4_exercise{300, 500, "pop", "eend"}); },
         {"Een pop kost €3 euro. \nEen eend kost €5 euro. \nWat kost het samen?"}, 800},
        // Level 56's clothes shop, with cents: a skirt (€12,60) and a dress (€24,50), the
        // second pick named first.
        {"game 5", rm_spel5, [](harness& h) { h.pose(game5_exercise{2, 3, 7}); },
         {"Wat kosten een jurk\nen een rok samen?"}, 3710},
        {"game 6", rm_spel6, [](harness& h) { h.pose(game6_exercise{{1200, 350, 4900}, {0, 1, 5}}); },
         {"Bal\nJurk\nJas", "€12\n€3,50\n€49"}, 6450},
    };
    for (const posed_case& k : cases) {
        SCOPED_TRACE(k.what);
        harness h(test::game_options(0, 5));
        test::enter_game(h, k.screen, 56);
        h.key('R');  // a new exercise; this is its first frame, before its buttons come
        k.pose(h);
        h.frames(40);
        for (const std::string& t : k.texts) EXPECT_TRUE(h.shows_text(t)) << t;
        if (k.screen == rm_spel1) continue;  // laid, not chosen: game 1's own tests lay it
        if (k.screen == rm_spel2) {
            EXPECT_EQ(money_on_table(h), k.right);
        } else if (k.screen == rm_spel3) {
            EXPECT_EQ(test::shown_products(h), std::vector<const product*>{pop});
        } else if (k.screen == rm_spel4) {
            EXPECT_EQ(test::shown_products(h), (std::vector<const product*>{pop, find_product("eend")}));
        }
        // Exactly one button shows the answer, and it is right at the first try.
        const std::vector<const answer_button*> buttons = answer_buttons();
        ASSERT_EQ(buttons.size(), 4u);
        const answer_button* right = nullptr;
        int showing = 0;
        for (const answer_button* b : buttons)
            if (test::amount_at(h, b->x, b->y) == k.right) {
                right = b;
                ++showing;
            }
        ASSERT_EQ(showing, 1);
        h.click_on(*right);
        h.frames(2);
        EXPECT_EQ(h.count_trace("goed geklikt"), 1);
        EXPECT_EQ(h.g().fout, 0);
    }
}

}  // namespace
