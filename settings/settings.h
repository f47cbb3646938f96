// The grown-ups' corner of the main menu: the parental gate, the settings popup with its
// toggles, the number entry fields, and the look of the in-game dialogs they open.
#pragma once

#include <string>

#include "platform/assets.h"

namespace game {

// Hands the gate and the settings popup to the main menu and styles the dialogs; called at
// start-up after the menus are installed.
void install_settings();

// An image of `frames` frames ("name_0.svg" ...), or of one file "name.svg", with its origin

}  // namespace game
