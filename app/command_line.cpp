// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#ifndef CENTJES_VERSION
// Reads the options in order into `opt` and turns the outcome into an exit status, or -1 to start
// the game. The version must be a string literal, because it is joined to the text around it at
// compile time.
#define CENTJES_VERSION "unknown"
#endif

namespace game {

namespace {
void usage(std::ostream& o) {
    o << "Usage: centjes [--window] [--kiosk]\n"
         "Children learn to count and calculate with euro coins and notes.\n"
         "\n"
         "  --window    play in a window of the desktop's size instead of full screen\n"
         "  --kiosk     for a shared school computer: no end button, and the window closes\n"
         "              only while the settings are open\n"
         "  --help      show this help and exit\n"
         "  --version   show the version and exit\n";
}

// The answer reached its reader, or the status says it did not (a full disk, a closed pipe).
int answered(std::ostream& out, std::ostream& err) {
    // Cleared so that an old error is not given as the reason. If `out` had failed before this
    // flush, errno may stay 0 and the message then names no cause.
    errno = 0;
    out.flush();
    if (out) return 0;
    // Copied at once, since writing to `err` may change errno.
    const int e = errno;
    err << "centjes: cannot write the answer" << (e ? std::string(": ") + std::strerror(e) : std::string()) << "\n";
    return 1;
}
}  // namespace

int parse_command_line(int argc, const char* const* argv, options& opt, std::ostream& out, std::ostream& err) {
    // Starts after the program's name. The first option that ends the run decides: "--help --x"
    // returns 0, "--x --help" returns 2.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--window") {
            opt.windowed = true;
        } else if (a == "--kiosk") {
            opt.kiosk = true;
        } else if (a == "--help" || a == "-h") {
            usage(out);
            return answered(out, err);
        } else if (a == "--version") {
            out << "Centjes " CENTJES_VERSION "\n";
            return answered(out, err);
        } else {
            err << "centjes: unknown option '" << a << "'\n";
            usage(err);
            return 2;
        }
    }
    return -1;
}

}  // namespace game
