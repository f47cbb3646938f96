// SPDX-License-Identifier: GPL-3.0-or-later
// The games' fixed rules as numbers, for practice "Op maat" (adaptive/practice.h): which
// classes of exercise a level allows, and how often each game poses each of them.
#pragma once

namespace game {

// Fills in every game's rule, starts with no child's practice, and keeps each child's in
// their record.
void install_practice();

}  // namespace game
