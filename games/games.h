// SPDX-License-Identifier: GPL-3.0-or-later
// The six games' controllers, made known to the game screens' builders.
#pragma once

namespace game {

void install_games();

}  // namespace game
