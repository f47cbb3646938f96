// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/images_ahead.h"

#include "core/globals.h"
#include "core/registry.h"
#include "exercises/exercises.h"
#include "menus/game_choice.h"
#include "menus/leraar.h"
#include "menus/menus.h"
#include "menus/splash.h"
#include "menus/wie_speelt.h"
#include "progress/children.h"
#include "settings/popup_instellingen.h"

namespace game {

namespace {

using uses = std::vector<plat::image_use>;

// What screen s draws itself, with the popups that may open on it, as its owner names them.
void own(uses& u, int s) {
    switch (s) {
        case rm_splash: splash_images(u); break;
        case rm_menu1: main_menu_images(u); break;
        case rm_menu2: level_choice_images(u); break;
        case rm_menu3: game_choice_images(u); break;
        case rm_kies: who_plays_images(u); break;
        case rm_leraar: teacher_images(u); break;
        default:
            if (const int game = game_of_screen(s)) {
                game_screen_images(u);
                registered_game(game).images.get()(u);  // then the game's own, as its row names them
            }
            break;
    }
}

}  // namespace

std::vector<plat::image_use> images_ahead(int screen) {
    uses u;
    own(u, screen);
    child_badge_images(u);
    switch (screen) {
        case rm_init: own(u, rm_splash); break;
        case rm_splash:
            if (progress::has_children()) own(u, rm_kies);
            own(u, rm_menu1);
            settings_popup_images(u);  // behind the main menu's gate: two taps away and more
            break;
        case rm_menu1:
            own(u, rm_menu2);
            settings_popup_images(u);
            if (progress::has_children()) own(u, rm_kies);
            own(u, rm_leraar);
            break;
        case rm_kies: own(u, rm_menu1); break;
        case rm_leraar: own(u, rm_menu1); own(u, rm_kies); break;
        case rm_menu2: own(u, rm_menu3); own(u, rm_menu1); break;
        case rm_menu3:
            for (int s = rm_spel1; s < games_end; ++s) own(u, s);
            own(u, rm_menu2);
            break;
        default:
            if (game_of_screen(screen)) own(u, rm_menu3);
            break;
    }
    return u;
}

}  // namespace game
