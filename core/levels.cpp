/*
 * Keeps one row of settings and limits per school level and finds a row by its niveau; level_index
 * and level_for both rest on find_level.
 */
#include "core/levels.h"

namespace game {

const std::array<level_info, level_count>& levels() {
    static const std::array<level_info, level_count> t = {{
        {34, &globals::tot34, &globals::centen34, 20 * euro, 30 * euro, &globals::prijs34, 5, 5,
         text_id::label_group34, true},
        {56, &globals::tot56, &globals::centen56, 100 * euro, 150 * euro, &globals::prijs56, 15, 6,
         text_id::label_group56, false},
        {78, &globals::tot78, &globals::centen78, 200 * euro, 250 * euro, &globals::prijs78, 50, 7,
         text_id::label_group78, false},
    }};
    return t;
}

const level_info* find_level(double niveau) {
    for (const level_info& l : levels())
        if (niveau == l.niveau) return &l;
    return nullptr;
}

int level_index(double niveau) {
    const level_info* l = find_level(niveau);
    // The row's distance from the table's start is its index: 78 gives 2. An unknown niveau gives
    // 0, so level_for falls back to the row of 34.
    return l ? static_cast<int>(l - levels().data()) : 0;
}

const level_info& level_for(double niveau) { return levels()[static_cast<std::size_t>(level_index(niveau))]; }

}  // namespace game
