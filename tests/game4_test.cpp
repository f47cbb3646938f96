// SPDX-License-Identifier: GPL-3.0-or-later
// Game 4: two products together. Driven through the harness: the question, the two products
// and their pictures, the prices at each level, and the answer buttons of the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "core/layers.h"
#include "games/catalogue.h"
#include "games/game4/game4_control.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// The form of a product's name this game's question writes.
constexpr product_form after_article = product_form::for_article;

struct game4 : test::multiple_choice_test<game4_control, antwoord_game4, rm_spel4> {
    // The four options offered for the total a, in button order.
    std::vector<cents> options_for(cents a) {
        next();
        h.pose(game4_exercise{a, 0, "pop", "bal"});
        h.frames(1);
        return amounts();
    }
    // Pictures in drawing order, each the sprite straight on top of a tile.
    std::vector<test::sprite_seen> pictures() {
        std::vector<test::sprite_seen> v;
        auto s = h.sprites();
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (s[i].name == "spr_product_tile") {
                EXPECT_EQ(s[i + 1].x, s[i].x);
                EXPECT_EQ(s[i + 1].y, s[i].y);
                v.push_back(s[i + 1]);
            }
        return v;
    }
};

TEST_F(game4, TheQuestionInEachLanguage) {
    h.frames(30);  // the second product has settled
    struct q { double taal; const char* first; const char* second; cents p1, p2; const char* text; };
    const q cases[] = {
        {0, "pop", "ijsje", 100, 500, "Een pop kost €1 euro. \nEen ijsje kost €5 euro. \nWat kost het samen?"},
        // "A " also before a vowel.
        {1, "pop", "ijsje", 100, 500,
         "A doll costs €1 euro. \nA ice cream costs €5 euro. \nWhat is the total cost of these products?"},
        // Each French line agrees with its own price; "Une poupée " keeps its blank.
        {2, "pop", "ijsje", 100, 500, "Une poupée  coûte €1 euro. \nUne glace coûte €5 euros. \nQuel est le coût total?"},
        {2, "ijsje", "pop", 0, 100, "Une glace coûte €0 euros. \nUne poupée  coûte €1 euro. \nQuel est le coût total?"},
        {2, "bal", "jurk", 1200, 3000,
         "Un ballon de foot coûte €12 euros. \nUne robe coûte €30 euros. \nQuel est le coût total?"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.text);
        h.pose(game4_exercise{k.p1, k.p2, k.first, k.second});
        h.g().taal = k.taal;
        h.frames(1);
        const auto t = question();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text, k.text);
        EXPECT_EQ(t->font, "fnt_vraag_goed1");
        EXPECT_EQ(t->x, cx(0));
        EXPECT_EQ(t->y, cy(game4_layout::question_dy));
        EXPECT_EQ(t->ha, plat::halign::center);
        EXPECT_EQ(t->va, plat::valign::middle);
    }
    EXPECT_TRUE(h.shows_text("0/5"));
    h.g().taal = 4;
    h.frames(1);
    EXPECT_FALSE(question());
    EXPECT_EQ(h.texts().size(), 5u);  // only the progress text and the four amounts
}

TEST_F(game4, TheTwoProductsDifferAndTheFirstNamedStandsOnTheRight) {
    h.g().taal = 1;
    for (int run = 0; run < 40; ++run) {
        h.g().taal = 1;
        next();
        // Frame 0: only the first product, no names yet.
        ASSERT_EQ(pictures().size(), 1u);
        EXPECT_EQ(pictures()[0].x, cx(game4_layout::first_product.dx));
        ASSERT_TRUE(question());
        EXPECT_EQ(question()->text.rfind("A  costs €", 0), 0u) << question()->text;
        EXPECT_NE(question()->text.find("\nA  costs €"), std::string::npos) << question()->text;
        h.frames(30);
        const auto shown = test::shown_products(h);
        ASSERT_EQ(shown.size(), 2u);
        const product* first = shown[0];
        const product* second = shown[1];
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        // Each line names its own product, in each language.
        const std::string en = question()->text;
        EXPECT_EQ(en.rfind(std::string("A ") + first->name(after_article, english) + " costs €", 0), 0u) << en;
        EXPECT_NE(en.find(std::string("\nA ") + second->name(after_article, english) + " costs €"), std::string::npos) << en;
        h.g().taal = 2;
        h.frames(1);
        const std::string fr = question()->text;
        EXPECT_EQ(fr.rfind(std::string(first->name(after_article, french)) + " coûte €", 0), 0u) << fr;
        EXPECT_NE(fr.find(std::string("\n") + second->name(after_article, french) + " coûte €"), std::string::npos) << fr;
        auto p = pictures();
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].name, plat::sprite_info(first->picture).name);
        EXPECT_EQ(p[0].frame, first->frame);
        EXPECT_EQ(p[0].x, cx(game4_layout::first_product.dx));
        EXPECT_EQ(p[0].y, cy(game4_layout::first_product.dy));
        EXPECT_EQ(p[1].name, plat::sprite_info(second->picture).name);
        EXPECT_EQ(p[1].frame, second->frame);
        EXPECT_EQ(p[1].x, cx(game4_layout::second_product.dx));
        EXPECT_EQ(p[1].y, cy(game4_layout::second_product.dy));
    }
}

TEST_F(game4, ASecondProductLikeTheFirstIsDrawnAgainInTheNextFrame) {
    h.g().taal = 1;
    // The question's second line names product p.
    auto second_named = [&](const product* p) {
        return question() && question()->text.find(std::string("\nA ") + p->name(after_article, english) + " costs €") != std::string::npos;
    };
    int repeats = 0, next_frame = 0;
    for (int run = 0; run < 600 && repeats < 3; ++run) {
        next();
        h.frames(1);
        auto shown = test::shown_products(h);
        ASSERT_EQ(shown.size(), 2u);
        if (shown[0] != shown[1]) continue;
        ++repeats;
        // For this one frame both pictures and both names show the same product.
        ASSERT_NE(shown[0], nullptr);
        EXPECT_TRUE(second_named(shown[0])) << question()->text;
        int frames = 0;
        while (shown[0] == shown[1] && frames < 200) {
            h.frames(1);
            ++frames;
            shown = test::shown_products(h);
            ASSERT_EQ(shown.size(), 2u);
        }
        EXPECT_NE(shown[0], shown[1]);
        ASSERT_NE(shown[1], nullptr);
        EXPECT_TRUE(second_named(shown[1])) << question()->text;
        // Drawn again every frame: the same product three frames running comes once in 3375.
        EXPECT_LE(frames, 3);
        next_frame += frames == 1;
        const auto settled = shown;
        h.frames(30);
        EXPECT_EQ(test::shown_products(h), settled) << "settled: drawn no more";
        EXPECT_EQ(h.count<antwoord_game4>(), 4);  // the buttons came once, at frame 1
    }
    EXPECT_EQ(repeats, 3);
    EXPECT_GE(next_frame, 1) << "differs in the very next frame 14 times in 15";
}

TEST_F(game4, ButtonsComeInTheNextFrameInARow) {
    next();
    EXPECT_EQ(h.count<antwoord_game4>(), 0);
    h.frames(1);
    auto b = buttons();
    ASSERT_EQ(b.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[static_cast<std::size_t>(i)]->x, cx(game4_layout::answers.dx(i)));
        EXPECT_EQ(b[static_cast<std::size_t>(i)]->y, cy(game4_layout::answers.dy));
        EXPECT_EQ(b[static_cast<std::size_t>(i)]->depth, layer::controls);
        EXPECT_EQ(b[static_cast<std::size_t>(i)]->idd, i);
        std::optional<test::text_seen> t;
        for (auto& s : h.texts()) if (s.x == b[static_cast<std::size_t>(i)]->x && s.y == b[static_cast<std::size_t>(i)]->y) t = s;
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text, money_text(b[static_cast<std::size_t>(i)]->antwoord));
        EXPECT_EQ(t->font, "fnt_button");
    }
    h.frames(40);
    EXPECT_EQ(h.count<antwoord_game4>(), 4);  // made once
}

TEST_F(game4, OptionsFollowTheRuleForEachTotal) {
    struct k { cents a; std::set<cents> below, above; cents whole_hi; };
    const k cases[] = {
        {300, {}, {400, 500, 600}, 100},  // 3: 3, 7, one of 4 to 6, and 1
        {400, {100, 200, 300}, {500, 600, 700}, 200},
        {1000, {700, 800, 900}, {1100, 1200, 1300}, 800},
        {50000, {49700, 49800, 49900}, {50100, 50200, 50300}, 49800},
    };
    for (auto& kc : cases) {
        SCOPED_TRACE(kc.a);
        std::set<int> right_place;
        for (int run = 0; run < 40; ++run) {
            std::vector<cents> v = options_for(kc.a);
            ASSERT_EQ(v.size(), 4u);
            ASSERT_EQ(std::count(v.begin(), v.end(), kc.a), 1);
            right_place.insert(static_cast<int>(std::find(v.begin(), v.end(), kc.a) - v.begin()));
            std::vector<cents> d;
            for (cents o : v) if (o != kc.a) d.push_back(o);
            std::sort(d.begin(), d.end());
            if (kc.a == 300) {
                EXPECT_EQ(d, (std::vector<cents>{100, d[1], 700}));
                EXPECT_TRUE(kc.above.count(d[1])) << d[1];
                continue;
            }
            EXPECT_TRUE(kc.above.count(d[2])) << d[2];  // a + k, the largest
            // a - m and a whole euro from 1 to a - 2, in either order; they may be equal.
            auto fits = [&](cents m_dec, cents w) { return kc.below.count(m_dec) && w >= euro && w <= kc.whole_hi; };
            EXPECT_TRUE(fits(d[0], d[1]) || fits(d[1], d[0])) << d[0] << " " << d[1];
        }
        EXPECT_EQ(right_place.size(), 4u);  // shuffled over all four places
    }
}

TEST_F(game4, BelowThreeEurosTheAnswerStaysOnOneButton) {
    // Both prices 1 gives 2; a maximum of 0 (with cents) makes 1 and 0 possible.
    for (cents a : {0, 100, 200}) {
        SCOPED_TRACE(a);
        for (int run = 0; run < 30; ++run) {
            std::vector<cents> v = options_for(a);
            ASSERT_EQ(v.size(), 4u);
            EXPECT_EQ(std::set<cents>(v.begin(), v.end()).size(), 4u);  // four different buttons
            EXPECT_EQ(std::count(v.begin(), v.end(), a + 400), 1);
            for (cents o : v) {
                EXPECT_EQ(o % euro, 0);
                if (o != a) {
                    EXPECT_GE(o, euro);
                }
            }
        }
    }
}

// Each level's own maximum, whatever the maxima of games 1 and 2 and with either cents switch.
TEST(Game4Prices, EachLevelDrawsWholeEurosUpToItsOwnMaxima) {
    struct lvl { double niveau, centen; cents top; };
    const lvl cases[] = {
        {34, 0, 30 * euro}, {34, 1, 30 * euro}, {56, 0, 150 * euro}, {56, 1, 150 * euro},
        {78, 0, 250 * euro}, {78, 1, 250 * euro},
        {34, 2, 30 * euro}, {78, HUGE_VAL, 250 * euro},  // edited files: whole euros
    };
    harness h(test::game_options(0, 5));
    test::enter_game(h, rm_spel4);
    h.g().tot34 = h.g().tot56 = h.g().tot78 = 19000;  // no effect on this game
    for (auto& l : cases) {
        SCOPED_TRACE(l.niveau);
        SCOPED_TRACE(l.centen);
        h.g().niveau = l.niveau;
        h.g().centen34 = h.g().centen56 = h.g().centen78 = l.centen;
        const bool tenths = l.centen == 1;
        cents top_price = 0;
        int fractional_max = 0;
        for (int run = 0; run < 300; ++run) {
            h.key('R');
            h.frames(1);
            const game4_control& c = *h.first<game4_control>();
            // The two prices as the question writes them, each with its own maximum.
            const test::text_seen* q = h.text_containing("\n");
            ASSERT_NE(q, nullptr);
            const std::vector<cents> shown = test::amounts_in(q->text);
            ASSERT_EQ(shown.size(), 2u) << q->text;
            for (auto [m, p] : {std::pair{c.splitstot, shown[0]}, std::pair{c.splitstot1, shown[1]}}) {
                ASSERT_GE(m, tenths ? 0 : euro);
                ASSERT_LE(m, l.top);
                ASSERT_EQ(m % (tenths ? 10 : euro), 0);
                fractional_max += m % euro != 0;
                // A whole euro from 1 up to the maximum rounded up; 0 only for a maximum of 0.
                EXPECT_EQ(p % euro, 0);
                EXPECT_LE(p, (m + euro - 1) / euro * euro);
                EXPECT_GE(p, m > 0 ? euro : 0);
                top_price = std::max(top_price, p);
            }
            EXPECT_EQ(c.right_answer(), shown[0] + shown[1]);
            int right = 0;
            h.runtime().each<antwoord_game4>([&](antwoord_game4& b) { right += test::amount_at(h, b.x, b.y) == shown[0] + shown[1]; });
            EXPECT_EQ(right, 1);
        }
        EXPECT_GT(top_price, l.top * 7 / 10);
        if (tenths) {
            EXPECT_GT(fractional_max, 450);
        } else {
            EXPECT_EQ(fractional_max, 0);
        }
    }
}

}  // namespace
