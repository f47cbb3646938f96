// SPDX-License-Identifier: GPL-3.0-or-later
// What an open popup stops beneath it, as one rule: the results popup stops play on a game
// screen (answers, the back button, the question's speaker); the language, credits and
// settings popups and the parental gate stop the main menu's buttons. Each popup kind says so
// once at start-up; the screens ask blocked() and name no popup.
#pragma once

#include <functional>

#include "platform/runtime.h"

namespace game {

enum class blocks { play, menu };

// While `open` says true, `what` is blocked.
void block_while(blocks what, std::function<bool()> open);
// While a `Popup` lives, from its creation until it is destroyed, `what` is blocked.
template <class Popup>
void block_while_open(blocks what) {
    block_while(what, [] { return plat::rt().exists<Popup>(); });
}
bool blocked(blocks what);
// A fresh run: no popup kind has said anything yet.
void reset_blocks();

}  // namespace game
