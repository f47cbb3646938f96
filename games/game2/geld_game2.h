// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime.h"

namespace game {

// A piece of the amount shown in game 2. Made at its place, it never moves and draws its
// kind's image at the table scale.
class geld_game2 : public plat::object {
public:
    explicit geld_game2(int s);
    int soort;
};

}  // namespace game
