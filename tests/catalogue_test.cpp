// SPDX-License-Identifier: GPL-3.0-or-later
// The product catalogue of games 3 and 4: every product has a picture of its own, the draw is
// uniform over the fifteen, and a key that is not in it draws nothing.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "games/catalogue.h"
#include "platform/runtime.h"

using namespace game;

namespace {

TEST(Catalogue, EveryProductHasAPictureOfItsOwnOnItsSheet) {
    const std::set<plat::sprite_id> sheets{spr_items_34_1, spr_item_56_1, spr_item_56_2, spr_item_78_1};
    for (plat::sprite_id s : sheets) {
        EXPECT_EQ(plat::sprite_info(s).frames, 8);  // one frame per article of the shop
        EXPECT_EQ(plat::sprite_info(s).files.size(), 8u);
    }
    std::set<std::pair<plat::sprite_id, int>> pictures;
    std::set<std::string> keys;
    for (const product& p : catalogue()) {
        SCOPED_TRACE(p.key);
        EXPECT_TRUE(sheets.count(p.picture));
        EXPECT_GE(p.frame, 0);
        EXPECT_LT(p.frame, 8);
        pictures.insert({p.picture, p.frame});
        keys.insert(p.key);
        EXPECT_EQ(find_product(p.key), &p);
    }
    // Two products with one picture would leave a child guessing which one is meant.
    EXPECT_EQ(pictures.size(), 15u);
    EXPECT_EQ(keys.size(), 15u);
    // No two sheets' frames share a file either, but the football, which is in two shops.
    std::map<std::string, int> files;
    for (plat::sprite_id s : sheets)
        for (const std::string& f : plat::sprite_info(s).files) ++files[f];
    for (auto& [f, n] : files) EXPECT_EQ(n, f == "twemoji/26bd.svg" ? 2 : 1) << f;
}

TEST(Catalogue, TheDrawIsUniformOverTheFifteenProducts) {
    plat::rng r(7);
    std::map<std::string, int> seen;
    const int n = 15000;
    for (int i = 0; i < n; ++i) ++seen[pick_product(r)];
    ASSERT_EQ(seen.size(), 15u);
    for (auto& [key, count] : seen) {
        EXPECT_NE(find_product(key), nullptr) << key;
        EXPECT_NEAR(count, n / 15, 120) << key;  // about 4 standard deviations
    }
}

TEST(Catalogue, AKeyThatIsNotInItDrawsNothing) {
    for (const char* key : {"", "Spijkerbroek", "T-shirt ", "badeend"}) {
        plat::draw_list d;
        draw_product(d, key, 960, 540);
        EXPECT_TRUE(d.cmds().empty()) << key;
        EXPECT_EQ(find_product(key), nullptr) << key;
    }
    plat::draw_list d;
    draw_product(d, "eend", 100, 200);
    ASSERT_EQ(d.cmds().size(), 2u);
    EXPECT_EQ(d.cmds()[0].spr, spr_product_tile);  // under the picture
    EXPECT_EQ(d.cmds()[1].spr, spr_item_56_1);
    EXPECT_EQ(d.cmds()[1].frame, 7);
    for (auto& c : d.cmds()) {
        EXPECT_EQ(c.x, 100);
        EXPECT_EQ(c.y, 200);
    }
}

}  // namespace
