#pragma once

#include "platform/runtime.h"

namespace game {

// One of the fifteen denomination buttons: a tap lays one piece of its kind.
class but_game1 : public plat::object {
public:
    explicit but_game1(int s) : soort(s) {}
    void created() override;
    void released_over() override;
    void draw(plat::draw_list& d) override;
    int soort;
    int on = 0;
};

}  // namespace game
