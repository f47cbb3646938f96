// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/menus.h"

namespace game {


void install_menus(hook_table& h) {
    // A fresh run: the settings layer hands its popups over after this.
    menu_settings() = {};
    h.builders[rm_splash] = create_splash;
    h.builders[rm_menu1] = create_menu1;
    h.builders[rm_menu2] = create_menu2;
    h.builders[rm_menu3] = create_menu3;
}

}  // namespace game
