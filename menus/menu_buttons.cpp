#include "menus/menu_buttons.h"

#include "core/assets.h"

namespace game {

void menu_button::created() { sprite = spr_button_menu; }

void menu_button::released_over() {
    on = 0;
    click();
}

void menu_button::draw(plat::draw_list& d) {
    // No pressed look: holding the button changes nothing on the screen.
    on = 0;
    d.sprite(spr_button_menu, on, x, y);
    d.sprite(spr_icon_menu, icon, x, y + 8 * on);
}

int level_icon(double niveau) {
    if (niveau == 34) return 5;
    if (niveau == 56) return 6;
    if (niveau == 78) return 7;
    return -1;
}

}  // namespace game
