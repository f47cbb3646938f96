// SPDX-License-Identifier: GPL-3.0-or-later
// Who made the game: slides in from the left over the main menu and away to the right.
#pragma once

#include <string>
#include <vector>

#include "core/image_lists.h"
#include "platform/runtime.h"

namespace game {

// What the credits draw.
void credits_images(std::vector<plat::image_use>& u);

class popup_credits : public plat::object {
public:
    void created() override;
    void update() override;
    bool settled() const override { return true; }  // it only slides, and its slide is seen
    void released_over() override;
    void draw(plat::draw_list& d) override;

    int move = 0;  // 1 once it is leaving
};

// Where its texts stand, from the panel's centre: the title, and the middle of the block of
// lines, which are a little further apart than the font's own step to fill the panel.
namespace credits_layout {
inline constexpr double title_dy = -360, lines_dy = 30, line_step = 44;
}

// The fourteen lines of the credits in the current language, empty lines between the groups.
std::vector<std::string> credits_lines();

}  // namespace game
