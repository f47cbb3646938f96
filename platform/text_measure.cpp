// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_measure.h"

#include <cmath>

namespace plat {

namespace {
// Passes a line to the measuring function that was set, or estimates from its characters when
// there is none.
text_measure_fn& measure_ref() {
    static text_measure_fn m;
    return m;
}
std::size_t code_points(const std::string& s) {
    std::size_t n = 0;
    // Continuation bytes (10xxxxxx) are skipped, so a two-byte é counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void set_text_measure(text_measure_fn m) { measure_ref() = std::move(m); }

double text_width(font_id f, const std::string& line) {
    if (const auto& m = measure_ref()) return m(f, line);
    // An unknown font counts as size 30.
    const double size = f >= 0 && f < font_count() ? font_info(f).size : 30;
    return 0.5 * size * static_cast<double>(code_points(line));
}

}  // namespace plat
