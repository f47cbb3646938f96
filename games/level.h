// SPDX-License-Identifier: GPL-3.0-or-later
// The chosen level's settings, as games 1 and 2 draw their amounts from them.
#pragma once

#include "core/money.h"
#include "platform/random.h"

namespace game {

// The largest amount and the cents switch of the chosen level.
double level_limit();
bool level_cents();

// A product's price up to a maximum of m cents, in whole euros: a uniform real in [0, m)
// rounded up, so 1 to m euros for a whole m; 0 only for m = 0 (a draw of exactly 0 would give
// a free product; it counts as the first euro).
cents price_up_to(cents m, plat::rng& r);

}  // namespace game
