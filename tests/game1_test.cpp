// SPDX-License-Identifier: GPL-3.0-or-later
// Game 1: lay down an amount. Driven through taps on the denomination buttons and pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "exercises/exercises.h"
#include "games/game1/but_game1.h"
#include "games/game1/coin.h"
#include "games/game1/control.h"
#include "core/money_kinds.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// The amount the question on the screen asks for, as the child reads it.
cents asked(const harness& h) {
    const test::text_seen* q = h.text_containing("\xE2\x82\xAC");
    if (!q) {
        ADD_FAILURE() << "no question with an amount";
        return -1;
    }
    const std::vector<cents> v = test::amounts_in(q->text);
    EXPECT_EQ(v.size(), 1u) << q->text;
    return v.empty() ? -1 : v[0];
}

struct game1 : ::testing::Test {
    harness h{test::game_options(0, 5)};
    void SetUp() override {
        test::enter_game(h, rm_spel1);
        h.frames(1);  // the buttons come one frame after the controller
    }
    control& c() { return *h.first<control>(); }
    void ask(cents amount) { h.pose(game1_exercise{amount}); }
    void tap_button(int k) { test::tap_denomination(h, k); }
    // A piece starts on its button: a second tap there before it has flown off would take
    // it back, so `lay` waits until it has cleared the button.
    void lay(int k) { tap_button(k); h.frames(14); }
    void lay_now(int k) { tap_button(k); }
    std::vector<coin*> pieces() { return h.all<coin>(); }
    void settle() { h.frames(150); }
    // The pieces on the table as the last frame drew them, in the order they were laid: a
    // piece on the table is drawn as its kind's table picture, never as the one on its button.
    struct seen_piece { int soort; double x, y; };
    std::vector<seen_piece> laid() const {
        std::vector<seen_piece> v;
        for (const plat::draw_cmd& d : h.display().last().cmds())
            for (const money_kind& k : money_kinds())
                if (d.kind == plat::draw_cmd::sprite && d.spr == k.table_img) v.push_back({k.soort, d.x, d.y});
        return v;
    }
    cents laid_amount() const {
        cents sum = 0;
        for (const seen_piece& p : laid()) sum += kind(p.soort).value;
        return sum;
    }
};

TEST_F(game1, FifteenButtonsAppearOneFrameAfterTheControllerAtTheirPlaces) {
    h.runtime().restart_screen();
    EXPECT_EQ(h.count<but_game1>(), 0);
    h.frames(1);
    EXPECT_EQ(h.count<but_game1>(), 15);
    h.runtime().each<but_game1>([&](but_game1& b) {
        EXPECT_EQ(b.x, cx(game1_layout::button(b.soort).dx));
        EXPECT_EQ(b.y, cy(game1_layout::button(b.soort).dy));
    });
    EXPECT_EQ(h.sprites("spr_button_128_gr").size(), 15u);
}

TEST_F(game1, TheQuestionNamesTheAmountInEachLanguage) {
    struct q { double taal; cents amount; const char* text; };
    const q cases[] = {
        {0, 730, "Leg \xE2\x82\xAC" "7,30 euro neer."},
        {1, 730, "Put down \xE2\x82\xAC" "7,30 euro."},
        {2, 730, "Compose \xE2\x82\xAC" "7,30 euros."},
        {0, 1200, "Leg \xE2\x82\xAC" "12 euro neer."},
        {1, 5, "Put down \xE2\x82\xAC" "0,05 euro."},
    };
    for (auto& k : cases) {
        h.g().taal = k.taal;
        ask(k.amount);
        h.frames(1);
        auto* t = h.text_containing("\xE2\x82\xAC");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, k.text);
        EXPECT_EQ(t->x, cx(0));
        EXPECT_EQ(t->y, cy(game1_layout::question_dy));
        EXPECT_EQ(t->font, "fnt_vraag_goed");
    }
    EXPECT_TRUE(h.shows_text("0/5"));
}

TEST_F(game1, APieceFliesAtEightPixelsAFrameAndSettlesExactlyOnItsSlot) {
    ask(500);
    lay(8);
    auto v = pieces();
    ASSERT_EQ(v.size(), 1u);
    coin& p = *v[0];
    EXPECT_EQ(p.idd, 1);
    // The first piece takes slot 1 of the first row.
    EXPECT_EQ(p.xx, control::slot_x(0, 1));
    EXPECT_EQ(p.yy, control::slot_y(0));
    double x0 = p.x, y0 = p.y;
    h.frames(1);
    EXPECT_NEAR(std::hypot(p.x - x0, p.y - y0), 8, 1e-9);
    settle();
    EXPECT_EQ(p.x, control::slot_x(0, 1));
    EXPECT_EQ(p.y, control::slot_y(0));
    EXPECT_EQ(laid_amount(), 200);
    auto drawn = h.sprites("spr_2euro");
    ASSERT_EQ(drawn.size(), 2u);  // on its button and on the table
    EXPECT_EQ(drawn[1].xscale, 0.9);
}

TEST_F(game1, TenTenCentPiecesMatchOneEuroAndTheSuccessComes120FramesLater) {
    ask(100);
    for (int i = 0; i < 9; ++i) lay(4);
    EXPECT_TRUE(h.sprites("spr_ster_goed").empty());
    lay_now(4);
    // Ten on the table beside the one on its button, and the match is seen at once.
    EXPECT_EQ(h.sprites("spr_10cent").size(), 11u);
    EXPECT_EQ(h.sprites("spr_ster_goed").size(), 1u);
    h.clear_sounds();
    h.frames(119);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    h.frames(1);
    EXPECT_EQ(h.count_trace("Gehaald"), 1);
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"snd_good"}));
    EXPECT_EQ(h.g().gedaan, 1);
    EXPECT_EQ(h.count<fade>(), 1);
    const control* old = &c();
    h.frames(21);
    EXPECT_NE(h.first<control>(), old);  // a new exercise
    EXPECT_EQ(h.count<coin>(), 0);
}

TEST_F(game1, APieceThatMakesTheAmountTooLargeGoesBackFiveFramesLaterAndCountsWrong) {
    ask(300);
    lay(7);   // 1 euro
    lay(8);   // 2 euro: 3 euro
    h.frames(10);
    lay_now(7);   // too much
    h.frames(4);
    EXPECT_EQ(h.count<coin>(), 3);
    h.frames(1);
    EXPECT_EQ(h.count<coin>(), 2);
    EXPECT_EQ(laid_amount(), 300);
    EXPECT_EQ(h.g().fout, 1);
    EXPECT_EQ(h.count_trace("Wrong"), 1);
    EXPECT_EQ(c().positie, 2);
    // The success that started at the match still comes, 120 frames after it.
    h.frames(89);
    EXPECT_EQ(h.count_trace("Gehaald"), 0);
    h.frames(1);
    EXPECT_EQ(h.count_trace("Gehaald"), 1);
}

TEST_F(game1, TwoPiecesWithinFiveFramesTheFirstGoesBackAndItsSlotIsReused) {
    ask(250);
    lay_now(8);   // 2 euro, slot 1
    lay_now(7);   // 1 euro, slot 2: 3 euro is too much
    h.frames(4);
    ASSERT_EQ(laid().size(), 1u);
    EXPECT_EQ(laid()[0].soort, 7);  // the first one's check ran first
    EXPECT_EQ(laid_amount(), 100);
    EXPECT_EQ(h.g().fout, 1);
    lay(6);
    EXPECT_EQ(pieces()[1]->xx, control::slot_x(0, 2));  // the second's slot
}

TEST_F(game1, TheNinthPieceStartsTheSecondRowAndTakingItBackReusesItsSlot) {
    ask(190000);
    for (int i = 0; i < 9; ++i) lay(1);
    auto v = pieces();
    EXPECT_EQ(v[8]->xx, control::slot_x(1, 0));
    EXPECT_EQ(v[8]->yy, control::slot_y(1));
    settle();
    h.click(control::slot_x(1, 0), control::slot_y(1));
    EXPECT_EQ(h.count<coin>(), 8);
    lay(2);
    EXPECT_EQ(pieces().back()->xx, control::slot_x(1, 0));
    EXPECT_EQ(pieces().back()->yy, control::slot_y(1));
}

TEST_F(game1, ATapTakesAPieceBackAndTheLastPieceFillsTheGap) {
    ask(10000);
    lay(7);
    lay(8);
    lay(6);
    settle();
    h.clear_traces();
    h.click(control::slot_x(0, 1), control::slot_y(0));  // the 1 euro in slot 1
    EXPECT_EQ(laid_amount(), 250);
    EXPECT_EQ(c().candel, 0);
    EXPECT_EQ(h.g().fout, 0);
    EXPECT_EQ(h.count_trace("Wrong"), 0);
    // While the gap is filled, taps on pieces do nothing.
    h.click(control::slot_x(0, 2), control::slot_y(0));
    EXPECT_EQ(h.count<coin>(), 2);
    settle();
    EXPECT_EQ(c().candel, 1);
    const auto seen = laid();
    const auto moved = std::find_if(seen.begin(), seen.end(), [](const seen_piece& p) { return p.soort == 6; });
    ASSERT_NE(moved, seen.end());
    EXPECT_EQ(moved->x, control::slot_x(0, 1));
    EXPECT_EQ(moved->y, control::slot_y(0));
    lay(5);
    EXPECT_EQ(pieces().back()->xx, control::slot_x(0, 3));
}

TEST_F(game1, NineLaidTwoTakenBackLeavesSlotsOneToSevenAndTheNextGoesToSlotEight) {
    ask(1000000);
    for (int i = 0; i < 9; ++i) lay(1);
    settle();
    h.click(control::slot_x(0, 3), control::slot_y(0));
    settle();
    h.click(control::slot_x(0, 5), control::slot_y(0));
    settle();
    std::vector<double> xs;
    for (coin* p : pieces()) {
        EXPECT_EQ(p->y, control::slot_y(0));
        xs.push_back(p->x);
    }
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(xs[static_cast<std::size_t>(i)], control::slot_x(0, i + 1));
    lay(2);
    EXPECT_EQ(pieces().back()->xx, control::slot_x(0, 8));
}

TEST_F(game1, ATapOnAPieceInFlightSendsTheGapFillerToWhereItWas) {
    ask(10000);
    lay(9);
    settle();
    lay_now(10);
    lay_now(11);
    h.frames(45);  // clear of every button, still flying
    coin* flying = pieces()[1];
    double fx = flying->x, fy = flying->y;
    ASSERT_GT(flying->speed, 0);
    h.queue_click(fx, fy);
    h.frames(1);
    ASSERT_EQ(h.count<coin>(), 2);
    coin* filler = pieces()[1];
    ASSERT_EQ(laid().size(), 2u);
    EXPECT_EQ(laid()[1].soort, 11);
    EXPECT_NEAR(filler->xx, c().xxkeep, 1e-9);
    EXPECT_NEAR(c().xxkeep, fx, 1e-9);
    EXPECT_NEAR(c().yykeep, fy, 1e-9);
}

TEST_F(game1, AnAmountOfZeroIsSolvedWithoutAnyPiece) {
    h.runtime().restart_screen();
    ask(0);
    h.frames(121);
    EXPECT_EQ(h.count_trace("Gehaald"), 1);
}

TEST_F(game1, TheEndPopupBlocksTheButtonsButNotTapsOnLaidPieces) {
    ask(10000);
    lay(8);
    settle();
    h.g().gedaan = h.g().opdrachten;
    h.frames(1);
    ASSERT_TRUE(h.first<popup_end>() != nullptr);
    lay(7);
    EXPECT_EQ(h.count<coin>(), 1);
    h.click(control::slot_x(0, 1), control::slot_y(0));
    EXPECT_EQ(h.count<coin>(), 0);
    EXPECT_EQ(c().neergelegd, 0);
}

TEST_F(game1, KeyRPosesANewExerciseAndCountsNothing) {
    lay(8);
    const control* old = &c();
    h.key('R');
    EXPECT_NE(h.first<control>(), old);
    EXPECT_EQ(h.count<coin>(), 0);
    EXPECT_EQ(h.g().gedaan, 0);
    EXPECT_EQ(h.g().fout, 0);
}

TEST(Game1Amounts, EveryLevelLimitGivesASolvableAmountAndNoneHangs) {
    struct lim { double tot; double with_cents; game::cents lo, hi; };
    const double inf = HUGE_VAL;
    const lim cases[] = {
        {100, 0, 100, 10000}, {100, 1, 0, 10000}, {7.5, 0, 100, 800}, {0, 0, 100, 100},
        {-20, 1, 0, 100}, {std::nan(""), 0, 100, 100}, {inf, 0, 100, 1900000},
        {-inf, 1, 0, 100}, {1e308, 1, 0, 1900000}, {19000, 1, 0, 1900000},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.tot);
        harness h(test::game_options(0, 5));
        test::enter_game(h, rm_spel1);
        h.g().tot34 = k.tot;
        h.g().centen34 = k.with_cents;
        for (int i = 0; i < 40; ++i) {
            h.key('R');
            const cents b = asked(h);
            EXPECT_GE(b, k.lo);
            EXPECT_LE(b, k.hi);
            EXPECT_EQ(b % (k.with_cents == 1 ? 10 : 100), 0);
        }
    }
}

TEST(Game1Amounts, EachLevelUsesItsOwnLimitAndCentsSwitch) {
    harness h(test::game_options(0, 5, "tot56=3\ncenten56=0\ntot78=0.5\ncenten78=1\n"));
    test::enter_game(h, rm_spel1, 56);
    h.g().tot56 = 3;
    h.g().centen56 = 0;
    h.g().tot78 = 0.5;
    h.g().centen78 = 1;
    for (int i = 0; i < 30; ++i) {
        h.key('R');
        const cents b = asked(h);
        EXPECT_TRUE(b == 100 || b == 200 || b == 300) << b;
    }
    h.g().niveau = 78;
    for (int i = 0; i < 30; ++i) {
        h.key('R');
        const cents b = asked(h);
        EXPECT_TRUE(b >= 0 && b <= 50 && b % 10 == 0) << b;
    }
}

// The back button stands above the table's top-left corner, where no slot lies; a piece
// sent there stops against it, unless it is moving into a gap.
TEST_F(game1, APieceStopsAgainstTheBackButtonUnlessItMovesIntoAGap) {
    ask(100000);
    const button_terug1& back = *h.first<button_terug1>();
    const plat::rectd b = back.bounds();
    for (int moving_into_gap = 0; moving_into_gap <= 1; ++moving_into_gap) {
        SCOPED_TRACE(moving_into_gap);
        lay(1);
        settle();
        coin& p = *pieces().back();
        const double sx = p.x, sy = p.y;
        // Straight through the button's centre to as far beyond it.
        const double tx = 2 * back.x - sx, ty = 2 * back.y - sy;
        p.xx = tx;
        p.yy = ty;
        p.moveback = moving_into_gap;
        if (moving_into_gap) c().candel = 0;
        p.move_towards(tx, ty, 8);
        h.frames(150);
        if (!moving_into_gap) {
            EXPECT_EQ(p.speed, 0);
            EXPECT_FALSE(p.bounds().intersects(b));
            // It stopped in the last step before it would have touched the button.
            plat::rectd next = p.bounds();
            next.left += (tx - sx) / std::hypot(tx - sx, ty - sy) * 8;
            next.top += (ty - sy) / std::hypot(tx - sx, ty - sy) * 8;
            EXPECT_TRUE(next.intersects(b));
            const double x = p.x, y = p.y;
            h.frames(10);
            EXPECT_EQ(p.x, x);
            EXPECT_EQ(p.y, y);
        } else {
            EXPECT_EQ(p.x, tx);  // passed over the button and came to rest beyond it
            EXPECT_EQ(p.y, ty);
            EXPECT_EQ(p.moveback, 0);
            EXPECT_EQ(c().candel, 1);
        }
        h.click(p.x, p.y);  // taken back: the next piece starts from an empty table
        h.frames(2);
        ASSERT_TRUE(pieces().empty());
    }
}

// A tap lands on a button twice in quick succession (a bouncing touch screen does this): each
// release lays a piece, and every piece flies to its own slot, never parking on a button.
// A piece laid on the table never changes how the coin on its button is drawn: the button
// draws the same before and after, and no piece shares its picture (the window smooths a
// picture one way for all its draws in a frame).
TEST_F(game1, TheButtonsCoinIsTheSameBeforeAndAfterAPieceIsLaid) {
    ask(9999999);  // never reached: nothing is taken back
    h.frames(1);
    for (const money_kind& k : money_kinds()) {
        SCOPED_TRACE(k.soort);
        auto on_button = [this, &k] {
            for (const plat::draw_cmd& d : h.display().last().cmds())
                if (d.kind == plat::draw_cmd::sprite && d.spr == k.img) return d;
            ADD_FAILURE() << "no coin on the button";
            return plat::draw_cmd{};
        };
        const plat::draw_cmd before = on_button();
        tap_button(k.soort);
        h.frames(60);
        EXPECT_TRUE(before == on_button());
        int laid = 0;
        for (const plat::draw_cmd& d : h.display().last().cmds()) {
            laid += d.kind == plat::draw_cmd::sprite && d.spr == k.table_img;
            if (d.kind == plat::draw_cmd::sprite && d.spr == k.img) {
                EXPECT_EQ(d.xscale, k.button_scale);
            }
        }
        EXPECT_EQ(laid, 1);
    }
}

struct game1_taps : game1 {
    void fresh() {
        h.key('R');
        h.frames(1);
        ask(100000000);
    }
    // Long enough for the furthest flight: from the 500 euro button to slot 1.
    void settle() { h.frames(250); }
    bool on_a_button(const coin& p) {
        bool on = false;
        h.runtime().each<but_game1>([&](but_game1& b) { on |= b.bounds().intersects(p.bounds()); });
        return on;
    }
    // The table holds n pieces of these kinds, in slots 1 to n, and nothing else.
    void expect_table(const std::vector<int>& kinds) {
        auto v = pieces();
        ASSERT_EQ(v.size(), kinds.size());
        for (const coin* p : v) {
            EXPECT_EQ(p->speed, 0);
            EXPECT_FALSE(on_a_button(*p));
        }
        // As drawn: every piece on a slot of its own, slots 1 to n, and the kinds laid.
        const std::vector<seen_piece> seen = laid();
        ASSERT_EQ(seen.size(), kinds.size());
        std::vector<int> slots, seen_kinds;
        for (const seen_piece& p : seen) {
            seen_kinds.push_back(p.soort);
            for (int n = 1; n <= static_cast<int>(seen.size()); ++n)
                if (p.x == control::slot_x(n / 9, n % 9) && p.y == control::slot_y(n / 9)) slots.push_back(n);
        }
        std::sort(slots.begin(), slots.end());
        std::vector<int> want_slots(seen.size());
        for (std::size_t i = 0; i < want_slots.size(); ++i) want_slots[i] = static_cast<int>(i) + 1;
        EXPECT_EQ(slots, want_slots);
        std::vector<int> want = kinds;
        std::sort(seen_kinds.begin(), seen_kinds.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(seen_kinds, want);
        EXPECT_EQ(c().neergelegd, laid_amount());  // what the game counts is what lies there
        EXPECT_EQ(c().positie + 9 * c().ypos, static_cast<int>(v.size()));
    }
};

TEST_F(game1_taps, TwoQuickTapsOnAButtonLayTwoPiecesAtEveryKind) {
    for (int k = 1; k <= 15; ++k) {
        for (int apart : {1, 2, 3, 5}) {
            SCOPED_TRACE("kind " + std::to_string(k) + ", frames apart " + std::to_string(apart));
            fresh();
            tap_button(k);
            h.frames(apart - 1);
            tap_button(k);
            settle();
            expect_table({k, k});
            // The button still lays pieces of its kind.
            lay(k);
            settle();
            expect_table({k, k, k});
        }
    }
}

TEST_F(game1_taps, TenTapsInARowLayTenPieces) {
    for (int k : {1, 7, 8, 9, 15}) {
        SCOPED_TRACE(k);
        fresh();
        for (int i = 0; i < 10; ++i) tap_button(k);
        settle();
        expect_table(std::vector<int>(10, k));
    }
}

// A piece from the lower row passes over the upper row's buttons on its way up; a tap on the
// button under it lays a piece and leaves the flying one alone.
TEST_F(game1_taps, ATapOnAButtonThatAPieceFliesOverLaysAPiece) {
    int tried = 0;
    for (int k = 8; k <= 15; ++k) {
        SCOPED_TRACE(k);
        fresh();
        tap_button(k);
        const but_game1* under = nullptr;
        double px = 0, py = 0;
        for (int f = 0; f < 60 && !under; ++f) {
            h.frames(1);
            const coin& p = *pieces().at(0);
            px = p.x;
            py = p.y;
            h.runtime().each<but_game1>([&](but_game1& b) {
                if (b.soort <= 7 && b.bounds().contains(px, py)) under = &b;
            });
        }
        if (!under) continue;  // this piece flies up between the buttons
        const int other = under->soort;
        h.click(px, py);  // on the piece and on the button under it
        settle();
        expect_table({k, other});
        ++tried;
    }
    EXPECT_GE(tried, 4);
}

}  // namespace
