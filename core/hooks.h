// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game needs an arrow upward (gamecontrol opens the end popup; screens have
// builders made by the menus and games), this layer names a hook that the higher layers fill
// at start-up. No include points upward.
#pragma once

#include <array>
#include <functional>

#include "core/globals.h"

namespace game {

struct hook_table {
    std::array<std::function<void()>, screen_count> builders;
    std::function<void(double x, double y, int depth)> create_popup_end;
    std::function<bool()> popup_end_exists;
};

hook_table& hooks();

}  // namespace game
