// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game1/control.h"

#include "adaptive/practice.h"
#include "core/assets.h"
#include "core/blocking.h"
#include "core/layers.h"
#include "core/money_kinds.h"
#include "exercises/record.h"
#include "games/game1/but_game1.h"

namespace game {

using plat::rt;

namespace lay = game1_layout;

// Runs the exercise of laying down an asked amount. The controller draws the amount when created
// and puts up the denomination buttons a frame later. Coins advance the slot counters and, when
// taken back, lower neergelegd, which update() compares with bedrag. A match starts the star and,
// 120 frames later, gehaald() and the fade.
void game1_images(std::vector<plat::image_use>& u) {
    for (int soort = 1; soort <= 15; ++soort) u.push_back({kind(soort).img});
    // The laid pieces have pictures of their own.
    for (int soort = 1; soort <= 15; ++soort) u.push_back({kind(soort).table_img});
    u.push_back({spr_kleed});
}

// Column 0 lies at -730 in row 0 and at -746 in later rows.
double control::slot_x(int r, int c) {
    return cx(lay::slot_dx + lay::slot_step * c + (r >= 1 ? lay::later_rows_dx : 0));
}
double control::slot_y(int r) { return cy(lay::slot_dy + lay::row_step * r); }

void cloth::draw(plat::draw_list& d) { d.sprite(spr_kleed, 0, x, y); }

void control::created() {
    rt().create<cloth>(cx(lay::cloth.dx), cy(lay::cloth.dy), layer::cloth);
    game1_exercise e;
    adaptive::pose(1, [&] {
        e.amount = draw_amount(level_limit(), level_cents());
        return std::vector<cents>{e.amount};
    });
    pose(e);
    set_timer(buttons_timer, 1);
}

// Undoes the wrap in coin::created(): from row 1, column 0 it returns to row 0, column 8.
void control::slot_back() {
    if (--positie < 0) {
        positie = lay::slots_per_row - 1;
        --ypos;
    }
}

void control::update() {
    // The end popup stops the series: an exercise under it is never solved, not even one
    // that asks for nothing.
    if (neergelegd == bedrag && klaar == 1 && !blocked(blocks::play)) {
        // Cleared first, so a sum that keeps matching is recorded once and the timer is not
        // restarted.
        klaar = 0;
        record_answer(neergelegd, true);
        set_timer(success_timer, 120);
        show_star();
    }
}

// Halfway between the two button rows: (140 + 364) / 2 = 252.
void control::show_star() { show_success_star(cx(0), cy((lay::upper_dy + lay::lower_dy) / 2)); }

void control::timer(int n) {
    if (n == buttons_timer) {
        for (int k = 1; k <= 15; ++k) {
            const offset o = lay::button(k);
            rt().create<but_game1>(cx(o.dx), cy(o.dy), layer::controls, k);
        }
    } else if (n == success_timer) {
        // Checked again because play can become blocked during the 120 frames; then no fade
        // follows.
        if (blocked(blocks::play)) return;
        gehaald();
        rt().create<fade>(0, 0, layer::fade);
    }
}

std::string control::exercise() const { return money_text(bedrag); }

std::string control::question() const { return text_of(text_id::game1_question, {amount_text(bedrag)}); }

std::vector<spoken_part> control::spoken_parts() const {
    std::vector<spoken_part> v = game_controller::spoken_parts();
    if (neergelegd > 0) v.push_back({text_of(text_id::laid_so_far, {money_text(neergelegd)})});
    return v;
}

void control::draw(plat::draw_list& d) {
    const std::string q = question();
    // With an empty question only the progress is drawn.
    if (!q.empty())
        d.text(fnt_vraag_goed, cx(0), cy(lay::question_dy), q, plat::halign::center, plat::valign::middle, ink);
    draw_progress(d);
}

}  // namespace game
