// Shared start for game-screen tests: a run with a chosen language and series length,
// already past the splash, then straight onto a game screen at a level.
#pragma once

#include <string>

#include "core/globals.h"
#include "tests/harness.h"

namespace test {

inline harness::options game_options(int taal = 0, int opdrachten = 5, const std::string& extra = "") {
    harness::options o;
    o.settings = "[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\n"
                 "muziek=1\npopup=1\nopdrachten=" + std::to_string(opdrachten) +
                 "\ntaal=" + std::to_string(taal) + "\n" + extra;
    return o;
}

// Enters game screen `screen` at `niveau`; the screen's first frame has run.
inline void enter_game(harness& h, int screen, double niveau = 34) {
    h.until_screen(game::rm_menu1);
    h.g().niveau = niveau;
    h.runtime().goto_screen(screen);
    h.frames(1);
}

}  // namespace test
