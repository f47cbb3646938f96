#include "games/game2/geld_game2.h"

#include "games/money.h"

namespace game {

geld_game2::geld_game2(int s) : soort(s) {
    const money_kind& k = kind(s);
    sprite = k.img;
    xscale = yscale = k.table_scale;
}

}  // namespace game
