#include "menus/game_choice.h"

#include "core/assets.h"
#include "core/layers.h"
#include "menus/menu_buttons.h"
#include "menus/menus.h"

namespace game {

using plat::rt;

plat::sprite_id spr_spel(int game_number) {
    if (game_number < 1 || game_number > 6) game_number = 1;
    return spr_spel_pictures[game_number - 1];
}

void create_menu3() {
    rt().create<button_terug2>(cx(-740), cy(-365), layer::controls);
    rt().create<bg_spel>(cx(0), cy(0), layer::table);
    // Top row: games 1, 2, 4; bottom row: games 6, 5, 3.
    rt().create<game_1>(cx(-346), cy(-237), layer::controls);
    rt().create<game_6>(cx(-346), cy(237), layer::controls);
    rt().create<game_2>(cx(124), cy(-237), layer::controls);
    rt().create<game_5>(cx(124), cy(237), layer::controls);
    rt().create<game_4>(cx(594), cy(-237), layer::controls);
    rt().create<game_3>(cx(594), cy(237), layer::controls);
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
    const int f = face();
    d.sprite(spr_tile, f, x, y);
    d.sprite(spr_spel(nummer), picture_follows ? f : 0, x, y - 48 + 8 * f);
    d.sprite(spr_niveau_ster, mark, x, y + 140);
}

}  // namespace game
