// SPDX-License-Identifier: GPL-3.0-or-later
// The game choice: a picture tile per game, and the way back to the level choice.
#pragma once

#include "core/image_lists.h"
#include "core/registry.h"
#include "core/widgets.h"

namespace game {

extern plat::sprite_id spr_niveau_ster;
// The games' pictures (spr_spel1 ...), as their rows name them: index 0 is game 1.
extern plat::sprite_id spr_spel_pictures[game_count];
plat::sprite_id spr_spel(int game_number);
// Defines the tiles' pictures and the marks; what the game choice draws.
void game_choice_sprites();
void game_choice_images(std::vector<plat::image_use>& u);

// A tile keeps its pressed look after a release elsewhere, until it is clicked or the screen
// is left. Where it stands, its picture and its mark come from its game's row.
class game_tile : public button {
public:
    explicit game_tile(int game_number);
    void created() override;
    void click() override;
    void draw(plat::draw_list& d) override;

    int nummer;            // 1, 2, ...: leads to rm_spel1, rm_spel2, ...
    bool picture_follows;  // the picture shows frame 1 while pressed
    int mark;              // frame of spr_niveau_ster
};

// Each game's tile is a kind of its own, so that it can be found by kind.
template <int N> class game_tile_of final : public game_tile {
public:
    game_tile_of() : game_tile(N) {}
};
// The tiles by their own names.
using game_1 = game_tile_of<1>;
using game_2 = game_tile_of<2>;
using game_3 = game_tile_of<3>;
using game_4 = game_tile_of<4>;
using game_5 = game_tile_of<5>;
using game_6 = game_tile_of<6>;

}  // namespace game
