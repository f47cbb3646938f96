// SPDX-License-Identifier: GPL-3.0-or-later
#include "adaptive/item_class.h"

#include <algorithm>
#include <cstdlib>

#include "core/money_kinds.h"
#include "core/registry.h"
#include "core/words.h"

namespace adaptive {

namespace {

int band_of(cents c) {
    const cents e = (std::abs(c) + game::euro - 1) / game::euro;
    int b = 0;
    while (b < band_count - 1 && e > band_top[b]) ++b;
    return b;
}

// Amounts are whole tenths of a euro: columns are counted from the ten cents.
cents in_tenths(cents c) { return std::abs(c) / 10; }

bool carries(const std::vector<cents>& parts) {
    for (cents unit = 10; unit <= 10'000'000; unit *= 10) {
        cents column = 0;
        for (cents p : parts) column += in_tenths(p) % unit;
        if (column >= unit) return true;
    }
    return false;
}

// Paid minus price takes a borrow when some lower part of the price is larger than the same
// part of the amount paid.
bool borrows(cents paid, cents price) {
    for (cents unit = 10; unit <= 10'000'000; unit *= 10)
        if (in_tenths(price) % unit > in_tenths(paid) % unit) return true;
    return false;
}

}  // namespace

int fewest_pieces(cents amount) {
    // Euro coins and notes make any amount fewest by taking the largest kind that fits.
    int n = 0;
    cents rest = std::abs(amount);
    const auto& kinds = game::money_kinds();
    for (auto k = kinds.rbegin(); k != kinds.rend(); ++k) {
        n += static_cast<int>(rest / k->value);
        rest %= k->value;
    }
    return n;
}

item_class classify(int game, const std::vector<cents>& numbers) {
    item_class c;
    if (numbers.empty()) return c;
    c.band = band_of(*std::max_element(numbers.begin(), numbers.end(),
                                       [](cents a, cents b) { return std::abs(a) < std::abs(b); }));
    c.cents = std::any_of(numbers.begin(), numbers.end(), [](cents n) { return n % game::euro != 0; });
    switch (game::registered_game(game).extra.get()) {
        case game::extra_step::pieces: c.extra = fewest_pieces(numbers[0]) >= 5; break;
        case game::extra_step::borrow: c.extra = numbers.size() >= 2 && borrows(numbers[0], numbers[1]); break;
        case game::extra_step::carry: c.extra = carries(numbers); break;
    }
    return c;
}

double start_difficulty(int, item_class c) {
    // Each band a little harder than the one below; cents and the extra step each about as
    // hard as a band and a half.
    return -1.5 + 0.45 * c.band + 0.7 * (c.cents ? 1 : 0) + 0.6 * (c.extra ? 1 : 0);
}

std::string describe(int game, item_class c, int language) {
    using game::text_id;
    auto w = [language](text_id id) -> std::string {
        const char* t = game::word(id, language);
        return t ? t : "";
    };
    if (!game::word(text_id::class_whole, language)) return "";
    std::string s = c.band < band_count - 1
                        ? game::text_in(language, text_id::class_up_to, {game::money_text(band_top[c.band] * game::euro)})
                        : game::text_in(language, text_id::class_over,
                                        {game::money_text(band_top[band_count - 2] * game::euro)});
    s += ", " + w(c.cents ? text_id::class_cents : text_id::class_whole);
    if (c.extra) {
        const game::extra_step e = game::registered_game(game).extra;
        s += ", " + w(e == game::extra_step::pieces   ? text_id::class_pieces
                      : e == game::extra_step::borrow ? text_id::class_borrow
                                                      : text_id::class_carry);
    }
    return s;
}

}  // namespace adaptive
