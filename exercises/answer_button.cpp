// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/answer_button.h"

#include "core/blocking.h"
#include "core/layers.h"
#include "exercises/record.h"

namespace game {

using plat::rt;

// The buttons draw the controller's image themselves; their bounds are the button image's.
answer_button::answer_button() : button(look::never) { mask = spr_button_128_gr; }

void answer_button::click() {
    if (blocked(blocks::play)) return;
    multiple_choice_control* c = control();
    if (!c || open != 1) return;  // the right one counts its success once
    record_answer(antwoord, antwoord == c->getal);
    if (antwoord == c->getal) {
        plat::trace("goed geklikt");
        open = 0;
        set_timer(success_timer, success_delay);
        // Above the chosen button, clear of its amount, whatever the star's size.
        show_ster_goed(x, y - button_half_height - star_gap - ster_goed::full_height() / 2);
    } else {
        wrong();
        destroy();
    }
}

void answer_button::timer(int n) {
    // A series that ended meanwhile counts no more successes.
    if (n != success_timer || blocked(blocks::play)) return;
    gehaald();
    // The button stays until the fade's restart takes the screen away.
    rt().create<fade>(0, 0, layer::fade);
}

void answer_button::draw(plat::draw_list& d) {
    const multiple_choice_control* c = control();
    d.sprite(c ? c->imga : spr_button_128_gr, 0, x, y);
    d.text(font(), x, y, money_text(antwoord), plat::halign::center, plat::valign::middle, ink, text_width);
}

}  // namespace game
