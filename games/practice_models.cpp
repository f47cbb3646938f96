// SPDX-License-Identifier: GPL-3.0-or-later
// Each rule draws what its game's controller draws, in numbers only: the same amount rule
// and price rules on the same limits, without the names and pictures around them. The test
// of the seam (practice_test) poses every class these rules allow through the real games.
#include "games/practice_models.h"

#include "adaptive/keeping.h"
#include "adaptive/practice.h"
#include "core/levels.h"
#include "core/registry.h"
#include "games/level.h"
#include "games/shop.h"

namespace game {

namespace {
cents rounded_up(cents m) { return (m + euro - 1) / euro * euro; }
}  // namespace

namespace practice_rules {

using numbers = std::vector<cents>;

numbers lay_or_count(plat::rng& r) { return {draw_amount(level_limit(), level_cents(), r)}; }

numbers change(plat::rng& r) {
    const cents most = draw_amount(static_cast<double>(current_level().change_max) / euro, level_cents(), r);
    const cents price = price_up_to(most, r);
    return {rounded_up(most), price};
}

numbers two_products(plat::rng& r) {
    const double l = static_cast<double>(current_level().pair_max) / euro;
    const cents a = draw_amount(l, level_cents(), r), b = draw_amount(l, level_cents(), r);
    return {price_up_to(a, r), price_up_to(b, r)};
}

numbers price_list(plat::rng& r) {
    const int winkel = static_cast<int>(r.whole_range(1, 2));
    const int first = static_cast<int>(r.whole_range(1, 7));
    int second = static_cast<int>(r.whole_range(1, 7));
    while (second == first) second = static_cast<int>(r.whole_range(1, 7));
    const bool c = shop_with_cents(shop_cents_flag(g().niveau));
    return {shop_row(g().niveau, winkel, first).price(c), shop_row(g().niveau, winkel, second).price(c)};
}

numbers receipt(plat::rng& r) {
    numbers v;
    for (int i = 0; i < 3; ++i) {
        const cents p = draw_amount(current_level().receipt_cap, level_cents(), r);
        v.push_back(p == 0 ? euro : p);
    }
    return v;
}

}  // namespace practice_rules

void install_practice() {
    for (const game_entry& e : registered_games()) adaptive::set_model(e.number, e.practice.get());
    adaptive::reset();
    // Each child's practice lives in their record.
    adaptive::set_keeper({adaptive::follow_child, adaptive::keep});
}

}  // namespace game
