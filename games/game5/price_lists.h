// SPDX-License-Identifier: GPL-3.0-or-later
// The eighteen price-list images of game 5: per level, cents setting and language one board
// with two frames, frame 0 for shop 1 and frame 1 for shop 2. The article names and prices
// are baked into each board from the shop tables (games/shop.h), so the list a child reads
// always holds the prices the answer is made of.
#pragma once

#include <string>
#include <vector>

#include "core/languages.h"
#include "core/levels.h"
#include "platform/assets.h"
#include "platform/draw_list.h"
#include "platform/runtime.h"

namespace game {

// [level][cents][language]: spr_lijst_rond_34, spr_lijst_rond_34_eng, spr_lijst_rond_34_fr,
// spr_lijst_cent_34 ... spr_lijst_cent_78_fr, each language's images ending as core/languages.h
// says.
extern plat::sprite_id spr_lijst_boards[level_count][2][language_count];

// Defines the boards and the grocer's sheet; the one board game 5's screen draws at the
// chosen level and language.
void game5_sprites();
void game5_images(std::vector<plat::image_use>& u);

// The board of a level, cents flag and language, as the manifest (assets/manifest.h)
// defines it, and its name.
plat::sprite_def price_list_sprite(const char* name, double niveau, bool with_cents, int taal);
std::string price_list_name(double niveau, bool with_cents, int taal);

// The board for a level, its cents flag and a `taal`; none for a value that names no
// language. A flag other than 0 or 1 (an edited settings file) shows the board with cents,
// since the lookups then take the prices with cents.
plat::sprite_id spr_lijst(double niveau, double centen, double taal);

// Where the board's article cards lie, from the image's top-left corner, for tests and art.
struct price_card { double x, y, w, h; };
price_card price_list_card(int artikel);

// For children who cannot read yet, each card shows its article's picture (the product's
// Twemoji, or our own drawing where there is none), low on the card beside the price tag.
// Every card looks alike: the two articles asked for are not marked. Drawn here only, for a
// board drawn at (x, y).
struct article_picture { plat::sprite_id sheet; int frame; };
article_picture price_list_picture(double niveau, int winkel, int artikel);
void draw_price_list_pictures(plat::draw_list& d, double niveau, int winkel, double x, double y);
constexpr double price_picture_size = 58;
// The card under the layout point (px, py) of a board drawn at (x, y): its article, 1 to 8;
// 0 for none.
int price_list_card_at(double x, double y, double px, double py);

}  // namespace game
