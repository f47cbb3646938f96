// Who made the game: slides in from the left over the main menu and away to the right.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime.h"

namespace game {

class popup_credits : public plat::object {
public:
    void created() override;
    void update() override;
    void released_over() override;
    void draw(plat::draw_list& d) override;

    int move = 0;  // 1 once it is leaving
};

// The fourteen lines of the credits in the current language, empty lines between the groups.
std::vector<std::string> credits_lines();

}  // namespace game
