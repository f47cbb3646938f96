// SPDX-License-Identifier: GPL-3.0-or-later
// The state that outlives a screen. Settings values are doubles because the settings file and
// the numeric entry allow fractions and negatives.
#pragma once

#include "core/words.h"

namespace game {

enum screen : int {
    rm_init, rm_splash, rm_menu1, rm_menu2, rm_menu3,
    // One screen per game, in the order of the game registry (core/registry.h).
    rm_spel1, rm_spel2, rm_spel3, rm_spel4, rm_spel5, rm_spel6,
    games_end,
    // Only once a child has been added: who is playing, after the splash; the teacher's page.
    rm_kies = games_end, rm_leraar,
    screen_count
};

// The number of games follows from their screens; the registry holds a row for each.
inline constexpr int game_count = games_end - rm_spel1;
// Game n's screen, and the game a screen shows (0 for a screen that is no game's).
constexpr int game_screen(int number) { return rm_spel1 + number - 1; }
constexpr int game_of_screen(int s) { return s >= rm_spel1 && s < games_end ? s - rm_spel1 + 1 : 0; }

// The values below are also the game's defaults: a new settings file starts with them.
struct globals {
    double taal = no_language;  // 0 Dutch, 1 English, 2 French, 4 not chosen yet
    double niveau = 0;    // 34, 56, 78; 0 before the first choice
    double tot34 = 100, tot56 = 500, tot78 = 2500;
    double centen34 = 1, centen56 = 1, centen78 = 1;
    double muziek = 1;
    double popup = 1;
    double opdrachten = 5;
    double gedaan = 0, goed = 0, fout = 0;
    // The results popup's stars: exercises of this series solved without a wrong answer on
    // the way, and whether the exercise on the screen has had one.
    double meteen = 0;
    bool fout_nu = false;
    double prijs34 = 0, prijs56 = 0, prijs78 = 0;
};

globals& g();
void reset_globals();  // a fresh run (tests boot the game many times in one process)

}  // namespace game
