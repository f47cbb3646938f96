// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen euro denominations (`soort` 1 to 15), their values in cents and their images;
// shared by the games and the splash.
#pragma once

#include <array>

#include "core/money.h"
#include "platform/assets.h"

namespace game {

struct money_kind {
    int soort;
    cents value;
    plat::sprite_id img;
    double button_scale;  // on a denomination button
    double table_scale;   // laid on the table
    bool note;
};

const std::array<money_kind, 15>& money_kinds();
// Kind 1 to 15; anything else gives kind 1.
const money_kind& kind(int soort);

// The image of kind `soort`, its numerals baked from the kind's value; the manifest
// (assets/manifest.h) defines it and hands its id back.
plat::sprite_def money_sprite(int soort);
void set_money_image(int soort, plat::sprite_id img);

}  // namespace game
