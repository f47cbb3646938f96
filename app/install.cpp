// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/install.h"

#include "app/images_ahead.h"

#include "assets/manifest.h"
#include "core/blocking.h"
#include "core/core.h"
#include "core/hooks.h"
#include "core/school.h"
#include "exercises/exercises.h"
#include "games/games.h"
#include "menus/menus.h"
#include "menus/wie_speelt.h"
#include "settings/popup_instellingen.h"
#include "settings/settings.h"

namespace game {

void install(plat::runtime& r) {
    register_assets();
    reset_globals();
    reset_blocks();
    hook_table& h = hooks();
    h.builders[rm_init] = create_init;
    install_menus(h);
    install_settings();
    install_exercises(h);
    install_games();
    install_children(h);
    std::vector<plat::builder_fn> b(h.builders.begin(), h.builders.end());
    r.set_screens(screen_count, std::move(b));
    r.set_images_ahead(images_ahead);
    // A kiosk closes only for a grown-up: while the settings popup is open, behind the gate.
    r.set_close_guard([] { return !school().kiosk || plat::rt().exists<popup_instellingen>(); });
}

}  // namespace game
