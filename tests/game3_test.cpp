// SPDX-License-Identifier: GPL-3.0-or-later
// Game 3: change. Driven through the harness: the question, the product and its picture, the
// amounts at each level, when the answer buttons come and which amounts they offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "core/layers.h"
#include "games/catalogue.h"
#include "games/game3/game3_control.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// The form of a product's name this game's question writes.
constexpr product_form own_article = product_form::with_article;

struct game3 : test::multiple_choice_test<game3_control, antwoord_game3, rm_spel3> {
    // The four options offered for the change a, in button order.
    std::vector<cents> options_for(cents a) {
        next();
        h.pose(game3_exercise{0, a, "ijsje"});
        h.frames(20);
        return amounts();
    }
};

TEST_F(game3, TheQuestionInEachLanguage) {
    h.frames(5);  // the product has settled
    struct q { double taal; cents price, pay; const char* text; const char* font; };
    const q cases[] = {
        {0, 700, 1200, "Een ijsje kost €7 euro. \nJe betaalt met €12 euro. \nWat krijg je terug?", "fnt_vraag_goed"},
        {1, 700, 1200, "An ice cream costs €7 euro. \nYou pay with €12 euro. \nWhat's the return?", "fnt_vraag_goed"},
        // French says "euros" for every amount, 1 included.
        {2, 100, 100, "Une glace coûte €1 euros. \nVous payez avec €1 euros. \nCombien vous rend-on de monnaie?",
         "fnt_vraag_goed1"},
        {0, 0, 0, "Een ijsje kost €0 euro. \nJe betaalt met €0 euro. \nWat krijg je terug?", "fnt_vraag_goed"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.text);
        h.pose(game3_exercise{k.price, k.pay, "ijsje"});
        h.g().taal = k.taal;
        h.frames(1);
        const auto t = question();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text, k.text);
        EXPECT_EQ(t->font, k.font);
        EXPECT_EQ(t->x, cx(0));
        EXPECT_EQ(t->y, cy(game3_layout::question_dy));
        EXPECT_EQ(t->ha, plat::halign::center);
        EXPECT_EQ(t->va, plat::valign::middle);
    }
    EXPECT_TRUE(h.shows_text("0/5"));
    h.g().taal = 4;
    h.frames(1);
    EXPECT_EQ(h.texts().size(), 1u);  // only the progress text
}

TEST_F(game3, TheProductIsDrawnAgainAtFrameFiveAndThenKeepsItsNames) {
    int changed = 0;
    for (int run = 0; run < 40; ++run) {
        h.g().taal = 1;
        next();
        auto shown = test::shown_products(h);
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_NE(shown[0], nullptr);  // a product of the catalogue from the first frame on
        h.frames(4);
        // Until then the names are empty: the English question starts with " costs ".
        ASSERT_TRUE(question());
        EXPECT_EQ(question()->text.rfind(" costs €", 0), 0u) << question()->text;
        const product* before = test::shown_products(h).at(0);
        h.frames(1);
        // The question names the product the picture shows, in each language.
        shown = test::shown_products(h);
        ASSERT_EQ(shown.size(), 1u);
        const product* p = shown[0];
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(question()->text.rfind(std::string(p->name(own_article, english)) + " costs €", 0), 0u) << question()->text;
        h.g().taal = 2;
        h.frames(1);
        EXPECT_EQ(question()->text.rfind(std::string(p->name(own_article, french)) + " coûte €", 0), 0u) << question()->text;
        changed += p != before;
        // It stays the same product from now on.
        h.g().taal = 1;
        h.frames(30);
        EXPECT_EQ(test::shown_products(h), std::vector<const product*>{p});
        EXPECT_EQ(question()->text.rfind(std::string(p->name(own_article, english)) + " costs €", 0), 0u);
    }
    EXPECT_GT(changed, 20);  // a fresh draw: mostly another product, sometimes the same
}

TEST_F(game3, TheProductStandsOnItsTileAtTheCentreAboveTheQuestion) {
    for (int run = 0; run < 20; ++run) {
        next();
        h.frames(5);
        const product* p = find_product(c().varproduct);
        ASSERT_NE(p, nullptr);
        auto s = h.sprites();
        auto tile = std::find_if(s.begin(), s.end(), [](auto& x) { return x.name == "spr_product_tile"; });
        ASSERT_NE(tile, s.end());
        ASSERT_NE(tile + 1, s.end());
        const auto& pic = *(tile + 1);  // straight on top of its tile
        EXPECT_EQ(pic.name, plat::sprite_info(p->picture).name);
        EXPECT_EQ(pic.frame, p->frame);
        EXPECT_EQ(tile->x, cx(game3_layout::product.dx));
        EXPECT_EQ(tile->y, cy(game3_layout::product.dy));
        EXPECT_EQ(pic.x, tile->x);
        EXPECT_EQ(pic.y, tile->y);
        EXPECT_EQ(pic.xscale, 1);
        EXPECT_EQ(h.sprites("spr_product_tile").size(), 1u);
    }
}

TEST_F(game3, ButtonsComeAtFrameTwentyInARow) {
    next();
    h.frames(19);
    EXPECT_EQ(h.count<antwoord_game3>(), 0);
    h.frames(1);
    auto b = buttons();
    ASSERT_EQ(b.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[static_cast<std::size_t>(i)]->x, cx(game3_layout::answers.dx(i)));
        EXPECT_EQ(b[static_cast<std::size_t>(i)]->y, cy(game3_layout::answers.dy));
        EXPECT_EQ(b[static_cast<std::size_t>(i)]->depth, layer::controls);
        EXPECT_EQ(b[static_cast<std::size_t>(i)]->idd, i);
    }
    h.frames(1);
    for (auto* x : b) {
        std::optional<test::text_seen> t;
        for (auto& s : h.texts()) if (s.x == x->x && s.y == x->y) t = s;
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text, money_text(x->antwoord));
        EXPECT_EQ(t->font, "fnt_button");
    }
    h.frames(40);
    EXPECT_EQ(h.count<antwoord_game3>(), 4);  // made once
}

TEST_F(game3, OptionsAreFourDifferentAmountsAroundTheChange) {
    struct k { cents a; std::set<cents> want; };
    const k cases[] = {
        {0, {0, 100, 200, 300}},  // no change: 3 instead of -1
        {100, {0, 100, 200, 300}},
        {200, {100, 200, 300, 400}},
        {700, {600, 700, 800, 900}},
        {19900, {19800, 19900, 20000, 20100}},
    };
    for (auto& kc : cases) {
        SCOPED_TRACE(kc.a);
        std::set<int> right_place;
        for (int run = 0; run < 30; ++run) {
            std::vector<cents> v = options_for(kc.a);
            ASSERT_EQ(v.size(), 4u);
            EXPECT_EQ(std::set<cents>(v.begin(), v.end()), kc.want);
            right_place.insert(static_cast<int>(std::find(v.begin(), v.end(), kc.a) - v.begin()));
        }
        EXPECT_EQ(right_place.size(), 4u);  // shuffled over all four places
    }
}

// Each level's own maximum, whatever the maxima of games 1 and 2 and with either cents switch.
TEST(Game3Amounts, EachLevelDrawsWholeEurosUpToItsOwnMaximum) {
    struct lvl { double niveau, centen; cents top; };
    const lvl cases[] = {
        {34, 0, 20 * euro}, {34, 1, 20 * euro}, {56, 0, 100 * euro}, {56, 1, 100 * euro},
        {78, 0, 200 * euro}, {78, 1, 200 * euro},
        {34, 2, 20 * euro}, {56, -1, 100 * euro}, {78, std::nan(""), 200 * euro},  // edited files: whole euros
    };
    harness h(test::game_options(0, 5, ""));
    test::enter_game(h, rm_spel3);
    h.g().tot34 = h.g().tot56 = h.g().tot78 = 3;  // no effect on this game
    for (auto& l : cases) {
        SCOPED_TRACE(l.niveau);
        SCOPED_TRACE(l.centen);
        h.g().niveau = l.niveau;
        h.g().centen34 = h.g().centen56 = h.g().centen78 = l.centen;
        const bool tenths = l.centen == 1;
        cents top_pay = 0;
        int no_change = 0, fractional_max = 0;
        for (int run = 0; run < 400; ++run) {
            h.key('R');
            const game3_control& c = *h.first<game3_control>();
            const cents m = c.splitstot;
            // The price and the payment as the question writes them.
            const test::text_seen* q = h.text_containing("\n");
            ASSERT_NE(q, nullptr);
            const std::vector<cents> shown = test::amounts_in(q->text);
            ASSERT_EQ(shown.size(), 2u) << q->text;
            const cents price = shown[0], pay = shown[1];
            ASSERT_GE(m, tenths ? 0 : euro);
            ASSERT_LE(m, l.top);
            ASSERT_EQ(m % (tenths ? 10 : euro), 0);
            fractional_max += m % euro != 0;
            // The payment is the maximum rounded up; the price a whole euro up to it.
            EXPECT_EQ(pay, (m + euro - 1) / euro * euro);
            EXPECT_EQ(price % euro, 0);
            EXPECT_LE(price, pay);
            if (m > 0) {
                EXPECT_GE(price, euro);
            }
            EXPECT_EQ(c.right_answer(), pay - price);
            top_pay = std::max(top_pay, pay);
            no_change += pay == price;
        }
        EXPECT_GT(no_change, 0);  // change 0 comes up at every level
        EXPECT_GT(top_pay, l.top * 8 / 10);
        if (tenths) {
            EXPECT_GT(fractional_max, 300);
        } else {
            EXPECT_EQ(fractional_max, 0);
        }
    }
}

TEST(Game3Amounts, WithCentsAMaximumOfZeroIsAFreeProductAndNoChange) {
    harness h(test::game_options(0, 5));
    test::enter_game(h, rm_spel3, 34);  // the smallest maximum: 0 comes up once in 400
    int zeros = 0;
    for (int run = 0; run < 6000 && zeros < 3; ++run) {
        h.key('R');
        game3_control& c = *h.first<game3_control>();
        if (c.splitstot != 0) continue;
        ++zeros;
        const test::text_seen* q = h.text_containing("\n");
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(test::amounts_in(q->text), (std::vector<cents>{0, 0})) << "a free product, paid with nothing";
        EXPECT_EQ(c.right_answer(), 0);
        h.frames(20);
        std::set<cents> v;
        h.runtime().each<antwoord_game3>([&](antwoord_game3& b) {
            if (auto a = test::amount_at(h, b.x, b.y)) v.insert(*a);
        });
        EXPECT_EQ(v, (std::set<cents>{0, 100, 200, 300}));
    }
    EXPECT_EQ(zeros, 3);
}

}  // namespace
