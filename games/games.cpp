#include "games/games.h"

#include "exercises/exercises.h"
#include "games/game1/control.h"
#include "games/game2/game2_control.h"

namespace game {

using plat::rt;

void install_games() {
    auto& c = game_controllers();
    c[0] = [] { rt().create<control>(cx(0), cy(0), 0); };
    c[1] = [] { rt().create<game2_control>(cx(0), cy(0), -300); };
}

}  // namespace game
