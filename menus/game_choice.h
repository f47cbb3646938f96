// SPDX-License-Identifier: GPL-3.0-or-later
// The game choice: six picture tiles, one per game, and the way back to the level choice.
#pragma once

#include "core/widgets.h"

namespace game {

extern plat::sprite_id spr_niveau_ster;
// spr_spel1 ... spr_spel6: index 0 is game 1.
extern plat::sprite_id spr_spel_pictures[6];
plat::sprite_id spr_spel(int game_number);

// Where the tiles stand, from the centre, by game number - 1: top row games 1, 2, 4; bottom
// row games 6, 5, 3.
namespace game_choice_layout {
struct place { double dx, dy; };
constexpr place tiles[6] = {{-346, -237}, {124, -237}, {594, 237}, {594, -237}, {124, 237}, {-346, 237}};
}  // namespace game_choice_layout

// A tile keeps its pressed look after a release elsewhere, until it is clicked or the screen
// is left.
class game_tile : public button {
public:
    game_tile(int game_number, bool picture_pressed_frame, int mark_frame)
        : button(look::until_released_over), nummer(game_number), picture_follows(picture_pressed_frame),
          mark(mark_frame) {}
    void created() override;
    void click() override;
    void draw(plat::draw_list& d) override;

    int nummer;            // 1 to 6, leads to rm_spel1 ... rm_spel6
    bool picture_follows;  // the picture shows frame 1 while pressed
    int mark;              // frame of spr_niveau_ster
};

// Game number, whether the picture shows its pressed frame, and the mark: games 1 and 2 are
// the easiest, 3 and 4 the hardest.
using game_1 = kind_with<game_tile, 1, true, 0>;
using game_2 = kind_with<game_tile, 2, true, 0>;
using game_3 = kind_with<game_tile, 3, true, 2>;
using game_4 = kind_with<game_tile, 4, false, 2>;
using game_5 = kind_with<game_tile, 5, false, 1>;
using game_6 = kind_with<game_tile, 6, true, 1>;

}  // namespace game
