// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/games.h"

#include "core/layers.h"
#include "exercises/exercises.h"
#include "games/game1/control.h"
#include "games/game2/game2_control.h"
#include "games/game3/game3_control.h"
#include "games/game4/game4_control.h"
#include "games/game5/game5_control.h"
#include "games/game6/bonnetje.h"
#include "games/game6/game6_control.h"
#include "games/practice_models.h"

namespace game {

using plat::rt;

// Slot n - 1 holds the function that builds game n's objects; installing only stores these
// functions, so no screen object is created until one is called.
void install_games() {
    install_practice();
    auto& c = game_controllers();
    c[0] = [] { rt().create<control>(cx(0), cy(0), layer::controls); };
    c[1] = [] { rt().create<game2_control>(cx(0), cy(0), layer::game_control); };
    c[2] = [] { rt().create<game3_control>(cx(0), cy(0), layer::game_control); };
    c[3] = [] { rt().create<game4_control>(cx(0), cy(0), layer::game_control); };
    c[4] = [] { rt().create<game5_control>(cx(0), cy(0), layer::game_control); };
    // Game 6 needs two objects: the slip asks the controller whether the total is solved to choose
    // its frame, and the controller writes names and prices at the slip's position.
    c[5] = [] {
        rt().create<game6_control>(cx(0), cy(0), layer::game_control);
        rt().create<bonnetje>(cx(game6_layout::receipt.dx), cy(game6_layout::receipt.dy), layer::controls);
    };
}

}  // namespace game
