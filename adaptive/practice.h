// SPDX-License-Identifier: GPL-3.0-or-later
// Practice "Op maat": each exercise chosen at the child's own level. The games keep their own
// rules: a game draws its exercise as in its fixed mode, and in this mode draws again, by the
// same rule, until the exercise is of the class chosen for the child. So every exercise posed
// is one the game could pose in its fixed mode at the chosen level and settings (maxima and
// cents switch), and right and wrong stay the game's own. The settings are only read.
//
// Off (the default) the mode does nothing at all: one draw, no rating, no extra random
// number, the game exactly as it is without it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "adaptive/chooser.h"
#include "adaptive/item_class.h"
#include "adaptive/rating.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace adaptive {

// A game's fixed rule as numbers: one exercise drawn as the game draws it at the chosen level
// and settings as they stand, on the generator given. The games fill these in at start-up.
using model = std::function<std::vector<cents>(plat::rng&)>;
void set_model(int game, model m);

// The classes the fixed rule of `game` poses at the chosen level and settings, each with its
// share of the exercises posed (shares add up to 1). Counted from many draws once per level
// and settings, and kept.
const std::vector<std::pair<int, double>>& fixed_mix(int game);

// The difficulty of every class of every game for one child, learnt from their answers: what
// is hard for one child (carrying, say) need not be for another.
struct class_ratings {
    std::array<std::array<rating, class_count>, game_count> r{};
    std::array<std::array<bool, class_count>, game_count> started{};
    rating& of(int game, int id);
};

// One child's practice.
struct learner {
    std::array<rating, game_count> ability{};
    std::array<bool, game_count> placed{};  // the ability has its start value
    std::array<std::vector<int>, game_count> recent;  // classes posed, newest last (a few)
    std::array<std::array<int, class_count>, game_count> right_first{};
    // The ability after each answer, per game: the teacher's plot.
    std::array<std::vector<double>, game_count> course;
};

// Where a child starts in a game at the chosen level: as one who answers the middle one of
// the level's classes right three times in four.
double start_ability(int game, class_ratings& classes);
// The child's ability in a game, placed at its start value the first time.
rating& ability_of(learner& child, class_ratings& classes, int game);

// The class of the next exercise; -1 when the level allows none.
int next_class(learner& child, class_ratings& classes, int game, plat::rng& r);
// An answer to an exercise of class `id`, scored by the timing rule; returns the chance
// that was predicted.
double record(learner& child, class_ratings& classes, int game, int id, double s);
// Mastered: the child answers the class right nine times in ten by now, and has answered it
// right at the first try at least three times.
bool mastered(const learner& child, class_ratings& classes, int game, int id);
inline constexpr double mastered_chance = 0.9;
inline constexpr int mastered_rights = 3;

// The practice of the child playing.
struct practice {
    bool on = false;
    std::int64_t who = 0;  // the child it belongs to; 0 for nobody
    bool stale = false;    // their record changed: read it again
    learner child;
    class_ratings classes;
    // The exercise on the screen: its game (0 when none), numbers and class, when it was
    // posed, and whether its first answer has come.
    int game = 0;
    std::vector<cents> numbers;
    std::uint64_t posed_at = 0;
    bool settled = true;
};
practice& current();
bool active();
void reset();  // a fresh run, and nobody's record followed

// Where the practice is kept: `follow` brings it in line with the child playing before each
// exercise, `keep` stores it after each rated answer (the class's game and id). Without them
// the practice lives only as long as the run, as in tests and the simulation.
struct keeper {
    void (*follow)(practice& p) = nullptr;
    void (*keep)(const practice& p, int game, int id) = nullptr;
};
void set_keeper(keeper k);

// Draws tried before the last draw is kept as it is: a class the fixed rule poses once in
// 20 000 draws is still found nearly always.
inline constexpr int pose_tries = 200000;

// The exercise now on the screen of `game`: its clock starts.
void posed(int game, std::vector<cents> numbers);
// Its numbers as they came out after all (a game that settles them some frames later).
void revise(int game, std::vector<cents> numbers);
// A right or wrong answer from the game; only the first answer to an exercise is rated.
void answered(bool right);

// The seam a game poses through. `draw` draws the exercise into the game's own fields by its
// fixed rule and returns its numbers.
template <class Draw> void pose(int game, Draw&& draw) {
    std::vector<cents> n = draw();
    if (!active()) return;
    practice& p = current();
    const int want = next_class(p.child, p.classes, game, plat::rt().random());
    for (int i = 0; want >= 0 && i < pose_tries && classify(game, n).id() != want; ++i) n = draw();
    posed(game, std::move(n));
}

}  // namespace adaptive
