// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game1/coin.h"

#include "exercises/exercises.h"
#include "exercises/record.h"
#include "games/game1/but_game1.h"
#include "games/game1/control.h"
#include "core/money_kinds.h"

namespace game {

using plat::rt;

namespace { constexpr double flight_speed = 8; }

coin::coin(int s) : soort(s) {
    const money_kind& k = kind(s);
    sprite = k.table_img;
    xscale = yscale = k.table_scale;
}

void coin::created() {
    control* c = rt().first<control>();
    if (!c) return;
    if (++c->positie == game1_layout::slots_per_row) {
        ++c->ypos;
        c->positie = 0;
    }
    xx = control::slot_x(c->ypos, c->positie);
    yy = control::slot_y(c->ypos);
    move_towards(xx, yy, flight_speed);
    set_timer(check_timer, 5);
}

void coin::update() {
    if (distance_to_point(xx, yy) < 20) {
        stop();
        x = xx;
        y = yy;
        if (moveback == 1) {
            moveback = 0;
            if (control* c = rt().first<control>()) c->candel = 1;
        }
    }
}

void coin::timer(int n) {
    control* c = rt().first<control>();
    if (!c) return;
    if (n == check_timer) {
        // Each piece checks only itself.
        if (c->neergelegd > c->bedrag) {
            record_answer(c->neergelegd, false);
            c->neergelegd -= kind(soort).value;
            c->slot_back();
            destroy();
            wrong();
        }
    } else if (n == fill_gap_timer) {
        idd = c->iddkeep;
        move_towards(xx, yy, flight_speed);
    }
}

// A piece on its way that still lies over a denomination button cannot be tapped: a tap there
// is a tap on the button. Otherwise a quick second tap on a button (or a bouncing touch
// screen) would take back the piece just laid, and the new piece would fill its gap, which
// is on the button.
bool coin::tappable() const {
    if (speed == 0) return true;
    bool over_a_button = false;
    const plat::rectd b = bounds();
    rt().each<but_game1>([&](but_game1& k) { over_a_button |= k.bounds().intersects(b); });
    return !over_a_button;
}

void coin::released_over() {
    control* c = rt().first<control>();
    if (!c || c->candel != 1 || !tappable()) return;
    c->xxkeep = x;
    c->yykeep = y;
    c->iddkeep = idd;
    c->slot_back();
    c->neergelegd -= kind(soort).value;
    destroy();
    const int left = rt().count<coin>();
    rt().each<coin>([&](coin& p) {
        if (p.idd != left + 1) return;
        p.xx = c->xxkeep;
        p.yy = c->yykeep;
        p.moveback = 1;
        p.stop();
        p.set_timer(fill_gap_timer, 1);
        c->candel = 0;
    });
}

plat::kind_id coin::overlap_kind() const { return plat::kind_of<button_terug1>(); }

void coin::overlap(plat::object&) {
    if (moveback == 1) return;  // a piece moving into a gap passes over the back button
    back_to_previous();
    stop();
}

}  // namespace game
