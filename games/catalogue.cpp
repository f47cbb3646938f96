// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/catalogue.h"

#include <vector>

#include "core/assets.h"
#include "platform/assets.h"

namespace game {

plat::sprite_id spr_items_34_1, spr_item_56_1, spr_item_56_2, spr_item_78_1, spr_product_tile;

namespace {
// A picture fills 240 of the tile's 320 px, so even the widest Twemoji keeps an air around it.
constexpr double picture_size = 240;

// Twemoji pictures by code point; where Twemoji has no fitting picture (a skirt, a tablet, a
// Lego brick, ...) our own drawing in the same flat style stands in, under img/.
std::string file(const std::string& f) {
    return f.rfind("img/", 0) == 0 ? f + ".svg" : "twemoji/" + f + ".svg";
}
}  // namespace

plat::sprite_def product_sheet(const char* name, const std::vector<std::string>& articles) {
    plat::sprite_def d;
    d.name = name;
    for (const std::string& a : articles) d.files.push_back(file(a));
    d.frames = static_cast<int>(d.files.size());
    d.width = d.height = picture_size;
    d.xorig = d.yorig = picture_size / 2;
    return d;
}

void catalogue_sprites() {
    // Twemoji pictures by code point, our own drawings under img/.
    // Snacks: fries, hamburger, cheese sandwich, egg sandwich, ice cream, milkshake, cola, sinas.
    spr_items_34_1 = plat::define_sprite(product_sheet(
        "spr_items_34_1", {"1f35f", "1f354", "1f96a", "1f373", "1f366", "1f9cb", "1f964", "1f9c3"}));
    // Toys: ball, skipping rope, water gun, box of Lego, doll, cradle, hoop, rubber duck.
    spr_item_56_1 = plat::define_sprite(product_sheet(
        "spr_item_56_1", {"26bd", "1faa2", "1f52b", "img/spr_product_lego", "1fa86", "1f6cf", "2b55", "1f986"}));
    // Clothes: trousers, T-shirt, skirt, shoes, socks, gloves, dress, cap.
    spr_item_56_2 = plat::define_sprite(product_sheet(
        "spr_item_56_2", {"1f456", "1f455", "img/spr_product_rok", "1f45f", "1f9e6", "1f9e4", "1f457", "1f9e2"}));
    // Electronics: football, playstation, gameboy, game, telephone, tablet, phone case, tablet case.
    spr_item_78_1 = plat::define_sprite(product_sheet(
        "spr_item_78_1", {"26bd", "1f579", "img/spr_product_gameboy", "1f3ae", "1f4f1", "img/spr_product_tablet",
                          "img/spr_product_hoesje", "img/spr_product_tablethoes"}));
    spr_product_tile = plat::define_sprite(centred_image("spr_product_tile", 1, product_tile_size, product_tile_size));
}

void catalogue_images(std::vector<plat::image_use>& u) {
    for (plat::sprite_id id : {spr_product_tile, spr_items_34_1, spr_item_56_1, spr_item_56_2, spr_item_78_1})
        u.push_back({id});
}

namespace {
struct picture {
    product_id id;
    const plat::sprite_id* sheet;
    int frame;
};
constexpr picture pictures[] = {
    {product_id::spijkerbroek, &spr_item_56_2, 0}, {product_id::t_shirt, &spr_item_56_2, 1},
    {product_id::ijsje, &spr_items_34_1, 4},       {product_id::tablet, &spr_item_78_1, 5},
    {product_id::bal, &spr_item_56_1, 0},          {product_id::waterpistool, &spr_item_56_1, 2},
    {product_id::game, &spr_item_78_1, 3},         {product_id::paar_schoenen, &spr_item_56_2, 3},
    {product_id::telefoon, &spr_item_78_1, 4},     {product_id::jurk, &spr_item_56_2, 6},
    {product_id::pop, &spr_item_56_1, 4},          {product_id::rok, &spr_item_56_2, 2},
    {product_id::doosje_lego, &spr_item_56_1, 3},  {product_id::pet, &spr_item_56_2, 7},
    {product_id::eend, &spr_item_56_1, 7},
};
constexpr bool in_product_order() {
    for (std::size_t i = 0; i < std::size(pictures); ++i)
        if (static_cast<std::size_t>(pictures[i].id) != i) return false;
    return std::size(pictures) == product_count;
}
static_assert(in_product_order(), "one picture per product, in the order of the products");
}  // namespace

const std::array<product, product_count>& catalogue() {
    // Made at first use, once the picture sheets are registered.
    static const std::array<product, product_count> c = [] {
        std::array<product, product_count> a{};
        for (std::size_t i = 0; i < a.size(); ++i) {
            const picture& p = pictures[i];
            const product_words& n = product_names(p.id);
            a[i] = {n.with_article[dutch], *p.sheet, p.frame, p.id};
        }
        return a;
    }();
    return c;
}

const product* find_product(const std::string& key) {
    for (const product& p : catalogue())
        if (key == p.key) return &p;
    return nullptr;
}

std::string pick_product(plat::rng& r) {
    const auto& c = catalogue();
    return c[static_cast<std::size_t>(r.whole_range(0, static_cast<std::int64_t>(c.size()) - 1))].key;
}

void draw_product(plat::draw_list& d, const std::string& key, double x, double y) {
    const product* p = find_product(key);
    if (!p) return;
    d.sprite(spr_product_tile, 0, x, y);
    d.sprite(p->picture, p->frame, x, y);
}

}  // namespace game
