// SPDX-License-Identifier: GPL-3.0-or-later
// Every image, font and sound of the game, registered in one place when the game starts.
#pragma once

namespace game {

// Defines every asset and sets the ids the rooms declare (spr_..., fnt_..., snd_...). Call it
// before the first frame and before the assets are checked; calling it again does nothing.
void register_assets();

}  // namespace game
