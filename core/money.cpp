// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/money.h"

#include <cmath>
#include <cstdio>

#include "platform/runtime.h"

namespace game {

std::string number_text(cents c) {
    bool neg = c < 0;
    // Negated as unsigned, because the lowest int64 has no positive counterpart.
    std::uint64_t a = neg ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
    char buf[48];
    // The sign is printed apart from the magnitude: -250 gives "-2.50", 1205 gives "12.05", 700
    // gives "7".
    if (a % 100 == 0)
        std::snprintf(buf, sizeof buf, "%s%llu", neg ? "-" : "", static_cast<unsigned long long>(a / 100));
    else
        std::snprintf(buf, sizeof buf, "%s%llu.%02llu", neg ? "-" : "", static_cast<unsigned long long>(a / 100),
                      static_cast<unsigned long long>(a % 100));
    return buf;
}

std::string amount_text(cents c) {
    std::string s = number_text(c);
    for (char& ch : s) if (ch == '.') ch = ',';
    return s;
}

// The bytes are the euro sign in UTF-8; a minus comes after it, as in "€-2,50".
std::string money_text(cents c) { return "\xE2\x82\xAC" + amount_text(c); }

std::string whole_text(double v) {
    if (!std::isfinite(v)) return "0";
    // The largest finite double has 309 digits before the point, so it fits.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

double sound_limit(double limit) {
    // nan fails every comparison, so it needs its own test.
    if (std::isnan(limit) || limit <= 0) return 1;
    if (limit > largest_amount_limit) return largest_amount_limit;
    return limit;
}

cents draw_amount(double limit, bool with_cents) { return draw_amount(limit, with_cents, plat::rt().random()); }

cents draw_amount(double limit, bool with_cents, plat::rng& g) {
    double l = sound_limit(limit);
    double r = g.real(l);
    if (!with_cents) {
        // Rounded up to whole euros: 3.2 becomes 4, returned as 400 cents.
        double e = std::ceil(r);
        if (e < 1) e = 1;  // a draw of exactly 0 still asks for something
        return static_cast<cents>(e) * 100;
    }
    // Rounded to the nearest tenth: 3.27 becomes 33 tenths, 330 cents; a draw under 0.05 gives 0.
    return static_cast<cents>(std::llround(r * 10)) * 10;
}

}  // namespace game
