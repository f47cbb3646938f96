// SPDX-License-Identifier: GPL-3.0-or-later
// Practice "Op maat" in the child's own record: whether it is on for them, and per game their
// ability, each class's difficulty for them with their right answers at the first try in it,
// and their ability at the end of each week they practised (the teacher's plot). They are the
// record's values per child, under names of their own ("op_maat", "op_maat_g2", ...), so
// removing a child removes them with everything else. The settings file is never touched.
#pragma once

#include <cstdint>
#include <vector>

#include "adaptive/practice.h"
#include "progress/progress.h"

namespace adaptive {

// Off for every child until the teacher switches it on.
bool switched_on(progress::child_id id);
void switch_on(progress::child_id id, bool on);

// The practice in step with the child playing: loaded from their record when another child
// has been chosen, or the mode off when nobody is.
void follow_child(practice& p);
// After an answer rated in class `id` of `game`: the child's record as the practice is now.
void keep(const practice& p, int game, int id);

// The ability at the end of each week from `from` to `to` (weeks as progress::week_of counts
// them) in which the child practised the game in the mode, oldest first.
struct week_point {
    std::int64_t week;
    double ability;
};
std::vector<week_point> course(progress::child_id id, int game, std::int64_t from, std::int64_t to);

// A child's practice as their record holds it.
practice read(progress::child_id id);
// The classes of a game the child has mastered (see mastered()), easiest first.
std::vector<int> mastered_classes(practice& p, int game);

}  // namespace adaptive
