// The chosen level's settings, as games 1 and 2 draw their amounts from them.
#pragma once

namespace game {

// The largest amount and the cents switch of the chosen level.
double level_limit();
bool level_cents();

}  // namespace game
