// SPDX-License-Identifier: GPL-3.0-or-later
// Which images each screen draws, named as a screen is entered for that screen and the
// screens it leads to, so that the display makes them before they are first drawn.
#pragma once

#include <vector>

#include "platform/runtime.h"

namespace game {

// Most urgent first: the screen's own images (popups it may open, and the ones a child's
// return finds freed), then those of the screens it leads to.
std::vector<plat::image_use> images_ahead(int screen);

}  // namespace game
