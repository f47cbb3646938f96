// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/answer_button.h"

#include <algorithm>

#include "core/blocking.h"
#include "core/layers.h"
#include "exercises/record.h"
#include "core/speech.h"
#include "core/words.h"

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
        show_success_star(x, y - button_half_height - star_gap - success_star::full_height() / 2);
    } else {
        wrong();
        if (speaker_button* s = rt().first<speaker_button>()) s->try_again();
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

bool answer_button::lit() const { return heard_mark() == idd && !rt().exists<popup_end>(); }

void answer_button::draw(plat::draw_list& d) {
    const multiple_choice_control* c = control();
    const double s = lit() ? lit_scale : 1;
    d.sprite(c ? c->imga : spr_button_128_gr, 0, x, y, s, s);
    d.text(font(), x, y, money_text(antwoord), plat::halign::center, plat::valign::middle, ink, text_width);
}

}  // namespace game

namespace game {

std::vector<const answer_button*> answer_buttons() {
    std::vector<const answer_button*> v;
    for (plat::object* o : rt().live_objects())
        if (auto* b = dynamic_cast<const answer_button*>(o)) v.push_back(b);
    std::sort(v.begin(), v.end(), [](const answer_button* a, const answer_button* b) { return a->idd < b->idd; });
    return v;
}

std::vector<spoken_part> answers_heard(const std::vector<const answer_button*>& buttons) {
    std::vector<spoken_part> v;
    const char* intro = text_of(text_id::answers_intro);
    if (buttons.empty() || !intro) return v;
    v.push_back({intro});
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) v.push_back({i + 1 == buttons.size() ? text_of(text_id::answers_or) : ","});
        v.push_back({money_text(buttons[i]->antwoord), buttons[i]->idd});
    }
    v.push_back({text_of(text_id::answers_end)});
    return v;
}

std::vector<spoken_part> multiple_choice_control::spoken_parts() const {
    std::vector<spoken_part> v = game_controller::spoken_parts();
    for (spoken_part& p : answers_heard(answer_buttons())) v.push_back(std::move(p));
    return v;
}

bool multiple_choice_control::ready_to_read() const { return !answer_buttons().empty(); }

}  // namespace game
