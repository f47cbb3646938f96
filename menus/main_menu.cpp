// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: play, settings, credits and end, and the popups that open over it.
#include "core/assets.h"
#include "core/blocking.h"
#include "core/layers.h"
#include "core/school.h"
#include "menus/menu_buttons.h"
#include "menus/menus.h"
#include "menus/popup_credits.h"
#include "menus/popup_taal.h"
#include "settings/ouder_control.h"

namespace game {

using plat::rt;

settings_hooks& menu_settings() {
    static settings_hooks h;
    return h;
}

namespace {
// The board hangs high on the shop's front, against the sky, so that every screen shape shows
// it whole above the language popup, also where bg_1 is scaled up (16:10, 19.5:9).
constexpr double sign_dy = -388;
// The game's name on the shop's sign board in bg_1, which scales about the layout's centre.
// The name is the same in every language, so it stands there from the first frame, also
// behind the language popup of a first start.
class name_board : public plat::object {
public:
    void draw(plat::draw_list& d) override {
        const bg_1* bg = rt().first<bg_1>();
        const double s = bg ? bg->scalew : 1;
        d.text(fnt_naambord, cx(6 * s), cy(sign_dy * s), text_of(text_id::game_name), plat::halign::center, plat::valign::middle,
               ink_title);
    }
};
}  // namespace

void create_menu1() {
    rt().create<bg_1>(cx(0), cy(0), layer::menu_background);
    // A kiosk has no end button; the other three close up in the middle.
    const bool kiosk = school().kiosk;
    const double* col = kiosk ? menu_layout::kiosk_column_dx : menu_layout::column_dx;
    const double row = cy(menu_layout::row_dy);
    rt().create<button_settings>(cx(col[1]), row, layer::controls);
    rt().create<button_play>(cx(col[0]), row, layer::controls);
    rt().create<button_credits>(cx(col[2]), row, layer::controls);
    if (!kiosk) rt().create<button_end>(cx(col[3]), row, layer::controls);
    // 800 pixels below the layout, it rises into view.
    if (g().taal == no_language) rt().create<popup_taal>(cx(0), taal_popup_start_y, layer::language_popup);
    rt().create<name_board>(cx(0), cy(0), layer::sign_board);
}

void menu_click::play() {
    if (blocked(blocks::menu)) return;
    plat::trace("Play");
    rt().goto_screen(rm_menu2);
}

void menu_click::settings() {
    // Written on every click, also while a popup blocks the menu.
    plat::trace("Settings");
    if (!blocked(blocks::menu)) {
        const auto& s = menu_settings();
        if (g().popup == 1) {
            if (s.create_gate) s.create_gate(cx(0), menu_layout::popup_y, layer::gate);
        } else if (s.create_settings) {
            s.create_settings(popup_start_x, menu_layout::popup_y, layer::settings);
        }
    }
    // The settings button also sends the credits away; it opens nothing in that click.
    if (auto* c = rt().first<popup_credits>()) c->move = 1;
}

void menu_click::credits() {
    if (blocked(blocks::menu)) return;
    plat::trace("Credits");
    rt().create<popup_credits>(popup_start_x, menu_layout::popup_y, layer::credits);
}

void menu_click::end() {
    if (blocked(blocks::menu)) return;
    plat::trace("End");
    // gamecontrol saves the settings at game end.
    rt().quit();
}

void main_menu_images(std::vector<plat::image_use>& u) {
    add_images(u, {bg_1_img, spr_button_menu});
    for (int f = 0; f < 4; ++f) u.push_back({spr_icon_menu, f});
    // The popups it opens: the language popup (standing as it starts, while no language is
    // chosen), the parental gate and the credits, one tap away.
    language_popup_images(u);
    gate_images(u);
    credits_images(u);
}

}  // namespace game
