// SPDX-License-Identifier: GPL-3.0-or-later
// Money is held as whole cents, so sums and comparisons are exact: ten 10-cent pieces are
// one euro.
#pragma once

#include <cstdint>
#include <string>

#include "platform/random.h"

namespace game {

using cents = std::int64_t;
inline constexpr cents euro = 100;

// The largest amount any setting allows (the numeric entry's upper limit), in euros.
inline constexpr double largest_amount_limit = 19000;

// Number text: no decimals when whole, else exactly two after a decimal point ("2.50").
std::string number_text(cents c);
// Money text: the number text with a decimal comma, after a euro sign ("€7", "€12,30").
std::string money_text(cents c);
// The money text without the euro sign ("12,30").
std::string amount_text(cents c);
// A count written as a whole number (series counters, `opdrachten`).
std::string whole_text(double v);

// The amount drawing rule, up to a limit of `limit` euros: without cents a whole number of
// euros from 1 to the limit, with cents a whole number of tenths from 0 to the limit.
// A limit from an edited settings file that is not a positive finite number is made sound
// first (see sound_limit).
cents draw_amount(double limit, bool with_cents);
// The same rule on a generator of one's own (practice models sample the rule without
// touching the game's generator).
cents draw_amount(double limit, bool with_cents, plat::rng& r);
// Non-finite or out-of-range limits: nan and anything at or below 0 pose amounts up to
// 1 euro; anything above the largest setting (inf included) is taken as that largest setting.
double sound_limit(double limit);

}  // namespace game
