// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/toggles.h"

#include "core/assets.h"
#include "core/core.h"
#include "settings/settings.h"

namespace game {

using plat::rt;
namespace L = instellingen_layout;

// Stands in the middle column, so it gives its offsets itself instead of using the constructor for
// the right column.
muziek_aan::muziek_aan() : toggle(&globals::muziek, L::middle_x, L::row_y[2]) {}

const char* toggle_text(double value) {
    if (value == 1) return text_of(text_id::toggle_on);
    if (value == 0) return text_of(text_id::toggle_off);
    return nullptr;
}

void toggle::created() { sprite = spr_toggle_uit; }

void toggle::click() {
    double& v = g().*field;
    // Zero becomes 1 and anything else becomes 0, so an odd value such as 2 is back in range after
    // one click. It is stored before changed() runs, which therefore sees the new state.
    v = v == 0 ? 1 : 0;
    changed(v);
}

void toggle::draw(plat::draw_list& d) {
    // Only exactly 1 looks on. A value of 2 gets the off picture without a text. The frame is the
    // button's pressed state.
    d.sprite(g().*field == 1 ? spr_toggle_aan : spr_toggle_uit, on, x, y);
    if (const char* t = toggle_text(g().*field))
        d.text(fnt_button1, x, y, t, plat::halign::center, plat::valign::middle, ink);
    if (locked()) draw_locked(d, *this);
}

void muziek_aan::changed(double now) {
    // Music and effect sounds alike: on again, gamecontrol starts this screen's music next
    // frame; off, everything stops at once.
    if (now == 1) {
        // Without a gamecontrol there is no timer to set and nothing starts here.
        if (gamecontrol* gc = rt().first<gamecontrol>()) gc->set_timer(gamecontrol::music_timer, 1);
    } else {
        rt().sound().stop_all();
    }
}

plat::sprite_id spr_toggle_aan, spr_toggle_uit;

void toggle_sprites() {
    spr_toggle_aan = plat::define_sprite(centred_image("spr_toggle_aan", 2, 100, 100));
    spr_toggle_uit = plat::define_sprite(centred_image("spr_toggle_uit", 2, 100, 100));
}

}  // namespace game
