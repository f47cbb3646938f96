// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/level.h"

#include <cmath>

#include "core/levels.h"

namespace game {

double level_limit() { return g().*current_level().tot; }

bool level_cents() { return g().*current_level().centen == 1; }

cents price_up_to(cents m, plat::rng& r) {
    // A maximum that is not whole euros can be exceeded: for 250 cents, a draw of 2.3 becomes 3
    // euros, 300 cents.
    cents p = static_cast<cents>(std::ceil(r.real(static_cast<double>(m) / euro))) * euro;
    if (m > 0 && p < euro) p = euro;
    return p;
}

}  // namespace game
