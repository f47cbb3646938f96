// SPDX-License-Identifier: GPL-3.0-or-later
// The receipt of game 6: a paper slip with the shop's name and an empty total; the
// controller writes the three articles and their prices onto it.
#pragma once

#include "platform/runtime.h"

namespace game {

// Frame 0 Dutch, 1 English, 2 French: the receipt's own words are baked into each frame,
// with "?" in the total box; frames 3 to 5 the same with the box free for the known total.
extern plat::sprite_id spr_bonnetje;
plat::sprite_def receipt_sprite();
// Defines the receipt (one frame per language, its own words baked in); the frames of the
// chosen language, without and with the total, for game 6's screen.
void game6_sprites();
void game6_images(std::vector<plat::image_use>& u);

// A tap on the receipt reads its three lines, name and price, for a child who cannot read yet.
class bonnetje : public plat::object {
public:
    void created() override;
    void draw(plat::draw_list& d) override;
    void released_over() override;
};

}  // namespace game
