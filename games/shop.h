// SPDX-License-Identifier: GPL-3.0-or-later
// The shops of game 5: per level two shops of eight articles, each with a whole-euro price,
// a price with cents and its names from the words table. The price lists game 5 shows are
// baked from these same tables, so a list can never disagree with a question.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/money.h"
#include "core/words.h"

namespace game {

struct shop_article {
    cents whole;       // when the level's cents flag is 0
    cents with_cents;  // otherwise; a whole number of tenths
    const article_name* naam;  // per column of the words table, as it names the article
    cents price(bool with_cents_) const { return with_cents_ ? with_cents : whole; }
    // The name in a language, as a question of the pick (1 or 2) writes it.
    const char* name(int language, bool with_cents_, int pick) const {
        return as_shown(naam[languages[language].words].get(with_cents_, pick), language);
    }
};

inline constexpr int shop_articles = 8;

// Level 34, 56 or 78 (anything else is taken as 34), shop 1 or 2 (else 1), article 1 to 8
// (else 1).
const shop_article& shop_row(double niveau, int winkel, int artikel);
// The level's cents flag as it stands now, and what it means for the tables: anything but 0
// takes the prices with cents.
double shop_cents_flag(double niveau);
inline bool shop_with_cents(double flag) { return flag != 0; }

// The two picks of a question, as game 5 holds them: a first-pick lookup fills itemnaam and
// prijs, a second-pick lookup itemnaam1 and prijs1.
struct shop_picks {
    std::string itemnaam;
    cents prijs = 0;
    std::string itemnaam1;
    cents prijs1 = 0;
};

// Game 5's lookups, one per level, shop, pick and language: rows of one table read by one
// lookup (shop_lookup), not routines of their own. Each row has the name the game's
// description gives that lookup: winkel134 (level 34, shop 1, first pick, Dutch),
// winkel134_eng, winkel134_fr, winkel134_2 (second pick) ... winkel278_2_fr; level 34 spells
// the English and French second picks of shop 2 with an underscore after "winkel"
// (winkel_234_2_eng). The game finds a row by its numbers (winkel_routine); the names are for
// finding one by name (shop_routine_named).
struct shop_routine {
    const char* name;
    int niveau, winkel, pick, language;
};
inline constexpr int shop_routine_count = 12 * language_count;
// In the order of level, shop, pick and language.
const std::array<shop_routine, shop_routine_count>& shop_routines();

// A routine, taking the article number: it fills the name and price of its own pick from its
// level's table, with that level's cents flag as it is at the call. An article number that
// is not a whole number from 1 to 8 sets nothing.
class shop_lookup {
public:
    shop_lookup() = default;
    shop_lookup(std::nullptr_t) {}
    explicit shop_lookup(const shop_routine* r) : r_(r) {}
    void operator()(shop_picks& p, double artikel) const;
    explicit operator bool() const { return r_ != nullptr; }
    const shop_routine* routine() const { return r_; }
    friend auto operator<=>(const shop_lookup&, const shop_lookup&) = default;

private:
    const shop_routine* r_ = nullptr;
};

// The routine for a level, shop, pick (1 or 2) and language (0, 1, 2); none for any other
// shop, pick or language. A level other than 56 or 78 is taken as 34.
shop_lookup winkel_routine(double niveau, int winkel, int pick, double taal);
// The routine of that name; none for a name the game does not use.
shop_lookup shop_routine_named(std::string_view name);

}  // namespace game
