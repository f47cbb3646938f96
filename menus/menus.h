// SPDX-License-Identifier: GPL-3.0-or-later
// Splash, main menu, level and game choice, language and credits popups.
#pragma once

#include <functional>

#include "core/image_lists.h"
#include "core/core.h"
#include "core/hooks.h"

namespace game {

void install_menus(hook_table& h);

// The main menu and the level choice: four buttons in a row, as offsets from the centre.
// Main menu: play, settings, credits, end; level choice: back, 3-4, 5-6, 7-8.
namespace menu_layout {
constexpr double row_dy = 100;
constexpr double column_dx[4] = {-480, -160, 160, 480};
constexpr double kiosk_column_dx[3] = {-320, 0, 320};  // play, settings, credits
constexpr double popup_y = 440;  // the centre of the popups that open over the main menu
}  // namespace menu_layout

// Screen builders.
void create_splash();
void create_menu1();
void create_menu2();
void create_menu3();
// What the main menu draws, with the popups it opens; what the level choice draws.
void main_menu_images(std::vector<plat::image_use>& u);
void level_choice_images(std::vector<plat::image_use>& u);

// The settings popup and the parental gate are made by the settings layer, which hands them
// to the main menu here at start-up. Left empty, the settings button opens nothing.
struct settings_hooks {
    std::function<void(double x, double y, int depth)> create_gate;      // ouder_control
    std::function<void(double x, double y, int depth)> create_settings;  // popup_instellingen
};
settings_hooks& menu_settings();

}  // namespace game
