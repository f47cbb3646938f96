// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/menu_buttons.h"

#include "core/levels.h"

#include "core/assets.h"

namespace game {

void menu_button::created() { sprite = spr_button_menu; }

void menu_button::draw(plat::draw_list& d) { draw_with_icon(d, spr_button_menu, spr_icon_menu, icon); }

int level_icon(double niveau) {
    const level_info* l = find_level(niveau);
    return l ? l->badge : -1;
}

}  // namespace game
