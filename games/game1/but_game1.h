// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/widgets.h"

namespace game {

// One of the fifteen denomination buttons: a tap lays one piece of its kind. It never looks
// pressed.
class but_game1 : public button {
public:
    explicit but_game1(int s) : button(look::never), soort(s) {}
    void created() override;
    void click() override;
    void draw(plat::draw_list& d) override;
    int soort;
};

}  // namespace game
