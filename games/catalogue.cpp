#include "games/catalogue.h"

#include <vector>

#include "core/assets.h"
#include "platform/assets.h"

namespace game {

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

const std::array<product, 15>& catalogue() {
    // The names are the games' own words, blanks included: five French names of game 4 end
    // in a blank, which the question keeps.
    static const std::array<product, 15> c{{
        {"spijkerbroek", spr_item_56_2, 0, "Trousers", "Un pantalon", "pair of trousers", "Un pantalon"},
        {"T-shirt", spr_item_56_2, 1, "A T-shirt", "Un tee-shirt", "T-shirt", "Un tee-shirt "},
        {"ijsje", spr_items_34_1, 4, "An ice cream", "Une glace", "ice cream", "Une glace"},
        {"tablet", spr_item_78_1, 5, "A tablet", "Une tablette", "tablet", "Une tablette"},
        {"bal", spr_item_56_1, 0, "A ball", "Un ballon de foot", "ball", "Un ballon de foot"},
        {"waterpistool", spr_item_56_1, 2, "A water gun", "Un pistolet à eau", "watergun", "Un pistolet à eau "},
        {"game", spr_item_78_1, 3, "A game", "Un jeu", "game", "Un jeu "},
        {"paar schoenen", spr_item_56_2, 3, "A pair of shoes", "Une paire de chaussures", "pair of shoes",
         "Une paire de chaussures"},
        {"telefoon", spr_item_78_1, 4, "A telephone", "Un téléphone mobile", "telephone", "Un téléphone mobile"},
        {"jurk", spr_item_56_2, 6, "A dress", "Une robe", "dress", "Une robe"},
        {"pop", spr_item_56_1, 4, "A doll", "Une poupée", "doll", "Une poupée "},
        {"rok", spr_item_56_2, 2, "A skirt", "Une jupe", "skirt", "Une jupe"},
        {"doosje lego", spr_item_56_1, 3, "A box of Lego", "Une boîte de legos", "box of Lego", "Une boîte de legos"},
        {"pet", spr_item_56_2, 7, "A hat", "Une casquette", "hat", "Une casquette "},
        {"eend", spr_item_56_1, 7, "A rubber duck", "Un canard", "duck", "Un canard"},
    }};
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
