// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/images_ahead.h"

#include <initializer_list>

#include "core/assets.h"
#include "core/globals.h"
#include "core/registry.h"
#include "core/words.h"
#include "menus/game_choice.h"
#include "menus/popup_taal.h"
#include "menus/splash.h"
#include "menus/wie_speelt.h"
#include "progress/children.h"
#include "settings/numeric_entry.h"
#include "settings/ouder_control.h"
#include "settings/popup_instellingen.h"
#include "settings/settings.h"
#include "settings/toggles.h"

namespace game {

namespace {

using uses = std::vector<plat::image_use>;

void all(uses& u, std::initializer_list<plat::sprite_id> ids) {
    for (plat::sprite_id id : ids) u.push_back({id});
}

void game_screen(uses& u, int s) {
    // Shared by every game: the question's background first (it is the largest).
    all(u, {bg_spel_img, spr_button_rond, spr_button_spreek, spr_luidspreker, spr_icon_menu, spr_button_128_gr,
            spr_ster_goed, spr_vonk, spr_ster_uitslag, spr_telplaat, spr_popup_end});
    // The question's band, as wide as the view; never stretched more in height than in width.
    u.push_back({spr_vraagband, 0, plat::rt().view().width / 1920});
    // Then the game's own, as its row names them.
    registered_game(game_of_screen(s)).images.get()(u);
}

// What screen s draws itself, with the popups that may open on it.
void own(uses& u, int s) {
    switch (s) {
        case rm_splash: {
            uses sp = splash_images();
            u.insert(u.end(), sp.begin(), sp.end());
            break;
        }
        case rm_menu1:
            all(u, {bg_1_img, spr_button_menu});
            for (int f = 0; f < 4; ++f) u.push_back({spr_icon_menu, f});
            if (language_of(g().taal) < 0)
                u.push_back({spr_popup_taal, 0, std::max(taal_popup_xscale, taal_popup_yscale)});
            // The credits and the parental gate, one tap away.
            all(u, {spr_tile});
            for (plat::sprite_id f : spr_flags) u.push_back({f});
            all(u, {spr_popup_panel, spr_popup_hoog, spr_ouder_ok});
            break;
        case rm_menu2:
            all(u, {bg_2_img, spr_button_menu, spr_button_terug});
            for (int f = 4; f < 8; ++f) u.push_back({spr_icon_menu, f});
            break;
        case rm_menu3:
            all(u, {bg_spel_img, spr_button_128_b, spr_button_rond, spr_niveau_ster, spr_tile});
            for (int f = 4; f < 8; ++f) u.push_back({spr_icon_menu, f});
            for (plat::sprite_id p : spr_spel_pictures) u.push_back({p});
            break;
        case rm_kies: {
            all(u, {bg_2_img, spr_tile, spr_button_menu});
            u.push_back({spr_icon_menu, 2});
            const progress::store& s = progress::db();
            const kind_grid k = grid_for(s.is_open() ? static_cast<int>(s.child_count()) : 0);
            u.push_back({spr_dieren, -1, k.cell * 0.92 / kind_look::tile * 0.7});
            break;
        }
        case rm_leraar:
            all(u, {bg_2_img, spr_button_menu, spr_dialog_ok, spr_dialog_panel, spr_dialog_veld, spr_dialog_toets,
                    spr_dialog_annuleer, spr_dialog_wis});
            u.push_back({spr_icon_menu, 4});
            u.push_back({spr_dieren, -1, 0.7});
            break;
        default:
            if (game_of_screen(s)) game_screen(u, s);
            break;
    }
}

// The chosen child's picture in the corner, on every screen.
void badge(uses& u) {
    if (progress::current() != progress::no_child) u.push_back({spr_dieren, -1, child_badge::scale});
}

// The settings behind the main menu's gate: two taps away and more.
void behind_gate(uses& u) {
    all(u, {spr_toggle_aan, spr_toggle_uit, spr_invoer, spr_vlaggen, spr_slot, spr_dialog_panel, spr_dialog_bericht,
            spr_dialog_veld, spr_dialog_toets, spr_dialog_ok, spr_dialog_annuleer, spr_dialog_wis, spr_klas,
            spr_button_spreek});
}

}  // namespace

std::vector<plat::image_use> images_ahead(int screen) {
    uses u;
    own(u, screen);
    badge(u);
    switch (screen) {
        case rm_init: own(u, rm_splash); break;
        case rm_splash:
            if (progress::has_children()) own(u, rm_kies);
            own(u, rm_menu1);
            behind_gate(u);
            break;
        case rm_menu1:
            own(u, rm_menu2);
            behind_gate(u);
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
