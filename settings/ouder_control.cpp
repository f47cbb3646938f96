// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ouder_control.h"

#include "core/assets.h"
#include "core/core.h"
#include "core/layers.h"
#include "core/widgets.h"
#include "settings/popup_instellingen.h"
#include "settings/settings.h"

namespace game {

using plat::rt;

namespace {
// In the order of the OK buttons, the instruction that names each place.
constexpr text_id instructions[8] = {
    text_id::gate_top_left,     text_id::gate_top_middle,    text_id::gate_top_right,   text_id::gate_middle_right,
    text_id::gate_bottom_right, text_id::gate_bottom_middle, text_id::gate_bottom_left, text_id::gate_middle_left};
}  // namespace

offset ouder_ok_offset(int waarde) {
    if (waarde < 1 || waarde > 8) return {0, 0};
    return gate_layout::oks[waarde - 1];
}

const char* ouder_instruction(int antwoord) {
    if (antwoord < 1 || antwoord > 8) return nullptr;
    return text_of(instructions[antwoord - 1]);
}

// ------------------------------------------------------------------ gate

void ouder_control::created() {
    antwoord = static_cast<int>(rt().random().whole_range(1, 8));
    // Made at their places, so they can be pressed from the next frame on.
    for (int w = 1; w <= 8; ++w) {
        const offset o = ouder_ok_offset(w);
        rt().create<but_ouder_ok>(x + o.dx, y + o.dy, layer::gate_buttons, w);
    }
}

void ouder_control::draw(plat::draw_list& d) {
    using plat::halign;
    using plat::valign;
    draw_dark_layer(d);
    d.sprite(spr_popup_panel, 0, x, y, gate_layout::panel_w / 1200, gate_layout::panel_h / 880);
    // The same word in every language.
    d.text(fnt_titel_goed, x, y + gate_layout::title_dy, text_of(text_id::gate_title), halign::center,
           valign::middle, ink_title);
    if (const char* t = ouder_instruction(antwoord))
        d.text(fnt_button, x, y + gate_layout::instruction_dy, t, halign::center, valign::middle, ink);
}

// ------------------------------------------------------------------ OK buttons

void but_ouder_ok::created() { sprite = spr_ouder_ok; }

void but_ouder_ok::update() {
    const offset o = ouder_ok_offset(waarde);
    if (!follow<ouder_control>(*this, o.dx, o.dy)) destroy();
}

void but_ouder_ok::click() {
    // The gate may be gone already: an earlier release this frame answered it.
    ouder_control* gate = rt().first<ouder_control>();
    if (!gate) return;
    if (waarde == gate->antwoord) {
        create_popup_instellingen();
        plat::trace("Goed");
    } else {
        plat::trace("Fout");
    }
    gate->destroy();
}

void but_ouder_ok::draw(plat::draw_list& d) {
    d.sprite(spr_ouder_ok, on, x, y);
    d.text(fnt_button, x, y, text_of(text_id::ok), plat::halign::center, plat::valign::middle, ink);
}

plat::sprite_id spr_ouder_ok;

void gate_sprites() { spr_ouder_ok = plat::define_sprite(centred_image("spr_ouder_ok", 2, 160, 100)); }

void gate_images(std::vector<plat::image_use>& u) { add_images(u, {spr_popup_panel, spr_ouder_ok}); }

}  // namespace game
