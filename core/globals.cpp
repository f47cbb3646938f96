// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/globals.h"

namespace game {

namespace { globals the_globals; }

globals& g() { return the_globals; }
// Assigns in place, so references from g() stay valid; settings return to defaults too.
void reset_globals() { the_globals = globals{}; }

}  // namespace game
