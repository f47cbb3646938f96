// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <string_view>

#ifndef CENTJES_VERSION
#define CENTJES_VERSION "unknown"
#endif

namespace game {

namespace {
void usage(std::ostream& o) {
    o << "Usage: centjes [--window]\n"
         "Children learn to count and calculate with euro coins and notes.\n"
         "\n"
         "  --window    play in a window of the desktop's size instead of full screen\n"
         "  --help      show this help and exit\n"
         "  --version   show the version and exit\n";
}
}  // namespace

int parse_command_line(int argc, const char* const* argv, options& opt, std::ostream& out, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--window") {
            opt.windowed = true;
        } else if (a == "--help" || a == "-h") {
            usage(out);
            return 0;
        } else if (a == "--version") {
            out << "Centjes " CENTJES_VERSION "\n";
            return 0;
        } else {
            err << "centjes: unknown option '" << a << "'\n";
            usage(err);
            return 2;
        }
    }
    return -1;
}

}  // namespace game
