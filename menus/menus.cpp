// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/menus.h"

#include "core/blocking.h"
#include "menus/popup_credits.h"
#include "menus/popup_taal.h"

namespace game {


void install_menus(hook_table& h) {
    // A fresh run: the settings layer hands its popups over after this.
    menu_settings() = {};
    h.builders[rm_splash] = create_splash;
    h.builders[rm_menu1] = create_menu1;
    h.builders[rm_menu2] = create_menu2;
    h.builders[rm_menu3] = create_menu3;
    // While the language or the credits popup is open, the main menu's buttons do nothing.
    block_while_open<popup_taal>(blocks::menu);
    block_while_open<popup_credits>(blocks::menu);
}

}  // namespace game
