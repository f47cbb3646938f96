#include "games/games.h"

#include "exercises/exercises.h"
#include "games/game1/control.h"

namespace game {

using plat::rt;

void install_games() {
    auto& c = game_controllers();
    c[0] = [] { rt().create<control>(cx(0), cy(0), 0); };
}

}  // namespace game
