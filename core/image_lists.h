// SPDX-License-Identifier: GPL-3.0-or-later
// How an owner of images (a game, a menu screen, a popup) names them once: a maker that
// defines its own (the manifest calls it), and a list of what it draws, most urgent first,
// for the display to make ahead (app/images_ahead.cpp puts the lists together per screen).
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/runtime.h"

namespace game {

using image_list = void (*)(std::vector<plat::image_use>& u);
using image_maker = void (*)();

// Each image whole (every frame) at its size as laid out.
inline void add_images(std::vector<plat::image_use>& u, std::initializer_list<plat::sprite_id> ids) {
    for (plat::sprite_id id : ids) u.push_back({id});
}

}  // namespace game
