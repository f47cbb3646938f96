// SPDX-License-Identifier: GPL-3.0-or-later
// Practice "Op maat" on the teacher's page, for the child shown: the switch (off until the
// teacher turns it on), and per game the child's ability at the end of each of the last ten
// weeks as a small plot, with the classes of exercise the child has mastered. It opens from
// the child's figures in their place, and goes with them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "adaptive/keeping.h"
#include "menus/leraar.h"

namespace game {

// The switch: "Aan" while on, "Uit" while off; a tap turns it over.
class practice_switch : public word_button {};

class practice_page : public plat::object {
public:
    void created() override;
    void update() override;
    bool settled() const override;  // while its child's figures stay shown
    void destroyed() override;
    void draw(plat::draw_list& d) override;
    // Reads the child's record again (after the switch).
    void refresh();
    progress::child_id who = progress::no_child;
    std::int64_t this_week = 0;
    std::array<std::vector<adaptive::week_point>, game_count> course;
    std::array<std::vector<int>, game_count> mastered;

    // The plot's scale, on the ratings' own: from below the easiest class to above the
    // hardest one a child meets in groups 7 and 8.
    static constexpr double lowest = -2, highest = 6;
    static constexpr int weeks = 10;
    // Mastered classes named per game, the hardest first; the rest are counted.
    static constexpr std::size_t named = 2;
    // Where the switch stands.
    static constexpr double switch_x = 560, switch_y = 900;
};

// Opens the practice of the child shown, or closes it when it is open.
void open_op_maat(progress::child_id who);

}  // namespace game
