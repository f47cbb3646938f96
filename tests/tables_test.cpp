// SPDX-License-Identifier: GPL-3.0-or-later
// The game's fixed data, held here row by row as it was written down for the game (the rows
// are typed out by hand, not taken from the game's own tables), and compared with every entry
// the game produces: the product catalogue, the shops' price lists, the receipt's name lists
// and price caps, and the largest amounts and cents switches of the levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "games/catalogue.h"
#include "games/game1/control.h"
#include "games/game3/game3_control.h"
#include "games/game4/game4_control.h"
#include "games/game6/game6_control.h"
#include "games/shop.h"
#include "platform/assets.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// ------------------------------------------------------------------ reading the rows

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The cells of one "| a | b | ... |" line, trimmed.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> v;
    std::string cur;
    bool in_quote = false;
    for (std::size_t i = 1; i < line.size(); ++i) {  // after the first '|'
        const char c = line[i];
        if (c == '"') in_quote = !in_quote;
        if (c == '|' && !in_quote) {
            v.push_back(trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    return v;
}

// Every row of a table given as text, header and rule lines left out.
std::vector<std::vector<std::string>> rows(const std::string& table) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] != '|' || line.find("---") != std::string::npos) continue;
        auto c = cells(line);
        if (!c.empty() && !c[0].empty() && std::isdigit(static_cast<unsigned char>(c[0][0]))) out.push_back(c);
    }
    return out;
}

// The texts between double quotes in a cell, blanks inside them kept.
std::vector<std::string> quoted(const std::string& cell) {
    std::vector<std::string> v;
    std::size_t i = 0;
    while ((i = cell.find('"', i)) != std::string::npos) {
        const std::size_t j = cell.find('"', i + 1);
        v.push_back(cell.substr(i + 1, j - i - 1));
        i = j + 1;
    }
    return v;
}

// `spr_x` -> spr_x
std::string unticked(const std::string& cell) {
    std::string s = cell;
    s.erase(std::remove(s.begin(), s.end(), '`'), s.end());
    return s;
}

// "1.5" -> 150, "120" -> 12000: read as written, never through a floating point number.
cents euros(const std::string& s) {
    const auto dot = s.find('.');
    cents c = std::stoll(s.substr(0, dot)) * 100;
    if (dot != std::string::npos) {
        std::string frac = s.substr(dot + 1);
        frac.resize(2, '0');
        c += std::stoll(frac);
    }
    return c;
}

// ------------------------------------------------------------------ the product catalogue

const char* const products = R"(
| # | Key (Dutch name) | Picture | Frame | English, game 3 | French, game 3 | English, game 4 | French, game 4 |
|---|---|---|---|---|---|---|---|
| 1 | "spijkerbroek" | `spr_item_56_2` | 0 | "Trousers" | "Un pantalon" | "pair of trousers" | "Un pantalon" |
| 2 | "T-shirt" | `spr_item_56_2` | 1 | "A T-shirt" | "Un tee-shirt" | "T-shirt" | "Un tee-shirt " |
| 3 | "ijsje" | `spr_items_34_1` | 4 | "An ice cream" | "Une glace" | "ice cream" | "Une glace" |
| 4 | "tablet" | `spr_item_78_1` | 5 | "A tablet" | "Une tablette" | "tablet" | "Une tablette" |
| 5 | "bal" | `spr_item_56_1` | 0 | "A ball" | "Un ballon de foot" | "ball" | "Un ballon de foot" |
| 6 | "waterpistool" | `spr_item_56_1` | 2 | "A water gun" | "Un pistolet à eau" | "watergun" | "Un pistolet à eau " |
| 7 | "game" | `spr_item_78_1` | 3 | "A game" | "Un jeu" | "game" | "Un jeu " |
| 8 | "paar schoenen" | `spr_item_56_2` | 3 | "A pair of shoes" | "Une paire de chaussures" | "pair of shoes" | "Une paire de chaussures" |
| 9 | "telefoon" | `spr_item_78_1` | 4 | "A telephone" | "Un téléphone mobile" | "telephone" | "Un téléphone mobile" |
| 10 | "jurk" | `spr_item_56_2` | 6 | "A dress" | "Une robe" | "dress" | "Une robe" |
| 11 | "pop" | `spr_item_56_1` | 4 | "A doll" | "Une poupée" | "doll" | "Une poupée " |
| 12 | "rok" | `spr_item_56_2` | 2 | "A skirt" | "Une jupe" | "skirt" | "Une jupe" |
| 13 | "doosje lego" | `spr_item_56_1` | 3 | "A box of Lego" | "Une boîte de legos" | "box of Lego" | "Une boîte de legos" |
| 14 | "pet" | `spr_item_56_2` | 7 | "A hat" | "Une casquette" | "hat" | "Une casquette " |
| 15 | "eend" | `spr_item_56_1` | 7 | "A rubber duck" | "Un canard" | "duck" | "Un canard" |
)";

TEST(Tables, TheProductCatalogueHoldsEveryRowAsWritten) {
    const auto expected = rows(products);
    ASSERT_EQ(expected.size(), 15u);
    const auto& c = catalogue();
    ASSERT_EQ(c.size(), 15u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& r = expected[i];
        SCOPED_TRACE(r[1]);
        ASSERT_EQ(std::stoul(r[0]), i + 1);
        const product& p = c[i];  // in catalogue order
        EXPECT_EQ(p.key, quoted(r[1]).at(0));
        EXPECT_EQ(plat::sprite_info(p.picture).name, unticked(r[2]));
        EXPECT_EQ(p.frame, std::stoi(r[3]));
        EXPECT_EQ(p.name(product_form::with_article, english), quoted(r[4]).at(0));
        EXPECT_EQ(p.name(product_form::with_article, french), quoted(r[5]).at(0));
        EXPECT_EQ(p.name(product_form::for_article, english), quoted(r[6]).at(0));
        EXPECT_EQ(p.name(product_form::for_article, french), quoted(r[7]).at(0));
        EXPECT_EQ(find_product(p.key), &p);
    }
}

// ------------------------------------------------------------------ the shops

// Per level: shop, article, whole price, price with cents, Dutch, English, French. A cell with
// one name holds it for both picks and both cents settings; the words beside two names say
// when each is used.
const char* const shops[3] = {
    R"(
| 1 | 1 | 1 | 1.5 | "patatje" with whole prices, "patat" with cents | "fries" | "des frites" |
| 1 | 2 | 2 | 1.8 | "hamburger" as first pick, "kroket" as second pick | "burger" | "un burger", but "burger" as first pick with cents |
| 1 | 3 | 2 | 1.8 | "broodje kaas" as first pick, "frikandel" as second pick | "cheese sandwich" | "un sandwich au fromage" |
| 1 | 4 | 3 | 2.2 | "broodje ei" | "egg sandwich" | "un sandwich à l'oeuf" |
| 1 | 5 | 2 | 1.9 | "ijsje" | "ice cream" | "une glace" |
| 1 | 6 | 3 | 2.4 | "milkshake" | "milkshake" | "un milkshake" |
| 1 | 7 | 2 | 1.9 | "cola" | "coke" | "un cola" |
| 1 | 8 | 2 | 1.9 | "sinas" | "fanta" | "un fanta" |
| 2 | 1 | 1 | 1.2 | "brood" | "bread" | "un pain" |
| 2 | 2 | 2 | 1.4 | "krop sla" | "lettuce" | "une laitue" |
| 2 | 3 | 1 | 0.7 | "wortel" | "carrot" | "une carotte" |
| 2 | 4 | 2 | 1.6 | "pak melk" | "bottle of milk" | "une bouteille de lait", but "une waterbouteille de lait" as first pick with cents |
| 2 | 5 | 2 | 1.8 | "pak vla" | "bottle of water" | "une bouteille d'eau" as first pick, "une bouteille de eau" as second pick |
| 2 | 6 | 3 | 2.8 | "blik soep" | "can of soup" | "une brique de soupe" as first pick, "une soupe" as second pick |
| 2 | 7 | 3 | 3.2 | "bak ijs" | "can of ice cream" | "une glace" |
| 2 | 8 | 2 | 2.3 | "pakje kaas" | "cheese" | "un fromage" |
)",
    R"(
| 1 | 1 | 4 | 4.5 | "bal" | "ball" | "un ballon" |
| 1 | 2 | 3 | 3.3 | "springtouw" | "skipping rope" | "un corde à sauter" |
| 1 | 3 | 6 | 6.7 | "waterpistool" | "watergun" | "un pistolet à eau" |
| 1 | 4 | 8 | 8.2 | "doosje lego" | "box of lego" | "une boîte de Legos" |
| 1 | 5 | 7 | 7.1 | "pop" | "doll" | "une poupée" |
| 1 | 6 | 12 | 12.3 | "wieg" | "cradle" | "un berceau" |
| 1 | 7 | 5 | 5.5 | "hoelahoep" | "hoop" | "un cerceau" |
| 1 | 8 | 3 | 3.9 | "badeend" | "rubber duck" | "un canard" |
| 2 | 1 | 20 | 20.7 | "broek" | "trousers" | "un pantalon" |
| 2 | 2 | 17 | 17.3 | "shirt" | "T-shirt" | "un tee-shirt" |
| 2 | 3 | 12 | 12.6 | "rok" | "skirt" | "une jupe" |
| 2 | 4 | 35 | 35.9 | "paar schoenen" | "pair of shoes" | "une paire de chaussures" |
| 2 | 5 | 4 | 4.2 | "paar sokken" | "pair of socks" with whole prices, "pair of  socks" with cents | "des chaussettes" as first pick, "un chaussettes" as second pick |
| 2 | 6 | 8 | 8.6 | "paar handschoenen" | "pair of cloves" with whole prices, "pair of  cloves" with cents | "des gants" |
| 2 | 7 | 24 | 24.5 | "jurk" | "dress" | "une robe" |
| 2 | 8 | 15 | 15.4 | "pet" | "hat" | "une casquette" |
)",
    R"(
| 1 | 1 | 9 | 9.6 | "voetbal" | "ball" | "un ballon" |
| 1 | 2 | 120 | 120.3 | "playstation" | "playstation" | "une playstation" |
| 1 | 3 | 60 | 60.9 | "gameboy" | "gameboy" | "une gameboy" |
| 1 | 4 | 40 | 40.4 | "game" | "game" | "un jeu" |
| 1 | 5 | 70 | 70.8 | "telefoon" | "telephone" | "un téléphone mobile", but "une téléphone mobile" as first pick with cents |
| 1 | 6 | 105 | 105.2 | "tablet" | "tablet" | "une tablette" |
| 1 | 7 | 12 | 12.5 | "telefoon hoesje" | "phone case" | "un étui de téléphone" |
| 1 | 8 | 15 | 15.5 | "tablet hoesje" | "Tablet case" with whole prices, "tablet case" with cents | "un étui de tablette" |
| 2 | 1 | 40 | 40.4 | "broek" | "trousers" | "un pantalon" |
| 2 | 2 | 25 | 25.7 | "shirt" | "T-shirt" | "un tee-shirt" |
| 2 | 3 | 23 | 23.6 | "rok" | "skirt" | "une jupe" |
| 2 | 4 | 65 | 65.1 | "paar schoenen" | "pair of shoes" with whole prices, "pair of  shoes" with cents | "une paire de chaussures" |
| 2 | 5 | 3 | 3.2 | "paar sokken" | "pair of  socks" | "des chaussettes" |
| 2 | 6 | 12 | 12.5 | "paar handschoenen" | "pair of  gloves" | "des gants" |
| 2 | 7 | 48 | 48.8 | "jurk" | "dress" | "une robe" |
| 2 | 8 | 13 | 13.2 | "pet" | "hat" | "une casquette" |
)",
};

// The name a cell gives for a cents setting and a pick.
std::string name_in(const std::string& cell, bool with_cents, int pick) {
    const auto q = quoted(cell);
    if (q.size() == 1) return q[0];
    EXPECT_EQ(q.size(), 2u) << cell;
    if (cell.find(", but ") != std::string::npos)  // the second name only as first pick with cents
        return with_cents && pick == 1 ? q[1] : q[0];
    if (cell.find("with whole prices") != std::string::npos) return with_cents ? q[1] : q[0];
    if (cell.find("as second pick") != std::string::npos) return pick == 1 ? q[0] : q[1];
    ADD_FAILURE() << "a cell that says nothing about its two names: " << cell;
    return "";
}

double& cents_switch(double niveau) {
    return niveau == 56 ? g().centen56 : niveau == 78 ? g().centen78 : g().centen34;
}

TEST(Tables, EveryShopArticleHasItsPriceAndNamesForEachPickLanguageAndCentsSetting) {
    const double levels[3] = {34, 56, 78};
    int looked_up = 0;
    for (int l = 0; l < 3; ++l) {
        const double v = levels[l];
        const auto table = rows(shops[l]);
        ASSERT_EQ(table.size(), 16u);
        for (const auto& r : table) {
            const int winkel = std::stoi(r[0]);
            const int artikel = std::stoi(r[1]);
            for (int flag = 0; flag <= 1; ++flag) {
                // Only the level's own switch counts: the other levels' switches stand the
                // other way.
                reset_globals();
                g().centen34 = g().centen56 = g().centen78 = 1 - flag;
                cents_switch(v) = flag;
                const cents price = euros(flag ? r[3] : r[2]);
                for (int pick = 1; pick <= 2; ++pick) {
                    for (int taal = 0; taal < 3; ++taal) {
                        SCOPED_TRACE(std::to_string(static_cast<int>(v)) + " shop " + r[0] + " article " + r[1] +
                                     " cents " + std::to_string(flag) + " pick " + std::to_string(pick) +
                                     " taal " + std::to_string(taal));
                        shop_lookup look = winkel_routine(v, winkel, pick, taal);
                        ASSERT_NE(look, nullptr);
                        shop_picks p;
                        look(p, artikel);
                        EXPECT_EQ(pick == 1 ? p.itemnaam : p.itemnaam1, name_in(r[4 + taal], flag == 1, pick));
                        EXPECT_EQ(pick == 1 ? p.prijs : p.prijs1, price);
                        ++looked_up;
                    }
                }
            }
        }
    }
    reset_globals();
    EXPECT_EQ(looked_up, 3 * 16 * 2 * 2 * 3);
}

// ------------------------------------------------------------------ the receipt

const char* const receipt_lists[3] = {
    R"(
| 1 | "Bal" | "Ball" | "Ballon de foot" |
| 2 | "Schoenen" | "Shoes" | "Paire de chaussures" |
| 3 | "Sneakers" | "Sneakers" | "Baskets" |
| 4 | "Volleybal" | "Volleyball" | "Ballon de volley" |
| 5 | "Basketbal" | "Basketball" | "Ballon de basket" |
| 6 | "Handbal" | "Handball" | "Ballon de hand" |
| 7 | "Voetbalschoenen" | "Football shoes" | "Chaussures de foot" |
| 8 | "Hockeystick" | "Hockey stick" | "Crosse de hockey" |
| 9 | "Korte broek" | "Short trousers" | "Pantalon" |
| 10 | "Lange broek" | "Long trousers" | "Pantalon" |
)",
    R"(
| 1 | "Shirt" | "T-shirt" | "Tee-shirt" |
| 2 | "Jurk" | "Dress" | "Robe" |
| 3 | "Bidon" | "Bottle" | "Gourde" |
| 4 | "Fles" | "Bottle" | "Bouteille" |
| 5 | "Sport-tape" | "Sporttape" | "Bande" |
| 6 | "Brace" | "Brace" | "Chevillère" |
| 7 | "Gymschoenen" | "Gym shoes" | "Chaussons" |
| 8 | "Gymbroek" | "Gym shorts" | "Short" |
| 9 | "Turnpakje" | "Leotard" | "Justaucorps" |
| 10 | "Handschoenen" | "Cloves" | "Gants" |
)",
    R"(
| 1 | "Boksbal" | "Punching ball" | "Puching ball" |
| 2 | "Halter" | "Dumbell " | "Haltères" |
| 3 | "Dumbell" | "Dumbell" | "Haltères" |
| 4 | "Yoga matje" | "Yoga mat" | "Tapis de yoga" |
| 5 | "Broek" | "Trousers" | "Pantalon" |
| 6 | "Jas" | "Jacket" | "Veste" |
| 7 | "Joggingbroek" | "Sweatpants" | "Survêtement" |
| 8 | "Teenslippers" | "Slippers" | "Pantoufles" |
| 9 | "Badslippers" | "Flipflops" | "Tablette" |
| 10 | "Rugbybal" | "Rugby ball" | "Ballon de rugby" |
)",
};

// Exercises made one after another on the game's own screen without restarting it (no save
// in between); each is created, read and taken away again.
template <class Control> struct exercises_on_screen {
    harness& h;
    template <class F> void each(int n, F&& f) {
        for (int i = 0; i < n; ++i) {
            Control& c = h.runtime().create<Control>(960, 540, -300);
            f(c);
            c.destroy();
        }
    }
};

TEST(Tables, TheReceiptNamesComeFromItsThreeListsAsWritten) {
    harness h{test::game_options(0, 5)};
    std::uint64_t clock = 500;
    h.runtime().set_clock_seed([&] { return clock++; });
    test::enter_game(h, rm_spel6);
    for (int taal = 0; taal < 3; ++taal) {
        h.g().taal = taal;
        std::vector<std::string> lists[3];
        for (int l = 0; l < 3; ++l) {
            const auto r = rows(receipt_lists[l]);
            ASSERT_EQ(r.size(), 10u);
            for (const auto& e : r) lists[l].push_back(quoted(e[1 + taal]).at(0));
            const auto& game_list = game6_control::names(l + 1, taal);
            for (std::size_t i = 0; i < 10; ++i)
                EXPECT_EQ(game_list[i], lists[l][i]) << "list " << l + 1 << " taal " << taal << " entry " << i + 1;
        }
        // Every name a receipt shows is an entry of its own list, and each entry comes up.
        std::set<std::string> seen[3];
        exercises_on_screen<game6_control>{h}.each(400, [&](game6_control& c) {
            const std::string* naam[3] = {&c.naam1, &c.naam2, &c.naam3};
            for (int l = 0; l < 3; ++l) {
                EXPECT_TRUE(std::find(lists[l].begin(), lists[l].end(), *naam[l]) != lists[l].end())
                    << "list " << l + 1 << " has no \"" << *naam[l] << "\"";
                seen[l].insert(*naam[l]);
            }
        });
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(seen[l], std::set<std::string>(lists[l].begin(), lists[l].end())) << l + 1;
    }
}

// ------------------------------------------------------------------ level maxima and switches

const char* const receipt_caps = R"(
| 34 | 5 (`prijs34`) | `centen34` |
| 56 | 15 (`prijs56`) | `centen56` |
| 78 | 50 (`prijs78`) | `centen78` |
)";

double& switch_named(const std::string& name) {
    if (name == "centen34") return g().centen34;
    if (name == "centen56") return g().centen56;
    if (name == "centen78") return g().centen78;
    ADD_FAILURE() << "no cents switch " << name;
    static double none;
    return none;
}

// Turns on the one switch `on` (none for ""), all others off.
void only_switch(const std::string& on) {
    g().centen34 = g().centen56 = g().centen78 = 0;
    if (!on.empty()) switch_named(on) = 1;
}

TEST(Tables, ReceiptPricesReachTheirLevelsCapNeverPassItAndFollowOnlyItsOwnSwitch) {
    harness h{test::game_options(0, 5)};
    std::uint64_t clock = 900;
    h.runtime().set_clock_seed([&] { return clock++; });
    test::enter_game(h, rm_spel6);
    const auto caps = rows(receipt_caps);
    ASSERT_EQ(caps.size(), 3u);
    for (const auto& r : caps) {
        const double niveau = std::stod(r[0]);
        const cents cap = euros(r[1].substr(0, r[1].find(' ')));
        const std::string own = unticked(r[2]);
        for (const std::string& on : {std::string("centen34"), std::string("centen56"), std::string("centen78"), std::string()}) {
            SCOPED_TRACE(r[0] + " switch on: " + on);
            h.g().niveau = niveau;
            h.g().tot34 = h.g().tot56 = h.g().tot78 = 2;  // the settings' largest amounts do not count
            only_switch(on);
            const bool with = on == own;
            cents high = 0;
            bool tenths = false;
            // With cents the cap itself is the rarest price (half a tenth's chance).
            exercises_on_screen<game6_control>{h}.each(with ? 4000 : 400, [&](game6_control& c) {
                for (cents p : {c.prijs1, c.prijs2, c.prijs3}) {
                    ASSERT_LE(p, cap);
                    ASSERT_GT(p, 0);
                    high = std::max(high, p);
                    tenths |= p % 100 != 0;
                }
            });
            EXPECT_EQ(high, cap);
            EXPECT_EQ(tenths, with);
        }
    }
}

// A price that comes out 0 becomes one euro, also with cents: €1 then comes up as often as
// its neighbours €0,90 and €1,10 together with the half-tenth that would have been €0.
TEST(Tables, AReceiptPriceOfNothingBecomesOneEuro) {
    harness h{test::game_options(0, 5)};
    std::uint64_t clock = 1;
    h.runtime().set_clock_seed([&] { return clock++; });
    test::enter_game(h, rm_spel6);
    h.g().niveau = 34;
    only_switch("centen34");
    std::map<cents, int> n;
    exercises_on_screen<game6_control>{h}.each(4000, [&](game6_control& c) {
        for (cents p : {c.prijs1, c.prijs2, c.prijs3}) ++n[p];
    });
    EXPECT_EQ(n.count(0), 0u);
    const double neighbours = (n[90] + n[110]) / 2.0;
    // Expected: 12000 prices, 1 in 50 on each tenth, 1 in 100 on 0 and on the cap.
    EXPECT_GT(n[100], neighbours + 0.5 * n[500]) << n[100] << " " << neighbours << " " << n[500];
    EXPECT_LT(n[100], neighbours + 1.5 * n[500]) << n[100] << " " << neighbours << " " << n[500];
    EXPECT_GT(n[500], 60);
}

// Games 3 and 4: the fixed largest amount of each level and the one cents switch it reads.
const char* const game_maxima = R"(
| 3 | 34 | 20 | `centen34` |
| 3 | 56 | 100 | `centen56` |
| 3 | 78 | 200 | `centen78` |
| 4 | 34 | 30 | `centen34` |
| 4 | 56 | 150 | `centen56` |
| 4 | 78 | 250 | `centen78` |
)";

TEST(Tables, GamesThreeAndFourReachTheirLevelsMaximumNeverPassItAndReadOnlyItsOwnSwitch) {
    harness h{test::game_options(0, 5)};
    test::enter_game(h, rm_menu1);
    const auto table = rows(game_maxima);
    ASSERT_EQ(table.size(), 6u);
    for (const auto& r : table) {
        const int spel = std::stoi(r[0]);
        const double niveau = std::stod(r[1]);
        const cents max = euros(r[2]);
        const std::string own = unticked(r[3]);
        for (const std::string& on : {std::string("centen34"), std::string("centen56"), std::string("centen78"), std::string()}) {
            SCOPED_TRACE("game " + r[0] + " level " + r[1] + " switch on: " + on);
            h.g().niveau = niveau;
            h.g().tot34 = h.g().tot56 = h.g().tot78 = 3;  // the settings' largest amounts do not count
            only_switch(on);
            const bool with = on == own;
            cents high[2] = {0, 0}, high_paid = 0;
            bool tenths[2] = {false, false};  // per maximum: game 4 draws two
            // Whole euros: every maximum from 1 to L is as likely, L included.
            const int n = with ? 300 : static_cast<int>(max / 100) * 25;
            auto see = [&](int i, cents m, cents paid) {
                ASSERT_LE(m, max);
                ASSERT_LE(paid, max);
                ASSERT_EQ(paid % 100, 0);  // amounts are whole euros, also with cents on
                high[i] = std::max(high[i], m);
                high_paid = std::max(high_paid, paid);
                tenths[i] |= m % 100 != 0;
            };
            if (spel == 3) {
                exercises_on_screen<game3_control>{h}.each(n, [&](game3_control& c) {
                    see(0, c.splitstot, c.betalenmet);
                    see(1, c.splitstot, c.betalenmet);
                    EXPECT_LE(c.productprijs, c.betalenmet);
                });
            } else {
                exercises_on_screen<game4_control>{h}.each(n, [&](game4_control& c) {
                    see(0, c.splitstot, c.prijs1);
                    see(1, c.splitstot1, c.prijs2);
                    EXPECT_EQ(c.getal, c.prijs1 + c.prijs2);
                });
            }
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(tenths[i], with);  // a maximum is drawn in tenths only with its own switch on
                if (!with) {
                    EXPECT_EQ(high[i], max);
                }
            }
            if (!with) {
                if (spel == 3) {
                    EXPECT_EQ(high_paid, max);  // the payment is the maximum itself
                }
            }
        }
    }
}

// ------------------------------------------------------------------ game 1's amounts

// With cents the asked amount is a uniform draw below the level's largest amount, taken to the
// nearest tenth: 0 and the top tenth come up half as often as the tenths between them.
TEST(Tables, GameOneRoundsItsAmountsToTheNearestTenth) {
    harness h{test::game_options(0, 5)};
    test::enter_game(h, rm_menu1);
    h.g().niveau = 56;
    only_switch("centen56");
    struct k { double limit; cents low, high; };
    // Below 0.25 the nearest tenth is 0.2; below 0.94 it is at most 0.9; below 0.96, 1.
    const k cases[] = {{1, 0, 100}, {0.25, 0, 20}, {0.94, 0, 90}, {0.96, 0, 100}, {2.3, 0, 230}};
    for (const k& kc : cases) {
        SCOPED_TRACE(kc.limit);
        h.g().tot56 = kc.limit;
        std::map<cents, int> n;
        exercises_on_screen<control>{h}.each(4000, [&](control& c) { ++n[c.bedrag]; });
        ASSERT_EQ(n.begin()->first, kc.low);
        ASSERT_EQ(n.rbegin()->first, kc.high);
        for (auto& [a, count] : n) EXPECT_EQ(a % 10, 0) << a;
        EXPECT_EQ(n.size(), static_cast<std::size_t>(kc.high / 10 + 1));
        if (kc.limit == 1) {
            // 4000 draws: 400 on each tenth between, 200 on each end.
            EXPECT_NEAR(n[0], 200, 60);
            EXPECT_NEAR(n[100], 200, 60);
            EXPECT_NEAR(n[50], 400, 80);
        }
    }
}

}  // namespace
