// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/assets.h"
#include "core/core.h"
#include "settings/popup_instellingen.h"

namespace game {

extern plat::sprite_id spr_klas;

namespace L = instellingen_layout;

namespace {
// Smaller than the speaker's plate it is drawn on, to keep clear of the cents switch above.
constexpr double size = 0.75;
constexpr double half = 60 * size;
}  // namespace

// On the language's row, in the right column, with its label before it as the other rows have.
class_button::class_button() : settings_control(look::until_released_anywhere, L::right_x, L::row_y[10] + 5, half, half) {}

void class_button::created() {
    sprite = spr_klas;
    xscale = yscale = size;
}

void class_button::click() { plat::rt().goto_screen(rm_leraar); }

void class_button::draw(plat::draw_list& d) {
    if (const char* t = text_of(text_id::label_class))
        d.text(fnt_button, x - L::right_x + L::right_label_x, y - 5, t, plat::halign::left, plat::valign::middle, ink);
    d.sprite(spr_button_spreek, on, x, y, size, size);
    d.sprite(spr_klas, 0, x, y + 6 * on, size, size);
}

}  // namespace game
