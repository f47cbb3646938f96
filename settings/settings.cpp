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
    settings_hooks& h = menu_settings();
    h.create_gate = [](double x, double y, int depth) { rt().create<ouder_control>(x, y, depth); };
    h.create_settings = [](double x, double y, int depth) { rt().create<popup_instellingen>(x, y, depth); };
    block_while_open<ouder_control>(blocks::menu);
    block_while_open<popup_instellingen>(blocks::menu);
    plat::set_dialog_style(dialog_look());
}

}  // namespace game
