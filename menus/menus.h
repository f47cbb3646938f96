// Splash, main menu, level and game choice, language and credits popups.
#pragma once

#include <functional>

#include "core/core.h"
#include "core/hooks.h"

namespace game {

void install_menus(hook_table& h);

// Screen builders.
void create_splash();
void create_menu1();
void create_menu2();
void create_menu3();

// The settings popup and the parental gate are made by the settings layer, which hands them
// to the main menu here at start-up. Left empty, the settings button opens nothing.
struct settings_hooks {
    std::function<void(double x, double y, int depth)> create_gate;      // ouder_control
    std::function<void(double x, double y, int depth)> create_settings;  // popup_instellingen
    std::function<bool()> exists;  // a gate or a settings popup exists
};
settings_hooks& menu_settings();

// While one of the popups over the main menu exists (language choice, credits, settings,
// parental gate), from its creation until it is destroyed, the main menu's buttons do nothing.
bool menu_blocked();

}  // namespace game
