// SPDX-License-Identifier: GPL-3.0-or-later
#include "adaptive/chooser.h"

#include <cmath>
#include <cstdint>

#include "adaptive/rating.h"

namespace adaptive {

// Leaves out the resting class, measures how far each remaining class's predicted chance lies from
// target_chance, and draws one id at random from those near the smallest gap.
int choose(const std::vector<candidate>& allowed, double ability, const std::vector<int>& recent, plat::rng& r) {
    // Twice running already: that class rests this time, if another may be chosen.
    int resting = -1;
    const std::size_t n = recent.size();
    if (n >= 2 && recent[n - 1] == recent[n - 2]) resting = recent[n - 1];
    std::vector<const candidate*> open;
    for (const candidate& c : allowed)
        if (c.id != resting) open.push_back(&c);
    // Nothing is left when the resting class was the only one allowed, so it is posed again rather
    // than none.
    if (open.empty())
        for (const candidate& c : allowed) open.push_back(&c);
    if (open.empty()) return -1;

    // Above any real gap, which is at most 0.75, so the first class always replaces it.
    double best = 2;
    for (const candidate* c : open) best = std::min(best, std::abs(chance(ability, c->difficulty) - target_chance));
    std::vector<int> near;
    for (const candidate* c : open)
        if (std::abs(chance(ability, c->difficulty) - target_chance) <= best + equally_good) near.push_back(c->id);
    return near[static_cast<std::size_t>(r.whole_range(0, static_cast<std::int64_t>(near.size()) - 1))];
}

}  // namespace adaptive
