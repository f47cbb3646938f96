// The three school levels and everything that differs between them, in one table: the
// settings that hold each level's largest amount and cents switch, the fixed limits of games
// 3, 4 and 6, the badge, and whether questions are read aloud by themselves.
#pragma once

#include <array>

#include "core/globals.h"
#include "core/money.h"
#include "core/words.h"

namespace game {

struct level_info {
    int niveau;                    // 34, 56, 78: school groups 3-4, 5-6, 7-8
    double globals::*tot;          // largest amount of games 1 and 2
    double globals::*centen;       // 1 when the level's amounts carry cents
    cents change_max;              // game 3: the largest amount to pay
    cents pair_max;                // game 4: the largest price of each product
    double globals::*prijs;        // game 6: where the receipt's price cap is kept
    double receipt_cap;            // game 6: that cap, in euros
    int badge;                     // frame of spr_icon_menu on the level's button and badge
    text_id heading;               // the level's heading in the settings popup
    bool reads_aloud;              // questions and results are read without a tap
};

inline constexpr int level_count = 3;
const std::array<level_info, level_count>& levels();

// The level of `niveau`; nullptr for a value that is none (0 before the first choice).
const level_info* find_level(double niveau);
// The level whose numbers a game uses: any value other than 56 or 78 (34, a level not chosen
// yet, an edited settings file) plays as groups 3 and 4.
const level_info& level_for(double niveau);
// Its place in the table, 0 to level_count - 1, for tables per level.
int level_index(double niveau);
// The chosen level.
inline const level_info& current_level() { return level_for(g().niveau); }

}  // namespace game
