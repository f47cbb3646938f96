// The shops of game 5: per level two shops of eight articles, each with a whole-euro price,
// a price with cents and its names in three languages. The price lists game 5 shows are
// baked from these same tables, so a list can never disagree with a question.
#pragma once

#include <array>
#include <string>

#include "core/money.h"

namespace game {

// The names of one article in one language. A few rows name the article differently when it
// is the first or the second pick of a question, or when the level carries cents.
struct shop_name {
    std::string naam[2][2];  // [with cents][pick - 1]
    const std::string& get(bool with_cents, int pick) const { return naam[with_cents ? 1 : 0][pick == 2 ? 1 : 0]; }
};

struct shop_article {
    cents whole;       // when the level's cents flag is 0
    cents with_cents;  // otherwise; a whole number of tenths
    std::array<shop_name, 3> naam;  // Dutch, English, French
    cents price(bool with_cents_) const { return with_cents_ ? with_cents : whole; }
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

// One lookup routine per level, shop, pick and language, taking the article number. An
// article number that is not a whole number from 1 to 8 sets nothing.
using shop_lookup = void (*)(shop_picks& p, double artikel);
// The routine for a level, shop, pick (1 or 2) and language (0, 1, 2); none for any other.
shop_lookup winkel_routine(double niveau, int winkel, int pick, double taal);

#define CENTJES_SHOP_ROUTINES(V)                                                              \
    void winkel1##V(shop_picks&, double);      void winkel1##V##_eng(shop_picks&, double);    \
    void winkel1##V##_fr(shop_picks&, double); void winkel1##V##_2(shop_picks&, double);      \
    void winkel1##V##_2_eng(shop_picks&, double); void winkel1##V##_2_fr(shop_picks&, double); \
    void winkel2##V(shop_picks&, double);      void winkel2##V##_eng(shop_picks&, double);    \
    void winkel2##V##_fr(shop_picks&, double); void winkel2##V##_2(shop_picks&, double);
CENTJES_SHOP_ROUTINES(34)
CENTJES_SHOP_ROUTINES(56)
CENTJES_SHOP_ROUTINES(78)
#undef CENTJES_SHOP_ROUTINES
// The second-pick English and French routines of shop 2; level 34 spells them with an
// underscore after "winkel".
void winkel_234_2_eng(shop_picks&, double);
void winkel_234_2_fr(shop_picks&, double);
void winkel256_2_eng(shop_picks&, double);
void winkel256_2_fr(shop_picks&, double);
void winkel278_2_eng(shop_picks&, double);
void winkel278_2_fr(shop_picks&, double);

}  // namespace game
