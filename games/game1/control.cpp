#include "games/game1/control.h"

#include "core/assets.h"
#include "core/layers.h"
#include "games/game1/but_game1.h"

namespace game {

using plat::rt;

double control::slot_x(int r, int c) { return cx(-730 + 185.0 * c - (r >= 1 ? 16 : 0)); }
double control::slot_y(int r) { return cy(-306 + 100.0 * r); }

void control::created() {
    bedrag = draw_amount(level_limit(), level_cents());
    set_timer(1, 1);
}

void control::slot_back() {
    if (--positie < 0) {
        positie = 8;
        --ypos;
    }
}

void control::update() {
    // The end popup stops the series: an exercise under it is never solved, not even one
    // that asks for nothing.
    if (neergelegd == bedrag && klaar == 1 && !rt().exists<popup_end>()) {
        klaar = 0;
        set_timer(0, 120);
        show_star();
    }
}

// The star takes the next free slot, right after the laid pieces: it covers none of them,
// and the last one may still be flying to its own slot.
void control::show_star() {
    const int n = 9 * ypos + positie + 1;
    show_ster_goed(slot_x(n / 9, n % 9), slot_y(n / 9), star_size);
}

void control::timer(int n) {
    if (n == 1) {
        for (int k = 1; k <= 7; ++k) rt().create<but_game1>(cx(-845 + 210.0 * k), cy(140), layer::controls, k);
        for (int k = 8; k <= 15; ++k) rt().create<but_game1>(cx(-950 + 210.0 * (k - 7)), cy(364), layer::controls, k);
    } else if (n == 0) {
        if (rt().exists<popup_end>()) return;
        gehaald();
        rt().create<fade>(0, 0, layer::fade);
    }
}

std::string control::question() const { return text_of(text_id::game1_question, {amount_text(bedrag)}); }

void control::draw(plat::draw_list& d) {
    const std::string q = question();
    if (!q.empty()) d.text(fnt_vraag_goed, cx(0), cy(-400), q, plat::halign::center, plat::valign::middle, ink);
    draw_progress(d);
}

}  // namespace game
