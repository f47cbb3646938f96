// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/shop.h"

#include <cmath>
#include <string>

#include "core/globals.h"
#include "core/levels.h"
#include "core/words.h"

namespace game {

namespace {

// Holds the prices of game 5's shop articles and finds them by level, shop and article number, or
// through lookups that each write one pick's name and price. Two tables are built on first use and
// then stay: the article rows, and the routines, which hold only numbers and a name. A lookup is a
// pointer to a routine; when called it reads the level's cents flag from the globals, takes the
// article row and fills its own half of the picks. Both tables are found by computed position, so
// the order of their rows is part of the code.
struct price_row {
    article_id id;
    // Both are amounts in cents, and neither follows from the other by rounding: 150 goes with
    // 100, but 220 with 300. A changed price has to be set in each column by hand.
    cents whole, with_cents;
};

// In the order of the articles: per level two shops of eight.
constexpr price_row prices[] = {
    // groups 3 and 4: a snack bar and a grocer's
    {article_id::patatje, 100, 150},                {article_id::hamburger, 200, 180},
    {article_id::broodje_kaas, 200, 180},           {article_id::broodje_ei, 300, 220},
    {article_id::ijsje, 200, 190},                  {article_id::milkshake, 300, 240},
    {article_id::cola, 200, 190},                   {article_id::sinas, 200, 190},
    {article_id::brood, 100, 120},                  {article_id::krop_sla, 200, 140},
    {article_id::wortel, 100, 70},                  {article_id::pak_melk, 200, 160},
    {article_id::pak_vla, 200, 180},                {article_id::blik_soep, 300, 280},
    {article_id::bak_ijs, 300, 320},                {article_id::pakje_kaas, 200, 230},
    // groups 5 and 6: toys and clothes
    {article_id::bal, 400, 450},                    {article_id::springtouw, 300, 330},
    {article_id::waterpistool, 600, 670},           {article_id::doosje_lego, 800, 820},
    {article_id::pop, 700, 710},                    {article_id::wieg, 1200, 1230},
    {article_id::hoelahoep, 500, 550},              {article_id::badeend, 300, 390},
    {article_id::broek_56, 2000, 2070},             {article_id::shirt_56, 1700, 1730},
    {article_id::rok_56, 1200, 1260},               {article_id::paar_schoenen_56, 3500, 3590},
    {article_id::paar_sokken_56, 400, 420},         {article_id::paar_handschoenen_56, 800, 860},
    {article_id::jurk_56, 2400, 2450},              {article_id::pet_56, 1500, 1540},
    // groups 7 and 8: electronics (and a football), and clothes
    {article_id::voetbal, 900, 960},                {article_id::playstation, 12000, 12030},
    {article_id::gameboy, 6000, 6090},              {article_id::game, 4000, 4040},
    {article_id::telefoon, 7000, 7080},             {article_id::tablet, 10500, 10520},
    {article_id::telefoon_hoesje, 1200, 1250},      {article_id::tablet_hoesje, 1500, 1550},
    {article_id::broek_78, 4000, 4040},             {article_id::shirt_78, 2500, 2570},
    {article_id::rok_78, 2300, 2360},               {article_id::paar_schoenen_78, 6500, 6510},
    {article_id::paar_sokken_78, 300, 320},         {article_id::paar_handschoenen_78, 1200, 1250},
    {article_id::jurk_78, 4800, 4880},              {article_id::pet_78, 1300, 1320},
};
constexpr int per_level_articles = 2 * shop_articles;
static_assert(std::size(prices) == article_count && article_count == level_count * per_level_articles);
// The size check alone would let two swapped rows through, and an article would then be found at
// another one's position.
constexpr bool in_article_order() {
    for (std::size_t i = 0; i < std::size(prices); ++i)
        if (static_cast<std::size_t>(prices[i].id) != i) return false;
    return true;
}
static_assert(in_article_order(), "one price row per article, in the order of the articles");

// A routine's name as the game's description gives it: "winkel", the shop and the level, "_2"
// for the second pick and the language's ending (core/languages.h); level 34 spells the other
// languages' second picks of shop 2 with an underscore after "winkel" (winkel_234_2_eng).
std::string routine_name(int niveau, int winkel, int pick, int language) {
    std::string n = "winkel";
    // For level 34, shop 2, second pick, English this gives "winkel_", then "2", "34", "_2" and
    // the ending; the Dutch one stays winkel234_2.
    if (niveau == 34 && winkel == 2 && pick == 2 && language != dutch) n += '_';
    n += std::to_string(winkel);
    n += std::to_string(niveau);
    if (pick == 2) n += "_2";
    n += languages[language].suffix;
    return n;
}

// A routine's place: so many per level, per shop, per pick.
constexpr int per_pick = language_count, per_shop = 2 * per_pick, per_level = 2 * per_shop;
// With three languages a shop takes 6 places and a level 12, so level index 1, shop 2, first pick,
// language 2 is 12 + 6 + 0 + 2 = 20.
constexpr int place(int level, int winkel, int pick, int language) {
    return level * per_level + (winkel - 1) * per_shop + (pick - 1) * per_pick + language;
}
// The place just past the last level must equal the table's size, so the places fill it exactly.
static_assert(place(level_count, 1, 1, 0) == shop_routine_count);

}  // namespace

const shop_article& shop_row(double niveau, int winkel, int artikel) {
    static const std::array<shop_article, article_count> rows = [] {
        std::array<shop_article, article_count> a{};
        // Each row keeps a pointer to its names, not a copy, so the names must outlive this table.
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] = {prices[i].whole, prices[i].with_cents, article_names(prices[i].id).in};
        return a;
    }();
    // Both numbers are put in range before the index is computed, so a wrong one gives the first
    // shop or article, not a read outside the table.
    if (winkel != 2) winkel = 1;
    if (artikel < 1 || artikel > shop_articles) artikel = 1;
    // Level 56, shop 2, article 3 is 16 + 8 + 2 = 26, the row of rok_56.
    return rows[static_cast<std::size_t>(level_index(niveau) * per_level_articles + (winkel - 1) * shop_articles +
                                         artikel - 1)];
}

double shop_cents_flag(double niveau) { return g().*level_for(niveau).centen; }

const std::array<shop_routine, shop_routine_count>& shop_routines() {
    // The routines point into these strings, and a short string may keep its characters inside
    // itself. The names therefore stand in their final, static place before any pointer to them is
    // taken.
    static const std::array<std::string, shop_routine_count> names = [] {
        std::array<std::string, shop_routine_count> n;
        for (int lv = 0; lv < level_count; ++lv)
            for (int w = 1; w <= 2; ++w)
                for (int pick = 1; pick <= 2; ++pick)
                    for (int l = 0; l < language_count; ++l)
                        n[static_cast<std::size_t>(place(lv, w, pick, l))] =
                            routine_name(level_table[static_cast<std::size_t>(lv)].niveau, w, pick, l);
        return n;
    }();
    static const std::array<shop_routine, shop_routine_count> a = [] {
        std::array<shop_routine, shop_routine_count> r{};
        for (int lv = 0; lv < level_count; ++lv)
            for (int w = 1; w <= 2; ++w)
                for (int pick = 1; pick <= 2; ++pick)
                    for (int l = 0; l < language_count; ++l) {
                        const auto i = static_cast<std::size_t>(place(lv, w, pick, l));
                        r[i] = {names[i].c_str(), level_table[static_cast<std::size_t>(lv)].niveau, w, pick, l};
                    }
        return r;
    }();
    return a;
}

void shop_lookup::operator()(shop_picks& p, double artikel) const {
    if (!r_) return;
    // Written as a negated range so that NaN is refused too; 2.5 fails the floor test. Only then
    // is the cast to int exact.
    if (!(artikel >= 1 && artikel <= shop_articles) || artikel != std::floor(artikel)) return;
    const bool c = shop_with_cents(shop_cents_flag(r_->niveau));
    const shop_article& a = shop_row(r_->niveau, r_->winkel, static_cast<int>(artikel));
    std::string& naam = r_->pick == 1 ? p.itemnaam : p.itemnaam1;
    cents& prijs = r_->pick == 1 ? p.prijs : p.prijs1;
    // Name and price take the same reading of the flag, so they belong together even if it changes
    // between calls.
    naam = a.name(r_->language, c, r_->pick);
    prijs = a.price(c);
}

shop_lookup winkel_routine(double niveau, int winkel, int pick, double taal) {
    const int t = language_of(taal);
    if (t < 0 || (winkel != 1 && winkel != 2) || (pick != 1 && pick != 2)) return nullptr;
    // The place is computed, not searched for, so it relies on the table being filled through the
    // same function.
    return shop_lookup(&shop_routines()[static_cast<std::size_t>(place(level_index(niveau), winkel, pick, t))]);
}

shop_lookup shop_routine_named(std::string_view name) {
    // Compares the text, not the pointers. The row found is the very one winkel_routine points to,
    // so lookups got either way for one routine compare equal.
    for (const shop_routine& r : shop_routines())
        if (name == r.name) return shop_lookup(&r);
    return nullptr;
}

}  // namespace game
