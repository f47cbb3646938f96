// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/menu_buttons.h"

#include "core/levels.h"

#include "core/assets.h"

namespace game {

// Asked here and not in the constructor, where the virtual image() would still give menu_button's
// own and a back_menu_button would start with the wrong sprite.
void menu_button::created() { sprite = image(); }

void menu_button::draw(plat::draw_list& d) { draw_with_icon(d, image(), spr_icon_menu, icon); }

plat::sprite_id menu_button::image() const { return spr_button_menu; }
plat::sprite_id back_menu_button::image() const { return spr_button_terug; }

int level_icon(double niveau) {
    const level_info* l = find_level(niveau);
    return l ? l->badge : -1;
}

}  // namespace game
