// SPDX-License-Identifier: GPL-3.0-or-later
// The three school levels in one table: the settings that hold each level's largest amount
// and cents switch, the fixed limits of games 3, 4 and 6, the badge, the settings' heading,
// and whether questions are read aloud by themselves. What a level's shops and price boards
// hold is kept with them (games/shop.cpp, games/game5/price_lists.cpp), in tables in the order
// of this one (level_index). The table is known when compiling, so a control can name its
// level's setting as a constant.
#pragma once

#include <array>
#include <cstddef>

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
    const char* badge_text;        // the group numbers that badge carries
    text_id heading;               // the level's heading in the settings popup
    bool reads_aloud;              // questions and results are read without a tap
};

inline constexpr int level_count = 3;
inline constexpr std::array<level_info, level_count> level_table = {{
    {34, &globals::tot34, &globals::centen34, 20 * euro, 30 * euro, &globals::prijs34, 5, 5, "3-4", text_id::label_group34,
     true},
    {56, &globals::tot56, &globals::centen56, 100 * euro, 150 * euro, &globals::prijs56, 15, 6, "5-6", text_id::label_group56,
     false},
    {78, &globals::tot78, &globals::centen78, 200 * euro, 250 * euro, &globals::prijs78, 50, 7, "7-8", text_id::label_group78,
     false},
}};
constexpr const std::array<level_info, level_count>& levels() { return level_table; }

// The level of `niveau`; nullptr for a value that is none (0 before the first choice).
constexpr const level_info* find_level(double niveau) {
    for (const level_info& l : level_table)
        if (niveau == l.niveau) return &l;
    return nullptr;
}
// Its place in the table, 0 to level_count - 1, for tables per level; 0 for a value that is
// none.
constexpr int level_index(double niveau) {
    for (int i = 0; i < level_count; ++i)
        if (niveau == level_table[static_cast<std::size_t>(i)].niveau) return i;
    return 0;
}
// The level whose numbers a game uses: any value other than 56 or 78 (34, a level not chosen
// yet, an edited settings file) plays as groups 3 and 4.
constexpr const level_info& level_for(double niveau) {
    return level_table[static_cast<std::size_t>(level_index(niveau))];
}
// The chosen level.
inline const level_info& current_level() { return level_for(g().niveau); }

}  // namespace game
