// SPDX-License-Identifier: GPL-3.0-or-later
#include <ctime>

#include "progress/progress.h"

namespace progress {

std::int64_t week_of(std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto floor_div = [](std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); };
    // 1 January 1970 was a Thursday: three days on, weeks start on a Monday.
    return floor_div(floor_div(time + tm.tm_gmtoff, 86400) + 3, 7);
}

}  // namespace progress
