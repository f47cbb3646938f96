// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the next exercise's class: among the classes the level allows, the one whose
// predicted chance of a right answer is closest to three in four, a chance at which a child
// succeeds most of the time and still learns. For variety a class is never chosen a third
// time running while another is allowed, and classes as good as the best (within a few
// hundredths of chance) take turns at random.
#pragma once

#include <vector>

#include "platform/random.h"

namespace adaptive {

inline constexpr double target_chance = 0.75;
// Predicted chances this close to the best one's count as equally good.
inline constexpr double equally_good = 0.03;

struct candidate {
    int id;             // the class
    double difficulty;  // its rating now
};

// The class to pose next for a child of ability `ability`, given the classes posed last in
// this game (newest last); -1 when nothing is allowed.
int choose(const std::vector<candidate>& allowed, double ability, const std::vector<int>& recent, plat::rng& r);

}  // namespace adaptive
