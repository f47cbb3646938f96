// SPDX-License-Identifier: GPL-3.0-or-later
#include "adaptive/keeping.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "progress/children.h"

namespace adaptive {

namespace {

// Turns a practice into single numbers in the child's record and back, each under a key built from
// the game and, where needed, the class or week. Reading rebuilds the whole practice, while
// keeping writes only the game and class just answered. Both go through value() and set(), which
// find or store nothing while the record is closed. Changing the switch only marks the running
// practice stale; follow_child() then reads it again.
const std::string switch_key = "op_maat";

std::string game_key(int game) { return "op_maat_g" + std::to_string(game); }
std::string class_key(int game, int id) { return game_key(game) + "_c" + std::to_string(id); }
std::string week_key(int game, std::int64_t week) { return game_key(game) + "_w" + std::to_string(week); }

std::optional<double> value(progress::child_id id, const std::string& key) {
    progress::store& s = progress::db();
    if (!s.is_open()) return std::nullopt;
    return s.child_value(id, key);
}

void set(progress::child_id id, const std::string& key, double v) {
    progress::store& s = progress::db();
    if (s.is_open()) s.set_child_value(id, key, v);
}

// Games count from 1 and the arrays from 0; callers must pass a game in range.
std::size_t at(int game) { return static_cast<std::size_t>(game - 1); }
std::size_t at_class(int id) { return static_cast<std::size_t>(id); }

}  // namespace

practice read(progress::child_id id) {
    practice p;
    p.who = id;
    p.on = switched_on(id);
    for (int g = 1; g <= game_count; ++g) {
        // Without a stored ability `placed` stays false, and ability_of() works out a start value
        // at first use.
        if (const auto a = value(id, game_key(g))) {
            p.child.ability[at(g)] = {*a, static_cast<int>(value(id, game_key(g) + "_n").value_or(0))};
            p.child.placed[at(g)] = true;
        }
        for (int c = 0; c < class_count; ++c) {
            const auto d = value(id, class_key(g, c));
            // The class stays unstarted, so class_ratings::of() gives it its start difficulty when
            // it is first needed.
            if (!d) continue;
            p.classes.r[at(g)][at_class(c)] = {*d, static_cast<int>(value(id, class_key(g, c) + "_n").value_or(0))};
            p.classes.started[at(g)][at_class(c)] = true;
            p.child.right_first[at(g)][at_class(c)] = static_cast<int>(value(id, class_key(g, c) + "_right").value_or(0));
        }
    }
    return p;
}

bool switched_on(progress::child_id id) { return id != progress::no_child && value(id, switch_key).value_or(0) == 1; }

void switch_on(progress::child_id id, bool on) {
    if (id == progress::no_child) return;
    set(id, switch_key, on ? 1 : 0);
    // The child playing now follows at the next exercise.
    if (current().who == id) current().stale = true;
}

void follow_child(practice& p) {
    const progress::child_id id = progress::current();
    // An unchanged child keeps the practice in memory, with the recent classes and course that the
    // record does not hold. A fresh read() has `stale` false, so one change causes one reread.
    if (id == p.who && !p.stale) return;
    p = id == progress::no_child ? practice{} : read(id);
}

// The week's value is written under the same key at each answer, so the last answer of a week
// leaves the ability that course() later finds.
void keep(const practice& p, int game, int id) {
    if (p.who == progress::no_child || game < 1 || game > game_count || id < 0 || id >= class_count) return;
    const rating& a = p.child.ability[at(game)];
    set(p.who, game_key(game), a.value);
    set(p.who, game_key(game) + "_n", a.answers);
    const rating& c = p.classes.r[at(game)][at_class(id)];
    set(p.who, class_key(game, id), c.value);
    set(p.who, class_key(game, id) + "_n", c.answers);
    set(p.who, class_key(game, id) + "_right", p.child.right_first[at(game)][at_class(id)]);
    set(p.who, week_key(game, progress::week_of(static_cast<std::int64_t>(std::time(nullptr)))), a.value);
}

std::vector<week_point> course(progress::child_id id, int game, std::int64_t from, std::int64_t to) {
    std::vector<week_point> v;
    // Weeks without a value are skipped, not filled in, so the points may have gaps between them.
    for (std::int64_t w = from; w <= to; ++w)
        if (const auto a = value(id, week_key(game, w))) v.push_back({w, *a});
    return v;
}

// Only classes already started get through, so the calls to of() in the sort read difficulties and
// never start one.
std::vector<int> mastered_classes(practice& p, int game) {
    std::vector<int> v;
    for (int c = 0; c < class_count; ++c)
        if (p.classes.started[at(game)][at_class(c)] && mastered(p.child, p.classes, game, c)) v.push_back(c);
    std::sort(v.begin(), v.end(), [&](int a, int b) { return p.classes.of(game, a).value < p.classes.of(game, b).value; });
    return v;
}

}  // namespace adaptive
