#include "menus/menu_buttons.h"

#include "core/assets.h"

namespace game {

void menu_button::created() { sprite = spr_button_menu; }

void menu_button::draw(plat::draw_list& d) { draw_with_icon(d, spr_button_menu, spr_icon_menu, icon); }

int level_icon(double niveau) {
    if (niveau == 34) return 5;
    if (niveau == 56) return 6;
    if (niveau == 78) return 7;
    return -1;
}

}  // namespace game
