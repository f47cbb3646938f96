// Splash, main menu, level and game choice, language and credits popups.
#pragma once

#include "core/core.h"
#include "core/hooks.h"

namespace game {

void install_menus(hook_table& h);

}  // namespace game
