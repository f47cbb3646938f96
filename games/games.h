// SPDX-License-Identifier: GPL-3.0-or-later
// The games' start-up: what they fill in for practice "Op maat". Their screens and tiles
// follow from the registry (core/registry.h, games/registry.cpp).
#pragma once

namespace game {

void install_games();

}  // namespace game
