// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen products that dress games 3 and 4: a picture, and the names of the words table.
// A product's key is also its Dutch name; its names in the other languages come in two
// versions, since game 3 writes its own article ("A T-shirt") and game 4 puts "A " before the
// name itself ("T-shirt"). The games hold keys and look the names up when they draw. The
// products never change an amount: both games draw their prices on their own.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/words.h"
#include "platform/draw_list.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace game {

// Four picture sheets of eight frames, one frame per article of a shop (frame = article
// number - 1): level 34 shop 1, level 56 shops 1 and 2, level 78 shop 1.
extern plat::sprite_id spr_items_34_1, spr_item_56_1, spr_item_56_2, spr_item_78_1;
// The grocer of level 34, shop 2, pictured on game 5's price list.
extern plat::sprite_id spr_items_34_2;
// The light rounded tile every product stands on, so it reads well on any background.
extern plat::sprite_id spr_product_tile;
constexpr double product_tile_size = 320;

// Defines the four sheets and the tile; what games 3 and 4 draw of them.
void catalogue_sprites();
void catalogue_images(std::vector<plat::image_use>& u);

// A sheet of product pictures, one frame per article: Twemoji pictures by code point, or our
// own drawings named "img/...", where Twemoji has no fitting one.
plat::sprite_def product_sheet(const char* name, const std::vector<std::string>& articles);

struct product {
    const char* key;
    plat::sprite_id picture;
    int frame;
    product_id id;
    // Its name in a language, in the form the asking game uses; nullptr for a language that is none.
    const char* name(product_form form, int language) const { return product_name(id, form, language); }
};

const std::array<product, product_count>& catalogue();
// nullptr for a key that is not in the catalogue, such as the empty key before a first draw.
const product* find_product(const std::string& key);
// A uniform pick among the fifteen keys.
std::string pick_product(plat::rng& r);
// The product's picture on its tile, centred on (x, y); nothing for an unknown key.
void draw_product(plat::draw_list& d, const std::string& key, double x, double y);

}  // namespace game
