// SPDX-License-Identifier: GPL-3.0-or-later
// Game 5: the shop's price list. Driven through the harness: what the question names, which
// board is shown, when and with which amounts the answer buttons come, and the answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/layers.h"
#include "games/game5/game5_control.h"
#include "games/game5/price_lists.h"
#include "games/shop.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

struct game5 : test::multiple_choice_test<game5_control, antwoord_game5, rm_spel5> {
    // A new exercise (key R) at this shop asking for these articles; its creation frame has run.
    void pose(int winkel, int item1, int item) {
        h.key('R');
        h.pose(game5_exercise{winkel, item1, item});
    }
    // What the child reads off the board the last frame drew: each card's names (one, or the
    // two a question can give it) and its price.
    struct card { std::vector<std::string> names; cents price; };
    std::vector<card> board_cards() {
        std::vector<card> cards;
        for (const test::sprite_seen& s : h.sprites()) {
            if (s.name.rfind("spr_lijst", 0) != 0) continue;
            for (int id = 0; id < plat::sprite_count(); ++id) {
                const plat::sprite_def& d = plat::sprite_info(id);
                if (d.name != s.name) continue;
                const auto& texts = d.texts.at(static_cast<std::size_t>(s.frame));
                card c;
                for (std::size_t i = 1; i < texts.size(); ++i) {  // after the heading
                    const std::string& t = texts[i].text;
                    if (t.rfind("\xE2\x82\xAC", 0) == 0) {
                        c.price = test::cents_shown(t);
                        cards.push_back(c);
                        c = card{};
                    } else if (const std::size_t slash = t.find(" / "); slash != std::string::npos) {
                        c.names = {t.substr(0, slash), t.substr(slash + 3)};
                    } else {
                        c.names.push_back(t);
                    }
                }
            }
        }
        return cards;
    }
    // The cards of the board that the question on the screen names, as (first pick, second
    // pick) by card number from 1, found as a child finds them; every pair that fits.
    std::set<std::pair<int, int>> cards_named() {
        std::set<std::pair<int, int>> named;
        const auto q = question();
        const int l = current_language();
        if (!q || l < 0) return named;
        const std::vector<card> cards = board_cards();
        for (std::size_t a = 0; a < cards.size(); ++a)
            for (std::size_t b = 0; b < cards.size(); ++b)
                for (const std::string& first : cards[a].names)
                    for (const std::string& second : cards[b].names)
                        if (text_in(l, text_id::game5_question, {second, first}) == q->text)
                            named.insert({static_cast<int>(a) + 1, static_cast<int>(b) + 1});
        return named;
    }
    // The total of the two articles the question names, as the board gives their prices.
    std::set<cents> totals_read_off() {
        std::set<cents> totals;
        const std::vector<card> cards = board_cards();
        for (auto [a, b] : cards_named())
            totals.insert(cards[static_cast<std::size_t>(a - 1)].price + cards[static_cast<std::size_t>(b - 1)].price);
        return totals;
    }
};

std::vector<cents> sorted(std::vector<cents> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(game5, TheQuestionNamesTheSecondPickFirstInEachLanguage) {
    // Level 34's snack bar, with cents: a milkshake (6) or a hamburger (2) picked first, an
    // ice cream (5) or a cheese roll (3) second; Dutch names a few articles by their pick.
    struct q { double taal; int item1, item; const char* font; const char* want; };
    const q cases[] = {
        {0, 6, 5, "fnt_vraag_goed", "Wat kosten een ijsje\nen een milkshake samen?"},
        {0, 2, 3, "fnt_vraag_goed", "Wat kosten een frikandel\nen een hamburger samen?"},
        {1, 6, 5, "fnt_vraag_goed1", "What is the total cost of a ice cream\nand a milkshake together?"},
        {2, 6, 5, "fnt_vraag_goed1", "Quel est le coût total pour une glace\net un milkshake?"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.want);
        h.g().taal = k.taal;
        pose(1, k.item1, k.item);
        h.frames(25);
        const std::string want = k.want;
        bool seen = false;
        for (auto& t : h.texts()) {
            if (t.text != want) continue;
            seen = true;
            EXPECT_EQ(t.font, k.font);
            EXPECT_EQ(t.x, cx(0));
            EXPECT_EQ(t.y, cy(game5_layout::question_dy));
            EXPECT_EQ(t.ha, plat::halign::center);
            EXPECT_EQ(t.va, plat::valign::middle);
        }
        EXPECT_TRUE(seen) << want;
    }
}

TEST_F(game5, UntilTheSecondPickIsLookedUpTheQuestionHasAnEmptyName) {
    const std::string empty_start = "Wat kosten een \nen een ", end = " samen?";
    for (int run = 0; run < 20; ++run) {
        h.key('R');
        // From the first frame on the question names the first pick, and only that one.
        ASSERT_TRUE(question());
        const std::string q = question()->text;
        ASSERT_EQ(q.rfind(empty_start, 0), 0u) << q;
        ASSERT_GT(q.size(), empty_start.size() + end.size());
        const std::string first = q.substr(empty_start.size(), q.size() - empty_start.size() - end.size());
        // The shop and the first pick as the board shows them; every other run the second
        // pick is posed equal to the first, as the game's own draw now and then comes out.
        int shop = 0, article = 0;
        for (const test::sprite_seen& s : h.sprites())
            if (s.name.rfind("spr_lijst", 0) == 0) shop = s.frame + 1;
        const std::vector<card> cards = board_cards();
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (std::find(cards[i].names.begin(), cards[i].names.end(), first) != cards[i].names.end())
                article = static_cast<int>(i) + 1;
        ASSERT_GT(shop, 0);
        ASSERT_GT(article, 0) << first;
        const bool equal = run % 2 == 0;
        h.pose(game5_exercise{shop, article, equal ? article : article % 7 + 1});
        for (int f = 1; f <= 4; ++f) {
            h.frames(1);
            ASSERT_TRUE(h.shows_text(empty_start + first + end)) << f;
        }
        h.frames(1);  // the product timer, five frames after creation
        EXPECT_EQ(h.shows_text(empty_start + first + end), equal);
        h.frames(20);
        EXPECT_EQ(cards_named().size(), 1u) << question()->text;
        ASSERT_TRUE(question());
        EXPECT_NE(question()->text.rfind(empty_start, 0), 0u) << question()->text;  // both named now
    }
}

// Equal article numbers are drawn again, one frame at a time, until they differ: at every
// level and in every language.
TEST_F(game5, EqualArticlesAreDrawnAgainUntilTheyDiffer) {
    for (double niveau : {34.0, 56.0, 78.0}) {
        for (double taal : {0.0, 1.0, 2.0}) {
            SCOPED_TRACE(std::to_string(niveau) + " " + std::to_string(taal));
            h.g().niveau = niveau;
            h.g().taal = taal;
            for (int run = 0; run < 6; ++run) {
                h.key('R');
                const int article = 1 + run;
                h.pose(game5_exercise{1 + run % 2, article, article});  // as if drawn equal
                h.clear_traces();
                const std::string same = std::to_string(article) + "|" + std::to_string(article);
                h.frames(4);
                EXPECT_EQ(h.count_trace(same), 0);
                h.frames(1);
                EXPECT_EQ(h.count_trace(same), 1);
                h.frames(20);
                ASSERT_EQ(h.count<antwoord_game5>(), 4);
                // The question names two different cards of the board, the first pick's as posed.
                const auto named = cards_named();
                ASSERT_EQ(named.size(), 1u) << question()->text;
                const auto [first, second] = *named.begin();
                EXPECT_EQ(first, article);
                EXPECT_NE(second, first);
                EXPECT_GE(second, 1);
                EXPECT_LE(second, 7);
                // The right answer is their total as the board gives it.
                EXPECT_EQ(totals_read_off(), std::set<cents>{c().right_answer()});
                // The last product timer traced the two different numbers.
                const std::string last = std::to_string(second) + "|" + std::to_string(first);
                // After it: in English and French the name check's two lines, then the four price lines.
                const auto t = h.traces();
                ASSERT_GE(t.size(), taal == 0 ? 5u : 7u);
                EXPECT_EQ(t[t.size() - 5 - (taal == 0 ? 0 : 2)], last);
            }
        }
    }
}

// Should the two numbers keep coming out equal past frame 20, the buttons wait for the second
// price rather than offer a total without it.
TEST_F(game5, TheButtonsWaitForTheSecondPick) {
    h.key('R');
    for (int f = 0; f < 30; ++f) {
        h.pose(game5_exercise{1, 4, 4});
        h.frames(1);
    }
    EXPECT_EQ(h.count<antwoord_game5>(), 0);
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->text.rfind("Wat kosten een \nen een ", 0), 0u) << "the second pick not named yet";
    for (int f = 0; f < 10 && h.count<antwoord_game5>() == 0; ++f) h.frames(1);
    ASSERT_EQ(h.count<antwoord_game5>(), 4);
    const auto named = cards_named();
    ASSERT_EQ(named.size(), 1u) << question()->text;
    EXPECT_NE(named.begin()->first, named.begin()->second);
    const std::set<cents> total = totals_read_off();
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(c().right_answer(), *total.begin());
    const answer_button* right = test::answer_shown(h, true);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(test::amount_at(h, right->x, right->y), *total.begin());
}

TEST_F(game5, ArticlesComeFromOneToSevenAndTheTwoAlwaysDiffer) {
    // As the child sees them: the cards of the board the question names, and the board.
    std::set<int> firsts, seconds, shops;
    for (int run = 0; run < 400; ++run) {
        h.key('R');
        h.frames(20);
        ASSERT_EQ(h.count<antwoord_game5>(), 4);
        const auto named = cards_named();
        ASSERT_EQ(named.size(), 1u) << question()->text;
        const auto [first, second] = *named.begin();
        firsts.insert(first);
        seconds.insert(second);
        ASSERT_NE(first, second);
        for (const test::sprite_seen& s : h.sprites())
            if (s.name.rfind("spr_lijst", 0) == 0) shops.insert(s.frame + 1);
    }
    const std::set<int> one_to_seven{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(firsts, one_to_seven);  // article 8 is never asked for
    EXPECT_EQ(seconds, one_to_seven);
    EXPECT_EQ(shops, (std::set<int>{1, 2}));
}

TEST_F(game5, FourButtonsAtFrameTwentyInARowRightOfTheList) {
    std::set<std::size_t> right_place;
    for (int run = 0; run < 40; ++run) {
        h.key('R');
        h.frames(19);
        ASSERT_EQ(h.count<antwoord_game5>(), 0);
        h.frames(1);
        auto v = buttons();
        ASSERT_EQ(v.size(), 4u);
        const std::set<cents> total = totals_read_off();
        ASSERT_EQ(total.size(), 1u) << question()->text;
        const cents a = *total.begin();
        EXPECT_EQ(c().right_answer(), a);
        std::vector<cents> amounts;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(v[i]->x, cx(game5_layout::answers.dx(static_cast<int>(i))));
            EXPECT_EQ(v[i]->y, cy(game5_layout::answers.dy));
            EXPECT_EQ(v[i]->depth, layer::controls);
            EXPECT_EQ(v[i]->idd, static_cast<int>(i));
            const std::optional<cents> shown = test::amount_at(h, v[i]->x, v[i]->y);
            ASSERT_TRUE(shown);
            amounts.push_back(*shown);
            if (*shown == a) right_place.insert(i);
        }
        EXPECT_EQ(sorted(amounts), (std::vector<cents>{a - euro, a, a + euro, a + 2 * euro}));
        h.frames(30);
        EXPECT_EQ(h.count<antwoord_game5>(), 4);  // made once
    }
    EXPECT_EQ(right_place.size(), 4u);  // shuffled over all four places
}

// Chosen articles: the carrot below one euro, the smallest whole total, and the dearest pair.
TEST_F(game5, AnswersAndOptionsForChosenArticles) {
    struct k { double niveau, flag; int winkel, item1, item; std::vector<cents> options; };
    const k cases[] = {
        {34, 1, 2, 1, 3, {90, 190, 290, 390}},    // bread 1,20 and carrot 0,70
        {34, 1, 2, 3, 1, {90, 190, 290, 390}},
        {34, 0, 2, 1, 3, {100, 200, 300, 400}},   // the smallest whole answer
        {78, 0, 1, 2, 6, {22400, 22500, 22600, 22700}},  // playstation and tablet
        {78, 1, 1, 6, 2, {22450, 22550, 22650, 22750}},
        {56, 0, 2, 4, 7, {5800, 5900, 6000, 6100}},
    };
    for (auto& kc : cases) {
        SCOPED_TRACE(std::to_string(kc.niveau) + " " + std::to_string(kc.item1) + " " + std::to_string(kc.item));
        h.g().niveau = kc.niveau;
        h.g().centen34 = h.g().centen56 = h.g().centen78 = kc.flag;
        pose(kc.winkel, kc.item1, kc.item);
        h.clear_traces();
        h.frames(20);
        EXPECT_EQ(sorted(amounts()), kc.options);
        const bool with = kc.flag != 0;
        const std::vector<std::string> want{"Prijzen:", number_text(shop_row(kc.niveau, kc.winkel, kc.item1).price(with)),
                                            number_text(shop_row(kc.niveau, kc.winkel, kc.item).price(with)),
                                            number_text(kc.options[1])};
        auto t = h.traces();
        ASSERT_GE(t.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(t.end() - 4, t.end()), want);
        EXPECT_EQ(c().right_answer(), kc.options[1]);
    }
}

TEST_F(game5, TheBoardFollowsLevelCentsFlagAndLanguageWithTheShopAsFrame) {
    struct k { double niveau, flag, taal; const char* board; };
    const k cases[] = {
        {34, 0, 0, "spr_lijst_rond_34"},     {34, 1, 1, "spr_lijst_cent_34_eng"},
        {34, 1, 2, "spr_lijst_cent_34_fr"},  {56, 0, 1, "spr_lijst_rond_56_eng"},
        {56, 1, 0, "spr_lijst_cent_56"},     {78, 0, 2, "spr_lijst_rond_78_fr"},
        {78, 1, 0, "spr_lijst_cent_78"},
        // An edited settings file: the lookups take the prices with cents, so the board does.
        {34, 2, 0, "spr_lijst_cent_34"},     {78, std::nan(""), 1, "spr_lijst_cent_78_eng"},
    };
    for (auto& kc : cases) {
        SCOPED_TRACE(kc.board);
        h.g().niveau = kc.niveau;
        h.g().taal = kc.taal;
        h.g().centen34 = h.g().centen56 = h.g().centen78 = kc.flag == 1 ? 0 : 1;  // other levels' flags differ
        if (kc.niveau == 34) h.g().centen34 = kc.flag;
        if (kc.niveau == 56) h.g().centen56 = kc.flag;
        if (kc.niveau == 78) h.g().centen78 = kc.flag;
        std::set<int> frames;
        for (int run = 0; run < 12; ++run) {
            h.key('R');
            h.frames(20);
            auto s = h.sprites(kc.board);
            ASSERT_EQ(s.size(), 1u);
            EXPECT_EQ(s[0].x, cx(game5_layout::price_list.dx));
            EXPECT_EQ(s[0].y, cy(game5_layout::price_list.dy));
            frames.insert(s[0].frame);
            // The two articles the question names stand on this board, and the button with
            // their total as the board gives it is the right one.
            const std::set<cents> total = totals_read_off();
            ASSERT_EQ(total.size(), 1u) << question()->text;
            antwoord_game5* right = nullptr;
            for (antwoord_game5* b : buttons())
                if (test::amount_at(h, b->x, b->y) == *total.begin()) right = b;
            ASSERT_NE(right, nullptr) << *total.begin();
            h.clear_traces();
            h.click_on(*right);
            EXPECT_EQ(h.count_trace("goed geklikt"), 1);
        }
        EXPECT_EQ(frames.size(), 2u);
    }
}

// Every picture the screen draws, the price list's article pictures among them, is named on
// the way in (by the game choice or the screen itself), for both shops of each level: made
// ahead, not in the frame that shows it (eight at once stalled that frame by tens of
// milliseconds on a 4K screen).
TEST_F(game5, EveryPictureOfBothShopsOfEachLevelIsNamedOnTheWayIn) {
    for (const double niveau : {34.0, 56.0, 78.0})
        for (int winkel = 1; winkel <= 2; ++winkel) {
            SCOPED_TRACE("level " + std::to_string(static_cast<int>(niveau)) + " shop " + std::to_string(winkel));
            h.g().niveau = niveau;
            const std::size_t from = h.display().expected().size();
            h.runtime().goto_screen(rm_menu3);
            h.frames(2);
            h.runtime().goto_screen(rm_spel5);
            h.frames(2);
            std::vector<plat::image_use> named;
            for (std::size_t i = from; i < h.display().expected().size(); ++i)
                named.insert(named.end(), h.display().expected()[i].uses.begin(), h.display().expected()[i].uses.end());
            pose(winkel, 1, 2);
            h.frames(20);
            int pictures = 0;
            for (const test::sprite_seen& s : h.sprites()) {
                plat::sprite_id id = plat::no_sprite;
                for (int i = 0; i < plat::sprite_count(); ++i)
                    if (plat::sprite_info(i).name == s.name) id = i;
                ASSERT_NE(id, plat::no_sprite) << s.name;
                if (plat::sprite_info(id).files.empty()) continue;
                ++pictures;
                const bool is_named = std::any_of(named.begin(), named.end(), [&](const plat::image_use& u) {
                    return u.spr == id && (u.frame < 0 || u.frame == s.frame);
                });
                EXPECT_TRUE(is_named) << s.name << " frame " << s.frame;
            }
            EXPECT_GT(pictures, 8);
        }
}

// Without a language nothing is asked or looked up, but the four buttons still come at frame
// 20, around the total of the two empty picks: 0.
TEST_F(game5, WithoutAKnownLanguageNothingIsAskedButTheButtonsStillCome) {
    for (double taal : {3.0, 4.0, -1.0}) {
        SCOPED_TRACE(taal);
        h.g().taal = taal;
        h.key('R');
        h.frames(19);
        EXPECT_EQ(h.count<antwoord_game5>(), 0);
        h.frames(1);
        ASSERT_EQ(h.count<antwoord_game5>(), 4);
        EXPECT_EQ(c().right_answer(), 0);
        std::vector<cents> a = amounts();
        std::sort(a.begin(), a.end());
        EXPECT_EQ(a, (std::vector<cents>{-100, 0, 100, 200}));
        h.frames(40);
        std::set<std::string> shown;
        for (auto& t : h.texts()) shown.insert(t.text);
        EXPECT_EQ(shown, (std::set<std::string>{"0/5", "\xE2\x82\xAC-1", "\xE2\x82\xAC" "0", "\xE2\x82\xAC" "1",
                                                "\xE2\x82\xAC" "2"}));
        for (auto& s : h.sprites()) EXPECT_EQ(s.name.rfind("spr_lijst", 0), std::string::npos) << s.name;
    }
    // They answer as always: the wrong ones vanish, the right one solves the exercise.
    for (auto* b : buttons())
        if (test::amount_at(h, b->x, b->y) != 0) {
            h.click(b->x, b->y);
            break;
        }
    EXPECT_EQ(h.g().fout, 1);
    for (auto* b : buttons())
        if (test::amount_at(h, b->x, b->y) == 0) h.click(b->x, b->y);
    h.frames(10);
    EXPECT_EQ(h.g().gedaan, 1);
}

TEST_F(game5, TheAmountsAreWrittenInTheBigMoneyFont) {
    h.frames(20);
    ASSERT_EQ(buttons().size(), 4u);
    int in_font = 0;
    for (auto& t : h.texts()) in_font += t.font == "fnt_button2";
    EXPECT_EQ(in_font, 4);
}

TEST_F(game5, KeyRPosesANewExerciseAndCountsNothing) {
    h.frames(25);
    const game5_control* old = &c();
    h.key('R');
    EXPECT_NE(h.first<game5_control>(), old);
    EXPECT_EQ(h.count<antwoord_game5>(), 0);
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->text.rfind("Wat kosten een \nen een ", 0), 0u) << "the second pick not named yet";
    EXPECT_EQ(h.g().gedaan, 0);
    EXPECT_EQ(h.g().fout, 0);
}

}  // namespace
