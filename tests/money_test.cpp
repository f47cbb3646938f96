// SPDX-License-Identifier: GPL-3.0-or-later
// Money text and the amount drawing rule, exact to the cent.
#include <gtest/gtest.h>

#include <cmath>

#include "core/money.h"
#include "tests/harness.h"

namespace {

TEST(MoneyText, WholeAmountsHaveNoDecimalsOthersExactlyTwoWithAComma) {
    struct c { game::cents v; const char* number; const char* money; };
    // The euro sign's bytes stand in a literal of their own because a hex escape takes in every
    // hex digit after it: "\xAC7" would be one escape too large for a char.
    const c cases[] = {
        {700, "7", "\xE2\x82\xAC" "7"},          {1230, "12.30", "\xE2\x82\xAC" "12,30"},
        {250, "2.50", "\xE2\x82\xAC" "2,50"},    {5, "0.05", "\xE2\x82\xAC" "0,05"},
        {0, "0", "\xE2\x82\xAC" "0"},            {1899990, "18999.90", "\xE2\x82\xAC" "18999,90"},
        {-150, "-1.50", "\xE2\x82\xAC" "-1,50"},
    };
    for (auto& k : cases) {
        EXPECT_EQ(game::number_text(k.v), k.number);
        EXPECT_EQ(game::money_text(k.v), k.money);
    }
    EXPECT_EQ(game::whole_text(5), "5");
    // Not a number has no digits to show, so it must read as 0.
    EXPECT_EQ(game::whole_text(std::nan("")), "0");
}

TEST(AmountRule, WholeEurosRunFromOneToTheLimitAndTenthsFromZero) {
    test::harness h;
    bool saw_low = false, saw_high = false, saw_zero = false, saw_top = false;
    for (int i = 0; i < 4000; ++i) {
        // The limit is in euros, the result in cents: 5 allows 100, 200, 300, 400 and 500.
        game::cents a = game::draw_amount(5, false);
        ASSERT_TRUE(a >= 100 && a <= 500 && a % 100 == 0) << a;
        saw_low |= a == 100;
        saw_high |= a == 500;
        game::cents b = game::draw_amount(2, true);
        ASSERT_TRUE(b >= 0 && b <= 200 && b % 10 == 0) << b;
        saw_zero |= b == 0;
        saw_top |= b == 200;
    }
    // The range checks alone would pass if an end were never drawn; these flags prove both limits
    // are included.
    EXPECT_TRUE(saw_low && saw_high && saw_zero && saw_top);
}

}  // namespace
