// SPDX-License-Identifier: GPL-3.0-or-later
// Every image, font and sound of the game, registered when the game starts: those of the whole
// game here, and each game's own through its row in the registry (core/registry.h).
#pragma once

namespace game {

// Defines every asset and sets the ids the rooms declare (spr_..., fnt_..., snd_...). Call it
// before the first frame and before the assets are checked; calling it again does nothing.
void register_assets();

}  // namespace game
