// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game5/price_lists.h"

#include <algorithm>
#include <vector>

#include "core/levels.h"
#include "core/money.h"
#include "core/words.h"
#include "games/catalogue.h"
#include "games/shop.h"

namespace game {

plat::sprite_id spr_items_34_2;
plat::sprite_id spr_lijst_boards[level_count][2][language_count];

void game5_sprites() {
    // Game 5's grocer, pictured on its price list only: bread, lettuce, carrot, milk, custard,
    // soup, ice cream, cheese.
    spr_items_34_2 = plat::define_sprite(product_sheet(
        "spr_items_34_2", {"1f35e", "1f96c", "1f955", "1f95b", "1f36e", "1f96b", "1f368", "1f9c0"}));
    // The article names and prices are baked from the shop tables.
    for (int lv = 0; lv < level_count; ++lv)
        for (int c = 0; c < 2; ++c)
            for (int l = 0; l < language_count; ++l) {
                const double niveau = level_table[static_cast<std::size_t>(lv)].niveau;
                const std::string name = price_list_name(niveau, c == 1, l);
                spr_lijst_boards[lv][c][l] = plat::define_sprite(price_list_sprite(name.c_str(), niveau, c == 1, l));
            }
}

// The board and the article pictures of both its shops: eight pictures made in the frame that
// first shows the board would stall it.
void game5_images(std::vector<plat::image_use>& u) {
    if (plat::sprite_id l = spr_lijst(g().niveau, shop_cents_flag(g().niveau), g().taal); l != plat::no_sprite)
        u.push_back({l});
    const plat::sprite_id first = price_list_picture(g().niveau, 1, 1).sheet, second = price_list_picture(g().niveau, 2, 1).sheet;
    u.push_back({first});
    if (second != first) u.push_back({second});
}

namespace {

const char* const regular_font = "Andika-Regular.ttf";
const char* const bold_font = "Andika-Bold.ttf";
constexpr plat::colour name_ink{40, 44, 58, 255}, price_ink{70, 46, 6, 255}, heading_ink{120, 66, 26, 255};

// The board's geometry; the SVGs (spr_lijst_0 red awning for shop 1, spr_lijst_1 green for
// shop 2) are drawn on the same grid: two columns of four cards, a price tag low on each.
constexpr double board_w = 850, board_h = 760;
constexpr double card_w = 375, card_h = 124;
constexpr double tag_dy = 91;        // centre of the tag below the card's top
constexpr double tag_text_dx = 8.5;  // the tag's string hole takes its left end
constexpr double name_room = 345;    // widest name line inside a card
constexpr double price_room = 163;   // inside the tag between its hole and its end, with a margin
constexpr double heading_room = 320; // the heading's underline
// The board stands left of the answer buttons (the first starts at +96 - 100 from the centre)
// and under the back button; its draw point is 324 px left of and 80 below the centre.
constexpr double origin_x = 560, origin_y = 350;

std::size_t letters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
// Andika's letters average under half their size in width; a long name is set smaller
// rather than run over the card's edge.
double fitting(const std::string& s, double size, double room) {
    const double n = static_cast<double>(std::max<std::size_t>(letters(s), 1));
    return std::min(size, room / (0.52 * n));
}

std::vector<plat::baked_text> board_texts(double niveau, int winkel, bool with_cents, int taal) {
    std::vector<plat::baked_text> v;
    v.push_back({word(text_id::price_list_heading, taal), bold_font, board_w / 2, 140, heading_ink, 44, plat::halign::center, heading_room});
    for (int a = 1; a <= shop_articles; ++a) {
        const shop_article& row = shop_row(niveau, winkel, a);
        const price_card c = price_list_card(a);
        const double mid = c.x + c.w / 2;
        // Every name a question can give this article, so the child finds the one asked for.
        const std::string first = row.name(taal, with_cents, 1), second = row.name(taal, with_cents, 2);
        // Two names share one line while that stays large enough to read, else take two.
        const std::string both = first + " / " + second;
        if (first == second) {
            v.push_back({first, regular_font, mid, c.y + 36, name_ink, fitting(first, 30, name_room), plat::halign::center, name_room});
        } else if (fitting(both, 30, name_room) >= 26) {
            v.push_back({both, regular_font, mid, c.y + 36, name_ink, fitting(both, 30, name_room), plat::halign::center, name_room});
        } else {
            const double s = std::min(fitting(first, 24, name_room), fitting(second, 24, name_room));
            v.push_back({first, regular_font, mid, c.y + 19, name_ink, s, plat::halign::center, name_room});
            v.push_back({second, regular_font, mid, c.y + 47, name_ink, s, plat::halign::center, name_room});
        }
        const std::string price = money_text(row.price(with_cents));
        v.push_back({price, bold_font, mid + tag_text_dx, c.y + tag_dy, price_ink, 34, plat::halign::center,
                     price_room - 24});
    }
    return v;
}

}  // namespace

plat::sprite_def price_list_sprite(const char* name, double niveau, bool with_cents, int taal) {
    plat::sprite_def d;
    d.name = name;
    d.files = {"img/spr_lijst_0.svg", "img/spr_lijst_1.svg"};
    d.frames = 2;
    d.width = board_w;
    d.height = board_h;
    d.xorig = origin_x;
    d.yorig = origin_y;
    d.texts = {board_texts(niveau, 1, with_cents, taal), board_texts(niveau, 2, with_cents, taal)};
    return d;
}

price_card price_list_card(int artikel) {
    const int i = std::clamp(artikel, 1, shop_articles) - 1;
    return {42 + 391.0 * (i % 2), 184 + 136.0 * (i / 2), card_w, card_h};
}

article_picture price_list_picture(double niveau, int winkel, int artikel) {
    // The picture sheets hold a shop's articles in its order; level 78's clothes are level 56's.
    const plat::sprite_id sheets[3][2] = {{spr_items_34_1, spr_items_34_2},
                                          {spr_item_56_1, spr_item_56_2},
                                          {spr_item_78_1, spr_item_56_2}};
    const int w = winkel == 2 ? 1 : 0;
    return {sheets[level_index(niveau)][w], std::clamp(artikel, 1, shop_articles) - 1};
}

void draw_price_list_pictures(plat::draw_list& d, double niveau, int winkel, double x, double y) {
    // Left of the tag, in the card's free lower corner, clear of the name above.
    constexpr double dx = 38, dy = tag_dy - 4;
    const double scale = price_picture_size / 240;
    for (int a = 1; a <= shop_articles; ++a) {
        const price_card c = price_list_card(a);
        const article_picture p = price_list_picture(niveau, winkel, a);
        d.sprite(p.sheet, p.frame, x - origin_x + c.x + dx, y - origin_y + c.y + dy, scale, scale);
    }
}

int price_list_card_at(double x, double y, double px, double py) {
    const double ix = px - (x - origin_x), iy = py - (y - origin_y);
    for (int a = 1; a <= shop_articles; ++a) {
        const price_card c = price_list_card(a);
        if (ix >= c.x && ix < c.x + c.w && iy >= c.y && iy < c.y + c.h) return a;
    }
    return 0;
}

plat::sprite_id spr_lijst(double niveau, double centen, double taal) {
    const int t = language_of(taal);
    if (t < 0) return plat::no_sprite;
    const bool c = shop_with_cents(centen);
    static_assert(std::size(spr_lijst_boards) == level_count);
    return spr_lijst_boards[level_index(niveau)][c ? 1 : 0][t];
}

std::string price_list_name(double niveau, bool with_cents, int taal) {
    return std::string(with_cents ? "spr_lijst_cent_" : "spr_lijst_rond_") +
           std::to_string(level_for(niveau).niveau) + languages[taal].suffix;
}

}  // namespace game
