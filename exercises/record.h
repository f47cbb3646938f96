// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the games report an answer to the child's record. A game says what was given and
// whether it was right; the exercise itself it tells through its controller (exercise(),
// products(), right_answer() in exercises.h). Where and how it is kept is the progress layer's
// business: with nobody chosen to play, nothing is kept.
#pragma once

#include "core/money.h"

namespace game {

// An answer given to the exercise on the screen now: `given` in cents, right or not.
void record_answer(cents given, bool right);

// Where a target must do more after every answer kept (a browser copies its files to lasting
// storage). Nothing by default.
void set_after_record(void (*hook)());

}  // namespace game
