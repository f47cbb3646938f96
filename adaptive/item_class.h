// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of exercise that practice "Op maat" rates and chooses among. An exercise is known
// by its numbers: games 1 and 2 the amount, game 3 the amount paid and the price, games 4
// to 6 the prices added. Three things make one exercise harder than another, and a class
// holds the exercises alike in all three:
//  - the size of the largest number the child handles (a band): more digits, more kinds of
//    coins and notes, larger numbers to keep in mind;
//  - cents: a price or amount with cents brings the comma and the coins below a euro, a
//    second unit beside the euro;
//  - one more step of work, per game: in games 1 and 2 an amount that takes five or more
//    pieces at the fewest (laying or counting many pieces, and the combinations such as
//    2 + 2 for 4 or 5 + 2 + 2 for 9, make €88 harder than €100); in game 3 a borrow in
//    the subtraction (€20 − €7); in games 4 to 6 a carry in the addition (€8 + €5).
#pragma once

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/money.h"

namespace adaptive {

using game::cents;

using game::game_count;

// Upper ends of the size bands, in euros; the last band holds everything larger.
inline constexpr int band_count = 11;
inline constexpr cents band_top[band_count - 1] = {5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};

struct item_class {
    int band = 0;        // 0 to band_count - 1
    bool cents = false;  // some number has cents
    bool extra = false;  // the game's extra step (pieces, borrow, carry)
    int id() const { return band * 4 + (cents ? 2 : 0) + (extra ? 1 : 0); }
    static item_class of(int id) { return {id / 4, (id & 2) != 0, (id & 1) != 0}; }
    friend bool operator==(const item_class&, const item_class&) = default;
};
inline constexpr int class_count = band_count * 4;

// The class of an exercise of game `game` (1 to 6) with these numbers.
item_class classify(int game, const std::vector<cents>& numbers);

// The fewest coins and notes that make up an amount.
int fewest_pieces(cents amount);

// The difficulty a class starts with before any answer, on the scale of the ratings (the
// log-odds of a wrong answer for a child of ability 0).
double start_difficulty(int game, item_class c);

// The class as the teacher reads it, in a language (0 Dutch, 1 English, 2 French):
// "tot €20, met centen, met onthouden". "" in a language that is none.
std::string describe(int game, item_class c, int language);

}  // namespace adaptive
