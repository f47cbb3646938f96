// SPDX-License-Identifier: GPL-3.0-or-later
// The splash: coins tumble into a piggy bank and the name appears. It plays once, holds its
// last frame and moves on to the main menu; it takes no input.
#pragma once

#include <vector>

#include "platform/runtime.h"

namespace game {

// 90 frames at 40 frames a second, played at 1.5 times that: one frame per game frame.
extern plat::sprite_id spr_splash_brontwik, spr_splash_pig;
// The animation has no image files: the splash draws every frame itself.
plat::sprite_def splash_animation();
// Defines the animation and the pig; the images the splash draws, its growing pig at its
// largest.
void splash_sprites();
void splash_images(std::vector<plat::image_use>& u);

class splash_brontwik : public plat::object {
public:
    void created() override;
    void animation_end() override;
    void timer(int n) override;
    // Each frame is drawn from a few sprites by its number.
    void draw(plat::draw_list& d) override;

    bool held = false;  // on frame 89, waiting for the main menu

    static constexpr int hold_timer = 0;  // the last frame stands 15 frames
};

}  // namespace game
