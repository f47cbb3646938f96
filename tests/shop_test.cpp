// SPDX-License-Identifier: GPL-3.0-or-later
// The shops of game 5: the lookup routines, and the price-list boards baked from the same
// tables, checked against each other so a child can always find what a question asks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/globals.h"
#include "games/game5/price_lists.h"
#include "games/shop.h"

using namespace game;

namespace {

// Checks the price tables of the shops from three sides: the lookup routines, the rows read
// directly through shop_row, and the texts on the price-list boards. A routine takes an article
// number, reads the cents flag of its level from the globals and writes a name and price into one
// of the two picks of shop_picks. The flags are shared state, so they are reset around each test
// and must be set before a call whose result depends on them. Prices count cents: 200 is two
// euros.
struct shop : ::testing::Test {
    void SetUp() override { reset_globals(); }
    void TearDown() override { reset_globals(); }
    // Sets the three levels alike, so a table of cases can mix levels without naming a flag.
    void cents_flags(double f) { g().centen34 = g().centen56 = g().centen78 = f; }
};

// routine_name stands beside the pointer because the pick is told from the name.
struct lookup_case {
    shop_lookup routine;
    const char* routine_name;
    double artikel;
    double flag;
    const char* naam;
    cents prijs;
};

// Gives two initialisers, the routine found under that name and the name itself.
#define R(f) shop_routine_named(#f), #f

TEST_F(shop, RoutinesGiveTheNameAndPriceOfTheirPickLanguageAndCentsFlag) {
    // Names are compared letter for letter, so the two spaces in "pair of  socks" count.
    const lookup_case cases[] = {
        {R(winkel134), 2, 0, "hamburger", 200},
        {R(winkel134_2), 2, 0, "kroket", 200},  // the same price, another snack
        {R(winkel134), 3, 1, "broodje kaas", 180},
        {R(winkel134_2), 3, 1, "frikandel", 180},
        {R(winkel134), 1, 0, "patatje", 100},
        {R(winkel134_2), 1, 1, "patat", 150},
        {R(winkel134_fr), 2, 1, "burger", 180},
        {R(winkel134_2_fr), 2, 1, "un burger", 180},
        {R(winkel134_fr), 2, 0, "un burger", 200},
        {R(winkel234), 3, 1, "wortel", 70},  // the only price below one euro
        {R(winkel234_eng), 3, 0, "carrot", 100},
        {R(winkel234_fr), 4, 1, "une waterbouteille de lait", 160},
        {R(winkel_234_2_fr), 4, 1, "une bouteille de lait", 160},
        {R(winkel234_fr), 4, 0, "une bouteille de lait", 200},
        {R(winkel234_fr), 5, 0, "une bouteille d'eau", 200},
        {R(winkel_234_2_fr), 5, 0, "une bouteille de eau", 200},
        {R(winkel_234_2_eng), 6, 1, "can of soup", 280},
        {R(winkel_234_2_fr), 6, 1, "une soupe", 280},
        {R(winkel234_2), 8, 1, "pakje kaas", 230},
        {R(winkel156_2_fr), 2, 1, "un corde à sauter", 330},
        {R(winkel256_eng), 5, 0, "pair of socks", 400},
        {R(winkel256_2_eng), 5, 1, "pair of  socks", 420},
        {R(winkel256_fr), 5, 1, "des chaussettes", 420},
        {R(winkel256_2_fr), 5, 0, "un chaussettes", 400},
        {R(winkel256_2_eng), 6, 0, "pair of cloves", 800},
        {R(winkel178), 2, 0, "playstation", 12000},  // the dearest article
        {R(winkel178_2_eng), 2, 1, "playstation", 12030},
        {R(winkel178_fr), 5, 1, "une téléphone mobile", 7080},
        {R(winkel178_2_fr), 5, 1, "un téléphone mobile", 7080},
        {R(winkel178_fr), 5, 0, "un téléphone mobile", 7000},
        {R(winkel178_eng), 8, 0, "Tablet case", 1500},
        {R(winkel178_2_eng), 8, 1, "tablet case", 1550},
        {R(winkel278_eng), 4, 0, "pair of shoes", 6500},
        {R(winkel278_2_eng), 4, 1, "pair of  shoes", 6510},
        {R(winkel278_eng), 5, 0, "pair of  socks", 300},
        {R(winkel278_2_fr), 6, 1, "des gants", 1250},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.routine_name) + " " + std::to_string(k.artikel));
        cents_flags(k.flag);
        // Starts empty, since the last checks of the loop need the untouched pick to be empty and
        // 0.
        shop_picks p;
        k.routine(p, k.artikel);
        // winkel234_fr has no _2, as its 2 follows a letter; winkel_234_2_fr has, and writes the
        // second pick.
        const bool second = std::string(k.routine_name).find("_2") != std::string::npos;
        EXPECT_EQ(second ? p.itemnaam1 : p.itemnaam, k.naam);
        EXPECT_EQ(second ? p.prijs1 : p.prijs, k.prijs);
        // A routine only ever sets the fields of its own pick.
        EXPECT_TRUE((second ? p.itemnaam : p.itemnaam1).empty());
        EXPECT_EQ(second ? p.prijs : p.prijs1, 0);
    }
}
#undef R

TEST_F(shop, TheCentsFlagIsReadAtTheCallAndAnythingButZeroTakesTheCents) {
    shop_picks p;
    struct f { double flag; cents prijs; };
    // Article 4 costs 4000 or, with cents, 4040. The flag is neither rounded nor compared with 1:
    // 0.5 and -1 take the cents, and so does NaN, being unequal to 0.
    const f flags[] = {{0, 4000}, {1, 4040}, {2, 4040}, {-1, 4040}, {0.5, 4040}, {std::nan(""), 4040}, {HUGE_VAL, 4040}};
    for (auto& k : flags) {
        g().centen78 = k.flag;
        g().centen34 = g().centen56 = 0;  // another level's flag does not count
        shop_routine_named("winkel178")(p, 4);
        EXPECT_EQ(p.prijs, k.prijs) << k.flag;
    }
}

TEST_F(shop, AnArticleNumberOtherThanOneToEightSetsNothing) {
    // 2.5 and 7.999 must not be cut or rounded to a neighbouring article.
    for (double a : {0.0, 9.0, -1.0, 2.5, 7.999, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        // Filled beforehand, so that writing even an empty name or a 0 would show.
        shop_picks p{"was", 123, "was1", 456};
        shop_routine_named("winkel156")(p, a);
        // Belongs to the second pick where winkel156 belongs to the first, so the four fields
        // below cover both.
        shop_routine_named("winkel256_2_fr")(p, a);
        EXPECT_EQ(p.itemnaam, "was") << a;
        EXPECT_EQ(p.prijs, 123);
        EXPECT_EQ(p.itemnaam1, "was1");
        EXPECT_EQ(p.prijs1, 456);
    }
    shop_picks p;
    shop_routine_named("winkel156")(p, 8);  // the last article exists
    EXPECT_EQ(p.itemnaam, "badeend");
}

TEST_F(shop, EveryRoutineIsFoundByItsOwnName) {
    std::set<std::string> names;
    for (const shop_routine& r : shop_routines()) {
        SCOPED_TRACE(r.name);
        names.insert(r.name);
        // Two ways to a routine must agree: by its name, and by its level, shop, pick and
        // language.
        EXPECT_EQ(shop_routine_named(r.name), winkel_routine(r.niveau, r.winkel, r.pick, r.language));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(shop_routine_count));
    // Level 34 spells only those two with the underscore.
    for (const char* n : {"winkel234_2_eng", "winkel_256_2_eng", "winkel334", "winkel134_de", ""})
        EXPECT_FALSE(shop_routine_named(n)) << n;
}

TEST_F(shop, EachLevelShopPickAndLanguageHasItsRoutine) {
    EXPECT_EQ(winkel_routine(34, 1, 1, 0), shop_routine_named("winkel134"));
    EXPECT_EQ(winkel_routine(34, 2, 2, 1), shop_routine_named("winkel_234_2_eng"));
    EXPECT_EQ(winkel_routine(34, 2, 2, 2), shop_routine_named("winkel_234_2_fr"));
    EXPECT_EQ(winkel_routine(56, 1, 2, 2), shop_routine_named("winkel156_2_fr"));
    EXPECT_EQ(winkel_routine(78, 2, 2, 0), shop_routine_named("winkel278_2"));
    EXPECT_EQ(winkel_routine(78, 2, 1, 1), shop_routine_named("winkel278_eng"));
    // Two combinations that shared a routine would fold into one entry here. 3 levels, 2 shops, 2
    // picks and 3 languages make 36.
    std::set<shop_lookup> all;
    for (double v : {34, 56, 78})
        for (int s : {1, 2})
            for (int k : {1, 2})
                for (double t : {0, 1, 2}) all.insert(winkel_routine(v, s, k, t));
    EXPECT_EQ(all.size(), 36u);
    // One null among them would still leave 36 different values, so it is ruled out separately.
    EXPECT_EQ(all.count(nullptr), 0u);
    // A language other than 0, 1 or 2 gives null, so the result needs a check before it is called.
    for (double t : {3.0, 4.0, -1.0, std::nan("")}) EXPECT_EQ(winkel_routine(34, 1, 1, t), nullptr);
}

// What a question relies on: both picks of a row cost the same, prices with cents are whole
// tenths, and two different articles of a shop never share a name.
TEST_F(shop, RowsAreSoundForTheQuestions) {
    for (double v : {34, 56, 78})
        for (int s : {1, 2})
            for (bool c : {false, true})
                for (int t = 0; t < 3; ++t)
                    for (int a = 1; a <= 7; ++a) {
                        // Reads the table without a routine or the globals; c is handed to price
                        // and get in place of the flag.
                        const shop_article& r = shop_row(v, s, a);
                        EXPECT_EQ(r.whole % 100, 0);
                        EXPECT_EQ(r.with_cents % 10, 0);
                        EXPECT_GT(r.price(c), 0);
                        // b runs over the same range as a, so a pair is met both ways round: pick
                        // 1 of article 2 against pick 2 of article 5, and later pick 1 of 5
                        // against pick 2 of 2.
                        for (int b = 1; b <= 7; ++b) {
                            if (a == b) continue;
                            const std::string first = r.naam[t].get(c, 1);
                            EXPECT_NE(first, shop_row(v, s, b).naam[t].get(c, 2))
                                << v << " " << s << " " << a << " " << b << " " << t;
                        }
                    }
}

// The boards are baked from the tables: on every board, in the card of each article, stands
// every name a question can give it, and its price.
TEST_F(shop, EveryBoardShowsEachNameAQuestionCanUseWithItsPrice) {
    struct b { const char* name; double niveau; bool cents; int taal; const char* heading; };
    const b boards[] = {
        {"spr_lijst_rond_34", 34, false, 0, "Prijslijst"}, {"spr_lijst_rond_34_eng", 34, false, 1, "Price list"},
        {"spr_lijst_rond_34_fr", 34, false, 2, "Liste des prix"}, {"spr_lijst_cent_34", 34, true, 0, "Prijslijst"},
        {"spr_lijst_cent_34_eng", 34, true, 1, "Price list"}, {"spr_lijst_cent_34_fr", 34, true, 2, "Liste des prix"},
        {"spr_lijst_rond_56", 56, false, 0, "Prijslijst"}, {"spr_lijst_rond_56_eng", 56, false, 1, "Price list"},
        {"spr_lijst_rond_56_fr", 56, false, 2, "Liste des prix"}, {"spr_lijst_cent_56", 56, true, 0, "Prijslijst"},
        {"spr_lijst_cent_56_eng", 56, true, 1, "Price list"}, {"spr_lijst_cent_56_fr", 56, true, 2, "Liste des prix"},
        {"spr_lijst_rond_78", 78, false, 0, "Prijslijst"}, {"spr_lijst_rond_78_eng", 78, false, 1, "Price list"},
        {"spr_lijst_rond_78_fr", 78, false, 2, "Liste des prix"}, {"spr_lijst_cent_78", 78, true, 0, "Prijslijst"},
        {"spr_lijst_cent_78_eng", 78, true, 1, "Price list"}, {"spr_lijst_cent_78_fr", 78, true, 2, "Liste des prix"},
    };
    for (const auto& bd : boards) {
        const plat::sprite_id id = plat::find_sprite(bd.name);
        ASSERT_NE(id, plat::no_sprite) << bd.name;
        const plat::sprite_def& d = plat::sprite_info(id);
        SCOPED_TRACE(d.name);
        EXPECT_EQ(spr_lijst(bd.niveau, bd.cents ? 1 : 0, bd.taal), id);
        // A board has one frame for each of the two shops. The loop below indexes texts by shop,
        // so the sizes must be right first.
        ASSERT_EQ(d.frames, 2);
        ASSERT_EQ(d.texts.size(), 2u);
        for (int s = 1; s <= 2; ++s) {
            const auto& texts = d.texts[static_cast<std::size_t>(s - 1)];
            EXPECT_EQ(texts.front().text, bd.heading);
            for (int a = 1; a <= 8; ++a) {
                SCOPED_TRACE(std::to_string(s) + " " + std::to_string(a));
                // The card's place depends on the article alone, so the two shops share one
                // layout.
                const price_card card = price_list_card(a);
                // What the card holds: its name lines, split where two names share one.
                std::set<std::string> names, prices;
                for (const auto& t : texts) {
                    EXPECT_GT(t.x, 0);
                    EXPECT_LT(t.x, d.width);
                    // A text belongs to the card that holds its x and y, edges included; texts
                    // elsewhere on the board are passed over.
                    if (t.x < card.x || t.x > card.x + card.w || t.y < card.y || t.y > card.y + card.h) continue;
                    // The bytes are the euro sign in UTF-8; a text starting with it is a price.
                    if (t.text.find("\xE2\x82\xAC") == 0) { prices.insert(t.text); continue; }
                    // A line "a / b" gives the names a and b, the 3 skipping the separator.
                    // Without one, cut is npos and substr(0, cut) takes the whole line.
                    const auto cut = t.text.find(" / ");
                    names.insert(t.text.substr(0, cut));
                    if (cut != std::string::npos) names.insert(t.text.substr(cut + 3));
                }
                // The routines read the flag when called, so it has to match the board before the
                // lookups below.
                g().centen34 = g().centen56 = g().centen78 = bd.cents ? 1 : 0;
                for (int pick = 1; pick <= 2; ++pick) {
                    shop_picks p;
                    shop_lookup look = winkel_routine(bd.niveau, s, pick, bd.taal);
                    look(p, a);
                    const std::string& naam = pick == 1 ? p.itemnaam : p.itemnaam1;
                    EXPECT_EQ(names.count(naam), 1u) << naam;
                    // Compares whole sets: the card must show exactly one price, and since both
                    // picks are held against it, they must cost the same.
                    EXPECT_EQ(prices, std::set<std::string>{money_text(pick == 1 ? p.prijs : p.prijs1)});
                }
            }
        }
    }
}

}  // namespace
