// SPDX-License-Identifier: GPL-3.0-or-later
// One row per game. A new game is a folder of its own under games/, a screen rm_spelN in
// core/globals.h and a row here: its screen, builder and tile, its images (defined, and made
// ahead of its screen), its practice "Op maat" and its place in the child's record and on the
// teacher's page follow from the row.
#include "core/registry.h"

#include <iterator>

#include "core/layers.h"
#include "exercises/exercises.h"
#include "games/game1/control.h"
#include "games/game2/game2_control.h"
#include "games/game3/game3_control.h"
#include "games/game4/game4_control.h"
#include "games/catalogue.h"
#include "games/game5/game5_control.h"
#include "games/game5/price_lists.h"
#include "games/game6/bonnetje.h"
#include "games/game6/game6_control.h"
#include "games/games.h"
#include "games/practice_models.h"

namespace game {

namespace {

using plat::rt;

// The game choice's grid: three columns 470 px apart, two rows; the marks say how hard a
// game is (0 the easiest, 2 the hardest).
constexpr double left = -346, middle = 124, right = 594, top = -237, bottom = 237;

constexpr game_entry rows[] = {
    {.number = 1,  // lay down an amount
     .make = &make_controller<control, layer::controls>,
     .tile = {left, top}, .picture = "spr_spel1", .picture_follows = true, .mark = 0,
     .practice = practice_rules::lay_or_count, .extra = extra_step::pieces, .quick_seconds = 15,
     .sprites = nullptr, .images = game1_images},
    {.number = 2,  // count the money shown
     .make = &make_controller<game2_control, layer::game_control>,
     .tile = {middle, top}, .picture = "spr_spel2", .picture_follows = true, .mark = 0,
     .practice = practice_rules::lay_or_count, .extra = extra_step::pieces, .quick_seconds = 8,
     .sprites = nullptr, .images = game2_images},
    {.number = 3,  // the change
     .make = &make_controller<game3_control, layer::game_control>,
     .tile = {right, bottom}, .picture = "spr_spel3", .picture_follows = true, .mark = 2,
     .practice = practice_rules::change, .extra = extra_step::borrow, .quick_seconds = 8,
     .sprites = catalogue_sprites, .images = catalogue_images},
    {.number = 4,  // two products together
     .make = &make_controller<game4_control, layer::game_control>,
     .tile = {right, top}, .picture = "spr_spel4", .picture_follows = false, .mark = 2,
     .practice = practice_rules::two_products, .extra = extra_step::carry, .quick_seconds = 8,
     .sprites = catalogue_sprites, .images = catalogue_images},
    {.number = 5,  // a shop's price list
     .make = &make_controller<game5_control, layer::game_control>,
     .tile = {middle, bottom}, .picture = "spr_spel5", .picture_follows = false, .mark = 1,
     .practice = practice_rules::price_list, .extra = extra_step::carry, .quick_seconds = 8,
     .sprites = game5_sprites, .images = game5_images},
    {.number = 6,  // a receipt, and the receipt beside the question
     .make =
         [] {
             make_controller<game6_control, layer::game_control>();
             rt().create<bonnetje>(cx(game6_layout::receipt.dx), cy(game6_layout::receipt.dy), layer::controls);
         },
     .tile = {left, bottom}, .picture = "spr_spel6", .picture_follows = true, .mark = 1,
     .practice = practice_rules::receipt, .extra = extra_step::carry, .quick_seconds = 8,
     .sprites = game6_sprites, .images = game6_images},
};

static_assert(std::size(rows) == game_count, "one row per game screen (rm_spel1 ... in core/globals.h)");

constexpr bool numbered_in_order() {
    for (int i = 0; i < game_count; ++i)
        if (rows[i].number != i + 1) return false;
    return true;
}
static_assert(numbered_in_order(), "row i is game i + 1");

constexpr bool tiles_apart() {
    for (int i = 0; i < game_count; ++i)
        for (int j = i + 1; j < game_count; ++j) {
            const tile_place a = rows[i].tile, b = rows[j].tile;
            if (a.dx == b.dx && a.dy == b.dy) return false;
        }
    return true;
}
static_assert(tiles_apart(), "every tile has a place of its own");

}  // namespace

std::span<const game_entry> registered_games() { return rows; }

const game_entry& registered_game(int number) {
    return rows[number >= 1 && number <= game_count ? number - 1 : 0];
}

void install_games() { install_practice(); }

}  // namespace game
