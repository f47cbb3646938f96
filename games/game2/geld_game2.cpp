// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game2/geld_game2.h"

#include "core/money_kinds.h"

namespace game {

// Shows the kind's img, where a laid coin shows table_img, at the same scale.
geld_game2::geld_game2(int s) : soort(s) {
    const money_kind& k = kind(s);
    sprite = k.img;
    xscale = yscale = k.table_scale;
}

}  // namespace game
