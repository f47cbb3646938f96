// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace plat {

// Draws numbers from the engine the object holds, so the same seed and the same calls in the same
// order give the same sequence.
double rng::real(double x) {
    if (!(x > 0) || !std::isfinite(x)) return 0;
    std::uniform_real_distribution<double> d(0.0, x);
    double v = d(eng_);
    // Rounding inside the distribution can return x itself; stepping down to the nearest smaller
    // double keeps x excluded.
    return v < x ? v : std::nextafter(x, 0.0);
}

double rng::real_range(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return std::isfinite(a) ? a : 0;
    if (b < a) std::swap(a, b);
    if (a == b) return a;
    std::uniform_real_distribution<double> d(a, b);
    return d(eng_);
}

std::int64_t rng::whole_range(std::int64_t a, std::int64_t b) {
    if (b < a) std::swap(a, b);
    std::uniform_int_distribution<std::int64_t> d(a, b);
    return d(eng_);
}

std::uint64_t clock_seed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace plat
