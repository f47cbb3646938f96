// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/record.h"

#include <ctime>

#include "exercises/exercises.h"
#include "progress/children.h"

namespace game {

using plat::rt;

namespace {
void (*after_record)() = nullptr;
}  // namespace

void set_after_record(void (*hook)()) { after_record = hook; }

// Reads the exercise, products and right answer from the controller during the call, so call it
// while the answered exercise still stands there.
void record_answer(cents given, bool right) {
    game_controller* c = screen_controller();
    const int s = rt().screen();
    if (!c || !game_of_screen(s)) return;
    // Counted before the checks on child and store, so the number goes up even when nothing is
    // kept; the first answer gets 1.
    const int attempt = ++c->answers_given;
    const progress::child_id who = progress::current();
    if (who == progress::no_child) return;
    progress::store& st = progress::db();
    if (!st.is_open()) return;
    progress::answer a;
    a.uid = progress::new_uid();
    a.child = who;
    a.time = static_cast<std::int64_t>(std::time(nullptr));
    a.game = game_of_screen(s);
    a.level = static_cast<int>(g().niveau);
    a.exercise = c->exercise();
    a.products = c->products();
    a.right = c->right_answer();
    a.given = given;
    a.attempt = attempt;
    a.correct = right;
    // Frames to milliseconds: the game runs at 60 frames a second.
    a.ms = static_cast<int>((rt().frame_count() - c->posed_frame) * 1000 / 60);
    a.read_aloud = c->read_aloud;
    // The hook runs only if the store reports the answer as recorded, and a null hook is skipped.
    if (st.record(a) && after_record) after_record();
}

}  // namespace game
