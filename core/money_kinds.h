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
    plat::sprite_id img;        // on its button, and wherever it is not on game 1's table
    // On game 1's table: the same picture under an id of its own. The window smooths a picture
    // one way for all of its draws in a frame, so a piece drawn smaller on the table would
    // soften the coin on its button from then on; apart, the button's coin never changes.
    plat::sprite_id table_img;
    double button_scale;  // on a denomination button
    double table_scale;   // laid on the table
    bool note;
};

const std::array<money_kind, 15>& money_kinds();
// Kind 1 to 15; anything else gives kind 1.
const money_kind& kind(int soort);

// Where a note of w x h (layout px, without its shadow) has its marks, from its top-left
// corner: the margin kept from its edges, the window's sides (with that margin), the circle
// of stars, and the room for "EURO" between the window and the stars.
struct note_marks { double edge, window_left, window_right, stars_x, stars_y, stars_r, euro_left, euro_right; };
note_marks note_marks_of(double w, double h);

// Every word and numeral on a piece is at least legible_px display pixels high (the height
// of a capital, cap_height of the font size) where it is drawn; on a smaller display the
// pieces are drawn more simply, the numeral alone.
constexpr double legible_px = 8, cap_height = 0.725;

// The image of kind `soort`, its numerals baked from the kind's value; the manifest
// (assets/manifest.h) defines it and hands its id back.
plat::sprite_def money_sprite(int soort);
void set_money_image(int soort, plat::sprite_id img, plat::sprite_id table_img);

}  // namespace game
