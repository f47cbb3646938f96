// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' corner of the main menu: the parental gate, the settings popup with its
// toggles, the number entry fields, and the look of the in-game dialogs they open.
#pragma once

#include <string>

#include "core/image_lists.h"
#include "platform/assets.h"

namespace game {

// Hands the gate and the settings popup to the main menu and styles the dialogs; called at
// start-up after the menus are installed.
void install_settings();

// The images of the number dialogs.
extern plat::sprite_id spr_dialog_panel, spr_dialog_bericht, spr_dialog_veld, spr_dialog_toets, spr_dialog_ok,
    spr_dialog_annuleer, spr_dialog_wis;
void dialog_sprites();

}  // namespace game
