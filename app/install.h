// SPDX-License-Identifier: GPL-3.0-or-later
// Wires every layer's screens and hooks into the runtime.
#pragma once

#include "platform/runtime.h"

namespace game {

void install(plat::runtime& r);

}  // namespace game
