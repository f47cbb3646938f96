// SPDX-License-Identifier: GPL-3.0-or-later
// The level choice: back to the main menu, or one of the three school levels.
#include "menus/menu_buttons.h"
#include "core/assets.h"
#include "core/layers.h"
#include "menus/menus.h"

namespace game {

using plat::rt;

void create_menu2() {
    rt().create<bg_2>(cx(0), cy(0), layer::menu_background);
    const auto& col = menu_layout::column_dx;
    const double row = cy(menu_layout::row_dy);
    rt().create<button_34>(cx(col[1]), row, layer::controls);
    rt().create<button_terug>(cx(col[0]), row, layer::controls);
    rt().create<button_56>(cx(col[2]), row, layer::controls);
    rt().create<button_78>(cx(col[3]), row, layer::controls);
}

void menu_click::back_to_main_menu() { rt().goto_screen(rm_menu1); }

void level_button::click() {
    // Stored before the screen change is asked for, so whatever builds rm_menu3 can already read
    // the chosen level.
    g().niveau = levels()[level].niveau;
    rt().goto_screen(rm_menu3);
}

void level_choice_images(std::vector<plat::image_use>& u) {
    add_images(u, {bg_2_img, spr_button_menu, spr_button_terug});
    // Frame 4 is the back button's icon; 0 to 3 are listed by the main menu. A level whose badge
    // lies outside 4 to 7 needs its frame added here too.
    for (int f = 4; f < 8; ++f) u.push_back({spr_icon_menu, f});
}

}  // namespace game
