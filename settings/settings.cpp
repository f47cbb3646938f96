// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include "core/assets.h"
#include "core/blocking.h"
#include "menus/menus.h"
#include "platform/runtime.h"
#include "platform/dialogs.h"
#include "settings/ouder_control.h"
#include "settings/popup_instellingen.h"

namespace game {

using plat::rt;

namespace {
// The runtime draws the dialogs' images at the sizes of its own layout.
plat::dialog_style dialog_look() {
    plat::dialog_style s;
    // The sprite ids are copied here, so dialog_sprites must have run before install_settings
    // builds this style; ids defined later would not reach it.
    s.panel = spr_dialog_panel;
    s.message_panel = spr_dialog_bericht;
    s.field = spr_dialog_veld;
    s.key = spr_dialog_toets;
    s.ok_key = spr_dialog_ok;
    s.cancel_key = spr_dialog_annuleer;
    s.backspace_icon = spr_dialog_wis;
    s.prompt_font = fnt_vraag_goed1;
    s.entry_font = fnt_button2;
    s.key_font = fnt_button2;
    s.ink = ink;
    s.key_ink = ink;
    s.selected = {190, 218, 246, 255};
    s.pressed_shift = 6;
    // The button texts are functions, not strings: they look up the language when they run, so a
    // change of language needs no new style.
    s.ok_text = [] { return std::string(text_of(text_id::ok)); };
    s.cancel_text = [] {
        // Before a language is chosen the dialogs speak English, like the language popup.
        const char* t = text_of(text_id::cancel);
        return std::string(t ? t : word(text_id::cancel, english));
    };
    return s;
}
}  // namespace

void install_settings() {
    // A reference to the menu's own hooks, so the assignments below take effect there. The menu
    // can then open the gate and the popup at a place and depth it chooses, without knowing their
    // types.
    settings_hooks& h = menu_settings();
    h.create_gate = [](double x, double y, int depth) { rt().create<ouder_control>(x, y, depth); };
    h.create_settings = [](double x, double y, int depth) { rt().create<popup_instellingen>(x, y, depth); };
    // Registered by type: the menu is blocked as long as a gate or a settings popup exists,
    // whichever way it was opened.
    block_while_open<ouder_control>(blocks::menu);
    block_while_open<popup_instellingen>(blocks::menu);
    plat::set_dialog_style(dialog_look());
}

plat::sprite_id spr_dialog_panel, spr_dialog_bericht, spr_dialog_veld, spr_dialog_toets, spr_dialog_ok,
    spr_dialog_annuleer, spr_dialog_wis;

void dialog_sprites() {
    // The number dialogs; the runtime draws them at the sizes of its own layout.
    auto centred = [](const char* name, int frames, double w, double h) {
        // Each sprite gets its origin at the centre of the given size, and the id returned is what
        // dialog_look copies.
        return plat::define_sprite(centred_image(name, frames, w, h));
    };
    spr_dialog_panel = centred("spr_dialog_panel", 1, 1400, 720);
    spr_dialog_bericht = centred("spr_dialog_bericht", 1, 1000, 440);
    spr_dialog_veld = centred("spr_dialog_veld", 1, 430, 120);
    spr_dialog_toets = centred("spr_dialog_toets", 2, 150, 136);
    spr_dialog_ok = centred("spr_dialog_ok", 2, 290, 136);
    spr_dialog_annuleer = centred("spr_dialog_annuleer", 2, 290, 136);
    spr_dialog_wis = centred("spr_dialog_wis", 1, 84, 56);
}

}  // namespace game
