// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game1/but_game1.h"

#include "core/assets.h"
#include "core/blocking.h"
#include "core/layers.h"
#include "exercises/exercises.h"
#include "games/game1/coin.h"
#include "games/game1/control.h"
#include "core/money_kinds.h"

namespace game {

using plat::rt;

void but_game1::created() { sprite = spr_button_128_gr; }

void but_game1::click() {
    if (blocked(blocks::play)) return;
    control* c = rt().first<control>();
    // Without a controller to hold the sum no coin is made, so each coin laid here is also counted
    // in neergelegd.
    if (!c) return;
    c->neergelegd += kind(soort).value;
    coin& p = rt().create<coin>(x, y, layer::laid_money, soort);
    // Counted after the create call, so the order of these two lines matters to the number.
    p.idd = rt().count<coin>();
}

void but_game1::draw(plat::draw_list& d) {
    const money_kind& k = kind(soort);
    d.sprite(spr_button_128_gr, 0, x, y);
    d.sprite(k.img, 0, x, y, k.button_scale, k.button_scale);
}

}  // namespace game
