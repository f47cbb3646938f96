// SPDX-License-Identifier: GPL-3.0-or-later
#include "adaptive/rating.h"

#include <algorithm>
#include <cmath>

#include "core/registry.h"

namespace adaptive {

double chance(double ability, double difficulty) { return 1.0 / (1.0 + std::exp(difficulty - ability)); }

double log_odds(double p) { return std::log(p / (1.0 - p)); }

double child_step(int answers) {
    // About what a fit of all answers would move by: large at first, near 1/(0.19 n) later
    // (0.19 being p(1 - p) at three in four right), never so small that a child's growth is
    // missed.
    return std::max(0.05, 1.5 / (1.0 + 0.3 * answers));
}

double class_step(int answers) { return std::max(0.02, 0.5 / (1.0 + 0.05 * answers)); }

double quick_seconds(int game) { return game::registered_game(game).quick_seconds; }

double score(int game, bool right, double seconds) {
    if (!right) return 0;
    const double quick = quick_seconds(game), slow = 3 * quick;
    if (!(seconds > quick)) return 1;  // a time that is no number counts as quick
    if (seconds >= slow) return 0.6;
    return 1 - 0.4 * (seconds - quick) / (slow - quick);
}

double update(rating& child, rating& item, double s) {
    const double p = chance(child.value, item.value);
    const double d = s - p;
    child.value += child_step(child.answers) * d;
    item.value -= class_step(item.answers) * d;
    ++child.answers;
    ++item.answers;
    return p;
}

}  // namespace adaptive
