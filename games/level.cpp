#include "games/level.h"

#include <cmath>

#include "core/globals.h"

namespace game {

double level_limit() {
    if (g().niveau == 56) return g().tot56;
    if (g().niveau == 78) return g().tot78;
    return g().tot34;  // 34, and a level not chosen yet
}

bool level_cents() {
    if (g().niveau == 56) return g().centen56 == 1;
    if (g().niveau == 78) return g().centen78 == 1;
    return g().centen34 == 1;
}

cents price_up_to(cents m, plat::rng& r) {
    cents p = static_cast<cents>(std::ceil(r.real(static_cast<double>(m) / euro))) * euro;
    if (m > 0 && p < euro) p = euro;
    return p;
}

}  // namespace game
