// SPDX-License-Identifier: GPL-3.0-or-later
// The games' fixed rules as numbers, for practice "Op maat" (adaptive/practice.h): which
// classes of exercise a level allows, and how often each game poses each of them.
#pragma once

#include <vector>

#include "core/money.h"
#include "platform/random.h"

namespace game {

// Each game's rule in numbers, named by the games' rows (games/registry.cpp).
namespace practice_rules {
std::vector<cents> lay_or_count(plat::rng& r);  // games 1 and 2: the amount
std::vector<cents> change(plat::rng& r);        // game 3: the amount paid, the price
std::vector<cents> two_products(plat::rng& r);  // game 4: the two prices
std::vector<cents> price_list(plat::rng& r);    // game 5: the two articles' prices
std::vector<cents> receipt(plat::rng& r);       // game 6: the three prices
}  // namespace practice_rules

// Fills in every game's rule, starts with no child's practice, and keeps each child's in
// their record.
void install_practice();

}  // namespace game
