// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/game_choice.h"

#include "core/assets.h"
#include "core/layers.h"
#include "exercises/exercises.h"
#include "menus/menu_buttons.h"
#include "menus/menus.h"

namespace game {

using plat::rt;

plat::sprite_id spr_spel(int game_number) {
    if (game_number < 1 || game_number > 6) game_number = 1;
    return spr_spel_pictures[game_number - 1];
}

void create_menu3() {
    rt().create<button_terug2>(cx(back_button_dx), cy(back_button_dy), layer::controls);
    rt().create<bg_spel>(cx(0), cy(0), layer::table);
    // Column by column, top first.
    const auto& t = game_choice_layout::tiles;
    rt().create<game_1>(cx(t[0].dx), cy(t[0].dy), layer::controls);
    rt().create<game_6>(cx(t[5].dx), cy(t[5].dy), layer::controls);
    rt().create<game_2>(cx(t[1].dx), cy(t[1].dy), layer::controls);
    rt().create<game_5>(cx(t[4].dx), cy(t[4].dy), layer::controls);
    rt().create<game_4>(cx(t[3].dx), cy(t[3].dy), layer::controls);
    rt().create<game_3>(cx(t[2].dx), cy(t[2].dy), layer::controls);
}

// ------------------------------------------------------------------ back button

// Same round button as the game screens' back button, in the same place.
void button_terug2::created() { sprite = spr_button_rond; }

void button_terug2::click() { rt().goto_screen(rm_menu2); }

void button_terug2::draw(plat::draw_list& d) {
    draw_with_icon(d, spr_button_rond, spr_icon_menu, icon);
    // The level badge stays put while the button is pressed.
    d.sprite(spr_button_128_b, 0, x + 24, y + 250);
    int level = level_icon(g().niveau);
    if (level >= 0) d.sprite(spr_icon_menu, level, x + 24, y + 250);
}

// ------------------------------------------------------------------ tiles

void game_tile::created() { sprite = spr_tile; }

void game_tile::click() { rt().goto_screen(rm_spel1 + nummer - 1); }

void game_tile::draw(plat::draw_list& d) {
    d.sprite(spr_tile, on, x, y);
    d.sprite(spr_spel(nummer), picture_follows ? on : 0, x, y - 48 + 8 * on);
    d.sprite(spr_niveau_ster, mark, x, y + 140);
}

}  // namespace game
