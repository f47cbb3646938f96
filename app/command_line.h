// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game's command line. Without options the game starts as it always does.
#pragma once

#include <ostream>

namespace game {

struct options {
    bool windowed = false;  // --window
    bool kiosk = false;     // --kiosk: no end button, the window does not close for a child
};

// Reads the options. Returns -1 when the game should start, otherwise the exit status after
// --help or --version (0, text on `out`; 1 when that text cannot be written) or an unknown
// option (2, the usage on `err`).
int parse_command_line(int argc, const char* const* argv, options& opt, std::ostream& out, std::ostream& err);

}  // namespace game
