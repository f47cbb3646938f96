// SPDX-License-Identifier: GPL-3.0-or-later
// Game 6: the receipt. Driven through the harness: the receipt and what is written on it, the
// prices each level draws, and the answer buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/layers.h"
#include "games/game6/bonnetje.h"
#include "games/game6/game6_control.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

struct game6 : test::multiple_choice_test<game6_control, antwoord_game6, rm_spel6> {
    std::uint64_t clock = 1000;
    void SetUp() override {
        // Game 6 seeds the generator from the clock at every exercise; a clock that moves on
        // gives each exercise its own draw.
        h.runtime().set_clock_seed([this] { return clock++; });
        test::enter_game(h, rm_spel6);
    }
    // A column of the receipt as the last frame drew it, top to bottom; empty when not drawn.
    std::vector<std::string> column(double dx) {
        const bonnetje* b = h.first<bonnetje>();
        if (!b) return {};
        for (auto& t : h.texts()) {
            if (t.x != b->x + dx || t.y != b->y) continue;
            std::vector<std::string> v;
            std::size_t from = 0;
            for (std::size_t nl; (nl = t.text.find('\n', from)) != std::string::npos; from = nl + 1)
                v.push_back(t.text.substr(from, nl - from));
            v.push_back(t.text.substr(from));
            return v;
        }
        return {};
    }
    std::vector<std::string> names() { return column(game6_layout::names_dx); }
    // The prices on the receipt, read back from their money texts ("€12,30", "€7").
    std::vector<cents> prices() {
        std::vector<cents> v;
        for (const std::string& s : column(game6_layout::prices_dx)) v.push_back(test::cents_shown(s));
        return v;
    }
    static cents total(const std::vector<cents>& v) {
        cents s = 0;
        for (cents p : v) s += p;
        return s;
    }
};

std::vector<cents> sorted(std::vector<cents> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(game6, TheBuilderMakesTheControllerAndThenTheReceipt) {
    std::vector<plat::object*> order;
    for (plat::object* o : h.runtime().live_objects())
        if (o == h.first<game6_control>() || o == h.first<bonnetje>()) order.push_back(o);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], h.first<game6_control>());
    const game6_control& k = c();
    EXPECT_EQ(k.x, cx(0));
    EXPECT_EQ(k.y, cy(0));
    EXPECT_EQ(k.depth, layer::game_control);
    const bonnetje& b = *h.first<bonnetje>();
    EXPECT_EQ(b.x, cx(game6_layout::receipt.dx));
    EXPECT_EQ(b.y, cy(game6_layout::receipt.dy));
    EXPECT_EQ(b.depth, layer::controls);
}

TEST_F(game6, TheReceiptShowsTheQuestionNamesAndPricesInEachLanguage) {
    struct q { double taal; const char* question; };
    const q cases[] = {
        {0, "Wat kosten deze producten?"},
        {1, "What is the total cost of \nthese products?"},
        {2, "Quel est le coût total de ces articles?"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.taal);
        h.g().taal = k.taal;
        for (int run = 0; run < 30; ++run) {
            h.key('R');
            const std::vector<std::string> naam = names();
            const std::vector<cents> prijs = prices();
            ASSERT_EQ(naam.size(), 3u);
            ASSERT_EQ(prijs.size(), 3u);
            // The receipt's own frame, its names from this language's lists.
            auto r = h.sprites("spr_bonnetje");
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].frame, static_cast<int>(k.taal));
            EXPECT_EQ(r[0].x, cx(game6_layout::receipt.dx));
            EXPECT_EQ(r[0].y, cy(game6_layout::receipt.dy));
            for (int l = 1; l <= 3; ++l) {
                const auto& list = game6_control::names(l, static_cast<int>(k.taal));
                const std::string& n = naam[static_cast<std::size_t>(l - 1)];
                EXPECT_NE(std::find(list.begin(), list.end(), n), list.end()) << n;
            }
            // Shown at once, in the frame the exercise is made.
            int seen = 0;
            for (auto& t : h.texts()) {
                if (t.text == k.question) {
                    ++seen;
                    EXPECT_EQ(t.font, "fnt_vraag_goed");
                    EXPECT_EQ(t.x, cx(0));
                    EXPECT_EQ(t.y, cy(game6_layout::question_dy));
                    EXPECT_EQ(t.ha, plat::halign::center);
                    EXPECT_EQ(t.va, plat::valign::middle);
                } else if (t.text == naam[0] + "\n" + naam[1] + "\n" + naam[2]) {
                    ++seen;
                    EXPECT_EQ(t.font, "fnt_button3");
                    // On the receipt as it is drawn: the names' column, then the prices'.
                    EXPECT_EQ(t.x, r[0].x + game6_layout::names_dx);
                    EXPECT_EQ(t.y, r[0].y);
                    EXPECT_EQ(t.ha, plat::halign::left);
                    EXPECT_EQ(t.va, plat::valign::middle);
                } else if (t.text == money_text(prijs[0]) + "\n" + money_text(prijs[1]) + "\n" + money_text(prijs[2])) {
                    ++seen;
                    EXPECT_EQ(t.font, "fnt_button3");
                    EXPECT_EQ(t.x, r[0].x + game6_layout::prices_dx);
                    EXPECT_EQ(t.y, r[0].y);
                    EXPECT_EQ(t.ha, plat::halign::left);
                    EXPECT_EQ(t.va, plat::valign::middle);
                }
            }
            EXPECT_EQ(seen, 3);
        }
    }
}

TEST_F(game6, EveryNameOfEachListComesUp) {
    for (int taal = 0; taal < 3; ++taal) {
        h.g().taal = taal;
        std::set<std::string> seen[3];
        for (int run = 0; run < 300; ++run) {
            h.key('R');
            const std::vector<std::string> n = names();
            ASSERT_EQ(n.size(), 3u);
            for (std::size_t l = 0; l < 3; ++l) seen[l].insert(n[l]);
        }
        for (int l = 1; l <= 3; ++l) {
            const auto& list = game6_control::names(l, taal);
            EXPECT_EQ(seen[l - 1], std::set<std::string>(list.begin(), list.end())) << taal << " " << l;
        }
    }
    // Entries that look alike stay apart, exactly as the receipt shows them.
    const auto& en3 = game6_control::names(3, 1);
    EXPECT_EQ(std::string(en3[1]), "Dumbell ");
    EXPECT_EQ(std::string(en3[2]), "Dumbell");
    EXPECT_EQ(std::count(game6_control::names(1, 2).begin(), game6_control::names(1, 2).end(), std::string("Pantalon")), 2);
}

TEST_F(game6, PricesStayWithinTheLevelsOwnCap) {
    struct k { double niveau, flag; cents cap; };
    const k cases[] = {
        {34, 0, 500}, {34, 1, 500}, {56, 0, 1500}, {56, 1, 1500}, {78, 0, 5000}, {78, 1, 5000},
        // An edited settings file: only 1 means cents, as in the other games that draw amounts.
        {34, 2, 500}, {78, std::nan(""), 5000},
    };
    for (auto& kc : cases) {
        SCOPED_TRACE(std::to_string(kc.niveau) + " " + std::to_string(kc.flag));
        h.g().niveau = kc.niveau;
        h.g().centen34 = h.g().centen56 = h.g().centen78 = kc.flag;
        h.g().tot34 = h.g().tot56 = h.g().tot78 = 2;  // the settings' largest amounts do not count
        const bool with = kc.flag == 1;
        std::set<cents> seen;
        cents low = 1 << 30, high = 0;
        bool tenths_off_euro = false;
        for (int run = 0; run < 1500; ++run) {
            h.key('R');
            const std::vector<cents> shown = prices();
            ASSERT_EQ(shown.size(), 3u);
            EXPECT_EQ(c().right_answer(), total(shown));  // the right answer is what the receipt adds up to
            for (cents p : shown) {
                ASSERT_GE(p, with ? 10 : euro);  // a price of 0 became one euro
                ASSERT_LE(p, kc.cap);
                ASSERT_EQ(p % (with ? 10 : euro), 0) << p;
                tenths_off_euro |= p % euro != 0;
                low = std::min(low, p);
                high = std::max(high, p);
                seen.insert(p);
            }
        }
        EXPECT_EQ(high, kc.cap);  // the cap itself comes up
        EXPECT_EQ(low, with ? 10 : euro);
        EXPECT_EQ(tenths_off_euro, with);
        if (!with) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(kc.cap / euro));
        }
    }
}

TEST_F(game6, ThePriceCapsAreSetAgainAtEveryExercise) {
    h.g().prijs34 = 1000;
    h.g().prijs56 = -3;
    h.g().prijs78 = std::nan("");
    h.key('R');
    EXPECT_EQ(h.g().prijs34, 5);
    EXPECT_EQ(h.g().prijs56, 15);
    EXPECT_EQ(h.g().prijs78, 50);
}

TEST_F(game6, EachExerciseSeedsTheGeneratorFromTheClock) {
    h.runtime().set_clock_seed([] { return std::uint64_t{77}; });
    h.key('R');
    const std::vector<cents> first = prices();
    const std::vector<std::string> n = names();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(n.size(), 3u);
    for (int run = 0; run < 5; ++run) {
        h.key('R');
        EXPECT_EQ(prices(), first);
        EXPECT_EQ(names(), n);
    }
}

TEST_F(game6, FourButtonsAtFrameTwentyOneOfThemRight) {
    std::set<std::size_t> right_place;
    for (int run = 0; run < 40; ++run) {
        h.key('R');
        h.frames(19);
        ASSERT_EQ(h.count<antwoord_game6>(), 0);
        h.frames(1);
        auto v = buttons();
        ASSERT_EQ(v.size(), 4u);
        const cents s = total(prices());
        std::vector<cents> amounts;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(v[i]->x, cx(game6_layout::answers.dx(static_cast<int>(i))));
            EXPECT_EQ(v[i]->y, cy(game6_layout::answers.dy));
            EXPECT_EQ(v[i]->depth, layer::controls);
            EXPECT_EQ(v[i]->idd, static_cast<int>(i));
            amounts.push_back(v[i]->antwoord);
            if (v[i]->antwoord == s) right_place.insert(i);
        }
        EXPECT_EQ(sorted(amounts), (std::vector<cents>{s - euro, s, s + euro, s + 2 * euro}));
        int in_font = 0;
        for (auto& t : h.texts()) in_font += t.font == "fnt_button";
        EXPECT_EQ(in_font, 5);  // the four amounts and the progress text
    }
    EXPECT_EQ(right_place.size(), 4u);
}

// Three small prices with cents can total less than one euro: the decoy one euro below is
// then negative, shown as money like any other amount, and answered as a wrong one.
TEST_F(game6, BelowOneEuroTheDecoyBelowIsNegativeAndShownAsMoney) {
    h.g().centen34 = 1;
    // Such a receipt is rare in the game's own draw (three prices of 10 to 30 cent).
    const std::array<cents, 3> receipts[] = {{10, 20, 30}, {30, 30, 30}, {10, 10, 10}};
    for (const auto& r : receipts) {
        h.key('R');
        h.pose(game6_exercise{r, {0, 0, 0}});
        const cents s = r[0] + r[1] + r[2];
        SCOPED_TRACE(s);
        h.frames(20);
        EXPECT_EQ(total(prices()), s);
        std::vector<cents> amounts;
        antwoord_game6* negative = nullptr;
        for (auto* b : buttons()) {
            const std::optional<cents> a = test::amount_at(h, b->x, b->y);
            ASSERT_TRUE(a);
            amounts.push_back(*a);
            if (*a < 0) negative = b;
        }
        EXPECT_EQ(sorted(amounts), (std::vector<cents>{s - euro, s, s + euro, s + 2 * euro}));
        ASSERT_NE(negative, nullptr);
        EXPECT_TRUE(h.shows_text(money_text(s - euro)));
        const int fout = static_cast<int>(h.g().fout);
        h.click(negative->x, negative->y);
        EXPECT_EQ(h.g().fout, fout + 1);
        EXPECT_EQ(h.count<antwoord_game6>(), 3);
    }
    EXPECT_EQ(money_text(-30), "\xE2\x82\xAC-0,30");
    EXPECT_EQ(game6_control::options(30), (std::vector<cents>{30, -70, 130, 230}));
    EXPECT_EQ(game6_control::options(euro), (std::vector<cents>{euro, 0, 2 * euro, 3 * euro}));
}

// The receipt's "?" stays through wrong answers and becomes the right total, written in the
// prices' column over the total box, as soon as the right one is chosen, in every language.
TEST_F(game6, TheQuestionMarkBecomesTheTotalWhenTheRightOneIsChosen) {
    for (int taal = 0; taal < 3; ++taal) {
        SCOPED_TRACE(taal);
        h.g().taal = taal;
        next();
        h.frames(20);
        const cents s = game6::total(prices());  // what the receipt adds up to
        const std::string total = money_text(s);
        auto receipt_frame = [this] { return h.sprites("spr_bonnetje").at(0).frame; };
        auto total_shown = [this, &total] {
            int n = 0;
            for (auto& t : h.texts()) n += t.text == total && t.x == cx(game6_layout::receipt.dx + game6_layout::prices_dx);
            return n;
        };
        EXPECT_EQ(receipt_frame(), taal);
        for (antwoord_game6* b : buttons())
            if (test::amount_at(h, b->x, b->y) != s) {
                h.click(b->x, b->y);
                break;
            }
        EXPECT_EQ(receipt_frame(), taal);
        EXPECT_EQ(total_shown(), 0);
        for (antwoord_game6* b : buttons())
            if (test::amount_at(h, b->x, b->y) == s) h.click(b->x, b->y);
        EXPECT_EQ(receipt_frame(), taal + language_count);
        EXPECT_EQ(total_shown(), 1);
        // The free box has no "?" of its own; the one with "?" has.
        const plat::sprite_def& d = plat::sprite_info(plat::find_sprite("spr_bonnetje"));
        auto has_mark = [&d](int f) {
            for (const auto& b : d.texts[static_cast<std::size_t>(f)]) if (b.text == "?") return true;
            return false;
        };
        EXPECT_TRUE(has_mark(taal));
        EXPECT_FALSE(has_mark(taal + language_count));
        h.frames(40);  // the next exercise asks again
        EXPECT_EQ(receipt_frame(), taal);
        EXPECT_EQ(total_shown(), 0);
    }
}

TEST_F(game6, WithoutAKnownLanguageTheReceiptIsNotShown) {
    h.g().taal = 3;
    h.key('R');
    h.frames(20);
    EXPECT_TRUE(h.sprites("spr_bonnetje").empty());
    EXPECT_TRUE(names().empty());
    for (auto& t : h.texts()) EXPECT_EQ(t.font, "fnt_button") << t.text;  // progress and amounts only
    EXPECT_EQ(h.count<antwoord_game6>(), 4);
}

}  // namespace
