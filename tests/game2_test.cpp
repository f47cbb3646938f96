// SPDX-License-Identifier: GPL-3.0-or-later
// Game 2: count the money shown. Driven through the harness: what is laid out, when the
// answer buttons come and which amounts they offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/layers.h"
#include "games/game2/game2_control.h"
#include "games/game2/geld_game2.h"
#include "core/money_kinds.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

struct game2 : ::testing::Test {
    harness h{test::game_options(0, 5)};
    void SetUp() override { test::enter_game(h, rm_spel2); }
    game2_control& c() { return *h.first<game2_control>(); }
    // A fresh exercise showing `a`; its first piece comes in the next frame.
    void pose(cents a) {
        h.runtime().restart_screen();
        h.pose(game2_exercise{a});
    }
    std::vector<geld_game2*> pieces() {
        std::vector<geld_game2*> v;
        h.runtime().each<geld_game2>([&](geld_game2& p) { v.push_back(&p); });
        return v;
    }
    // The amounts the buttons show, in button order.
    std::vector<cents> options() {
        std::vector<cents> v;
        h.runtime().each<antwoord_game2>([&](antwoord_game2& b) {
            const std::optional<cents> a = test::amount_at(h, b.x, b.y);
            EXPECT_TRUE(a) << "no amount drawn on a button";
            if (a) v.push_back(*a);
        });
        return v;
    }
    // Poses `a` and returns the four options of frame 20, in button order.
    std::vector<cents> options_for(cents a) {
        pose(a);
        h.frames(20);
        return options();
    }
};

// The money the last frame shows on the table: each piece's value, in drawing order.
std::vector<cents> money_seen(const harness& h) {
    std::vector<cents> v;
    for (const test::sprite_seen& s : h.sprites())
        for (const money_kind& k : money_kinds())
            if (plat::sprite_info(k.img).name == s.name) v.push_back(k.value);
    return v;
}
cents total(const std::vector<cents>& v) {
    cents s = 0;
    for (cents p : v) s += p;
    return s;
}

// The fewest pieces for every amount up to 19000 euros, found without the largest-first rule.
const std::vector<int>& fewest_pieces() {
    static const std::vector<int> best = [] {
        const std::size_t n = 1900000;
        std::vector<int> b(n + 1, 1 << 30);
        b[0] = 0;
        for (std::size_t a = 1; a <= n; ++a)
            for (const money_kind& k : money_kinds()) {
                auto v = static_cast<std::size_t>(k.value);
                if (v <= a && b[a - v] + 1 < b[a]) b[a] = b[a - v] + 1;
            }
        return b;
    }();
    return best;
}

TEST_F(game2, TheQuestionInEachLanguage) {
    struct q { double taal; const char* text; };
    const q cases[] = {
        {0, "Hoeveel geld ligt er?"},
        {1, "How much money is shown?"},
        {2, "Quelle somme d'argent vois-tu ?"},
    };
    for (auto& k : cases) {
        h.g().taal = k.taal;
        h.frames(1);
        bool seen = false;
        for (auto& t : h.texts()) {
            if (t.text != k.text) continue;
            seen = true;
            EXPECT_EQ(t.font, "fnt_vraag_goed");
            EXPECT_EQ(t.x, cx(0));
            EXPECT_EQ(t.y, cy(game2_layout::question_dy));
            EXPECT_EQ(t.ha, plat::halign::center);
            EXPECT_EQ(t.va, plat::valign::middle);
        }
        EXPECT_TRUE(seen) << k.text;
    }
    EXPECT_TRUE(h.shows_text("0/5"));
    h.g().taal = 4;
    h.frames(1);
    EXPECT_EQ(h.texts().size(), 1u);  // only the progress text
}

TEST_F(game2, PiecesComeOneAFrameInRowsOfNineAtTheirPlaces) {
    pose(19000 * euro);  // 38 notes of 500 euro
    for (int f = 1; f <= 38; ++f) {
        h.frames(1);
        ASSERT_EQ(money_seen(h).size(), static_cast<std::size_t>(f));
    }
    h.frames(30);
    const std::vector<cents> seen = money_seen(h);
    ASSERT_EQ(seen, std::vector<cents>(38, 500 * euro)) << "laying out ended with the last piece";
    const std::vector<test::sprite_seen> v = h.sprites(plat::sprite_info(kind(15).img).name);
    ASSERT_EQ(v.size(), 38u);
    using namespace game2_layout;
    for (std::size_t n = 0; n < v.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(v[n].x, cx(money_dx + money_step * static_cast<double>(n % per_row)));
        EXPECT_EQ(v[n].y, cy(money_dy + row_step * static_cast<double>(n / per_row)));
    }
    // The ninth ends the first row as far right of the centre as the first starts left of
    // it; the tenth starts the second row under the first.
    EXPECT_EQ(v[8].x, cx(-money_dx));
    EXPECT_EQ(v[8].y, v[0].y);
    EXPECT_EQ(v[9].x, v[0].x);
    EXPECT_EQ(v[9].y, v[0].y + row_step);
}

TEST_F(game2, PiecesLaidAfterTheButtonsDoNotCoverThem) {
    pose(1899990);  // 48 pieces: the sixth row reaches the buttons' row
    h.frames(60);
    ASSERT_EQ(h.count<geld_game2>(), 48);
    std::set<std::string> money;
    for (const money_kind& k : money_kinds()) money.insert(plat::sprite_info(k.img).name);
    auto s = h.sprites();
    std::size_t last_piece = 0, first_button = s.size();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].name == "spr_button_128_gr") first_button = std::min(first_button, i);
        if (money.count(s[i].name)) last_piece = i;
    }
    EXPECT_LT(last_piece, first_button);  // drawn first, so under the buttons
}

TEST_F(game2, EachPieceIsMadeAtItsPlaceAndDrawnAtTheTableScale) {
    pose(730);
    h.frames(1);
    // Drawn in the frame it is made, where it stays.
    auto first = h.sprites("spr_5euro");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].x, game2_control::place_x(0));
    EXPECT_EQ(first[0].y, game2_control::place_y(0));
    h.frames(40);
    struct seen { const char* name; int column; double scale; };
    const seen want[] = {
        {"spr_5euro", 0, 0.8}, {"spr_2euro", 1, 0.9}, {"spr_20cent", 2, 0.9}, {"spr_10cent", 3, 0.9},
    };
    for (auto& w : want) {
        auto s = h.sprites(w.name);
        ASSERT_EQ(s.size(), 1u) << w.name;
        EXPECT_EQ(s[0].x, game2_control::place_x(w.column));
        EXPECT_EQ(s[0].y, game2_control::place_y(0));
        EXPECT_EQ(s[0].xscale, w.scale);
        EXPECT_EQ(s[0].yscale, w.scale);
        EXPECT_EQ(s[0].frame, 0);
    }
    for (geld_game2* p : pieces()) EXPECT_EQ(p->speed, 0);
}

TEST_F(game2, ButtonsComeAtFrameTwentyAlsoWhileLayingOutGoesOn) {
    struct k { cents amount; int pieces_at_20; };
    const k cases[] = {{19000 * euro, 20}, {100, 1}, {0, 0}};
    for (auto& kc : cases) {
        SCOPED_TRACE(kc.amount);
        pose(kc.amount);
        h.frames(19);
        EXPECT_EQ(h.count<antwoord_game2>(), 0);
        h.frames(1);
        ASSERT_EQ(h.count<antwoord_game2>(), 4);
        EXPECT_EQ(h.count<geld_game2>(), kc.pieces_at_20);
        const answer_row& row = game2_layout::answers;
        std::vector<double> xs;
        h.runtime().each<antwoord_game2>([&](antwoord_game2& b) {
            xs.push_back(b.x);
            EXPECT_EQ(b.y, cy(row.dy));
            EXPECT_EQ(b.depth, layer::controls);
        });
        EXPECT_EQ(xs, (std::vector<double>{cx(row.dx(0)), cx(row.dx(1)), cx(row.dx(2)), cx(row.dx(3))}));
        h.frames(40);
        EXPECT_EQ(h.count<antwoord_game2>(), 4);  // made once
    }
    EXPECT_EQ(h.count<geld_game2>(), 0);  // an amount of 0 shows an empty table
}

TEST(Game2Pieces, EveryAmountIsShownWithTheFewestPiecesLargestFirst) {
    harness h(test::game_options(0, 5));
    test::enter_game(h, rm_spel2);
    struct lim { double tot, with_cents; };
    const lim limits[] = {{3, 1}, {100, 1}, {2500, 1}, {19000, 1}, {250, 0}};
    for (auto& l : limits) {
        h.g().tot34 = l.tot;
        h.g().centen34 = l.with_cents;
        for (int i = 0; i < 25; ++i) {
            h.key('R');
            h.frames(60);
            const game2_control& c = *h.first<game2_control>();
            SCOPED_TRACE(c.right_answer());
            const std::vector<cents> seen = money_seen(h);
            for (std::size_t i = 0; i < seen.size(); ++i) {
                if (i > 0) {
                    EXPECT_LE(seen[i], seen[i - 1]);  // largest first
                }
                EXPECT_GE(seen[i], 10);  // whole tenths: no 1, 2 or 5 cent
            }
            // The answer is what lies on the table, in as few pieces as it takes.
            EXPECT_EQ(total(seen), c.right_answer());
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(fewest_pieces()[static_cast<std::size_t>(total(seen))]));
        }
    }
}

// The four options for an amount, seen over many exercises of a fixed seed.
struct option_case {
    cents a;
    std::set<cents> below, above;  // where a - m and a + k may lie
    cents whole_lo, whole_hi;      // the whole-euro decoy
};

TEST_F(game2, OptionsFollowTheRuleForEachAmount) {
    const option_case cases[] = {
        {300, {}, {700}, 100, 100},  // 3: 3, 7, one of 4 to 6, and 1
        {400, {100, 200, 300}, {500, 600, 700}, 100, 200},
        {730, {430, 530, 630}, {830, 930, 1030}, 100, 500},
        {780, {480, 580, 680}, {880, 980, 1080}, 100, 500},  // 1 to 5,80: 6 is above the bound
        {350, {}, {750}, 100, 100},
        {410, {110, 210, 310}, {510, 610, 710}, 100, 200},
        {10000, {9700, 9800, 9900}, {10100, 10200, 10300}, 100, 9800},
        {1900000, {1899700, 1899800, 1899900}, {1900100, 1900200, 1900300}, 100, 1899800},
        {1899990, {1899690, 1899790, 1899890}, {1900090, 1900190, 1900290}, 100, 1899700},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.a);
        const bool small = k.a < 400;
        std::set<cents> m_seen, second_seen;
        std::set<int> right_place;
        for (int run = 0; run < 60; ++run) {
            std::vector<cents> v = options_for(k.a);
            ASSERT_EQ(v.size(), 4u);
            ASSERT_EQ(std::count(v.begin(), v.end(), k.a), 1);
            right_place.insert(static_cast<int>(std::find(v.begin(), v.end(), k.a) - v.begin()));
            std::vector<cents> d;
            for (cents o : v) if (o != k.a) d.push_back(o);
            std::sort(d.begin(), d.end());
            // Above the answer: a + k (and a + 4 below 4 euros).
            cents up = small ? d[1] : d[2];
            EXPECT_TRUE(up > k.a && up <= k.a + 300) << up;
            second_seen.insert(up);
            if (small) {
                EXPECT_EQ(d[2], k.a + 400);
                EXPECT_EQ(d[0], 100);
                continue;
            }
            // Below it: a - m and the whole-euro decoy, in either order (they may be equal).
            auto fits = [&](cents m_dec, cents w) {
                return k.below.count(m_dec) && w % euro == 0 && w >= k.whole_lo && w <= k.whole_hi;
            };
            const bool ok = fits(d[0], d[1]) || fits(d[1], d[0]);
            EXPECT_TRUE(ok) << d[0] << " " << d[1];
            // m itself, where only one of the two can be a - m.
            const bool in0 = k.below.count(d[0]) > 0, in1 = k.below.count(d[1]) > 0;
            if (in0 != in1) m_seen.insert(in0 ? d[0] : d[1]);
        }
        EXPECT_EQ(right_place.size(), 4u);  // shuffled over all four places
        std::set<cents> want_up;
        for (cents s = 1; s <= 3; ++s) want_up.insert(k.a + s * euro);
        EXPECT_EQ(second_seen, want_up);
        if (k.a != 400) {
            EXPECT_EQ(m_seen, k.below);  // at 4 euros every decoy may be a - m
        }
    }
}

TEST_F(game2, BelowThreeEurosTheFourthOptionIsAWholeEuroNoOtherButtonShows) {
    for (cents a : {0, 10, 70, 100, 200, 250, 290}) {
        SCOPED_TRACE(a);
        std::set<cents> fourth_seen;
        for (int run = 0; run < 40; ++run) {
            std::vector<cents> v = options_for(a);
            ASSERT_EQ(v.size(), 4u);
            EXPECT_EQ(std::count(v.begin(), v.end(), a), 1);
            EXPECT_EQ(std::set<cents>(v.begin(), v.end()).size(), 4u);  // four different buttons
            EXPECT_EQ(std::count(v.begin(), v.end(), a + 400), 1);
            std::vector<cents> rest;
            for (cents o : v) if (o != a && o != a + 400) rest.push_back(o);
            ASSERT_EQ(rest.size(), 2u);
            // One is a + k; the other is a whole euro from 1 to 5 that is no a + k.
            bool found = false;
            for (std::size_t i = 0; i < 2; ++i) {
                cents plus = rest[i], whole = rest[1 - i];
                if (plus > a && plus <= a + 300 && (plus - a) % euro == 0 && whole % euro == 0 && whole >= 100 &&
                    whole <= 500 && whole != plus) {
                    found = true;
                    fourth_seen.insert(whole);
                }
            }
            EXPECT_TRUE(found) << rest[0] << " " << rest[1];
        }
        EXPECT_GE(fourth_seen.size(), 2u);  // drawn, not fixed
    }
}

TEST(Game2Options, ExactlyOneButtonShowsTheAnswerInEveryExercise) {
    struct lim { double tot, with_cents; };
    const lim limits[] = {
        {2.5, 1}, {3, 0}, {4, 1}, {7.3, 1}, {100, 0}, {19000, 1}, {0, 1}, {-5, 0},
        {std::nan(""), 1}, {HUGE_VAL, 1}, {1e300, 0},
    };
    for (std::uint64_t seed : {1u, 7u, 20260u}) {
        harness::options o = test::game_options(0, 5);
        o.seed = seed;
        harness h(o);
        test::enter_game(h, rm_spel2);
        for (auto& l : limits) {
            SCOPED_TRACE(l.tot);
            h.g().tot34 = l.tot;
            h.g().centen34 = l.with_cents;
            for (int i = 0; i < 30; ++i) {
                h.key('R');
                h.frames(20);
                const cents a = h.first<game2_control>()->right_answer();
                ASSERT_GE(a, 0);
                ASSERT_LE(a, 19000 * euro);
                int right = 0;
                h.runtime().each<antwoord_game2>([&](antwoord_game2& b) {
                    if (b.antwoord == a) ++right;
                    else EXPECT_GT(b.antwoord, 0) << a;
                });
                EXPECT_EQ(h.count<antwoord_game2>(), 4);
                EXPECT_EQ(right, 1) << a;
                // And the child sees it on exactly one button.
                int shown = 0;
                for (auto& t : h.texts()) shown += t.text == money_text(a);
                EXPECT_EQ(shown, 1) << a;
            }
        }
    }
}

TEST_F(game2, KeyRPosesANewExerciseAndCountsNothing) {
    pose(19000 * euro);
    h.frames(25);
    const game2_control* old = &c();
    h.key('R');
    EXPECT_NE(h.first<game2_control>(), old);
    EXPECT_EQ(h.count<geld_game2>(), 0);
    EXPECT_EQ(h.count<antwoord_game2>(), 0);
    // Nothing of the old exercise is seen: no money, no buttons.
    for (const money_kind& k : money_kinds()) EXPECT_TRUE(h.sprites(plat::sprite_info(k.img).name).empty());
    EXPECT_TRUE(h.sprites("spr_button_128_gr").empty());
    EXPECT_EQ(h.g().gedaan, 0);
    EXPECT_EQ(h.g().fout, 0);
}

TEST(Game2Levels, EachLevelUsesItsOwnLimitAndCentsSwitch) {
    harness h(test::game_options(0, 5));
    test::enter_game(h, rm_spel2, 56);
    h.g().tot56 = 3;
    h.g().centen56 = 0;
    h.g().tot78 = 0.5;
    h.g().centen78 = 1;
    // The amounts as the child sees them, once laid out.
    std::set<cents> seen;
    for (int i = 0; i < 40; ++i) {
        h.key('R');
        h.frames(10);
        seen.insert(total(money_seen(h)));
    }
    EXPECT_EQ(seen, (std::set<cents>{100, 200, 300}));
    h.g().niveau = 78;
    for (int i = 0; i < 30; ++i) {
        h.key('R');
        h.frames(10);
        const cents a = total(money_seen(h));
        EXPECT_TRUE(a >= 0 && a <= 50 && a % 10 == 0) << a;
    }
}

}  // namespace
