// SPDX-License-Identifier: GPL-3.0-or-later
#include "adaptive/practice.h"

#include <map>
#include <tuple>

#include "core/globals.h"
#include "core/levels.h"

namespace adaptive {

namespace {

// Runs the practice from drawing to rating. The models give the classes a level poses,
// next_class() picks one of them, posed() starts the clock, and answered() scores the first
// answer, moves both ratings and hands the result to the keeper. Ratings get their start values
// only when first asked for, marked by the `started` and `placed` flags. The models, the practice
// and the keeper each live in a function's static, so they exist from the first call.
std::array<model, game_count>& models() {
    static std::array<model, game_count> m;
    return m;
}

bool valid(int game) { return game >= 1 && game <= game_count; }
std::size_t at(int game) { return static_cast<std::size_t>(game - 1); }
std::size_t at_class(int id) { return static_cast<std::size_t>(id); }

// Enough draws to see every class the rule poses once in a few thousand.
constexpr int mix_draws = 20000;
// Classes posed last that the chooser looks at.
constexpr std::size_t recent_kept = 4;

}  // namespace

void set_model(int game, model m) {
    if (valid(game)) models()[at(game)] = std::move(m);
}

const std::vector<std::pair<int, double>>& fixed_mix(int game) {
    static const std::vector<std::pair<int, double>> none;
    if (!valid(game) || !models()[at(game)]) return none;
    // What the rules read: the level and its largest amount and cents switch (the fixed
    // limits of games 3 to 6 come with the level).
    const game::level_info& l = game::current_level();
    using key_t = std::tuple<int, int, double, double>;
    // Map entries stay where they are when others are added, so the references returned earlier
    // remain good. The key does not include the model, so a model must be set before its mix is
    // first asked for.
    static std::map<key_t, std::vector<std::pair<int, double>>> kept;
    const key_t key{game, l.niveau, game::g().*l.tot, game::g().*l.centen};
    auto found = kept.find(key);
    if (found != kept.end()) return found->second;
    std::array<int, class_count> counts{};
    // A generator of its own with a fixed seed gives the same mix each time and leaves the game's
    // random numbers untouched.
    plat::rng r(20270102);
    const model& m = models()[at(game)];
    for (int i = 0; i < mix_draws; ++i) ++counts[at_class(classify(game, m(r)).id())];
    std::vector<std::pair<int, double>> mix;
    // Ids come out in rising order, without the classes never drawn. One drawn 500 times in 20 000
    // gets share 0.025.
    for (int id = 0; id < class_count; ++id)
        if (counts[at_class(id)] > 0) mix.emplace_back(id, double(counts[at_class(id)]) / mix_draws);
    return kept.emplace(key, std::move(mix)).first->second;
}

// The start difficulty is filled in once; after that the flag keeps it from overwriting what
// answers have taught.
rating& class_ratings::of(int game, int id) {
    rating& x = r[at(game)][at_class(id)];
    bool& s = started[at(game)][at_class(id)];
    if (!s) {
        x.value = start_difficulty(game, item_class::of(id));
        s = true;
    }
    return x;
}

double start_ability(int game, class_ratings& classes) {
    // The middle of what the level asks, each class it allows counted once: most of the
    // fixed rule's exercises fall in its largest, hardest classes, and a child started there
    // would have nothing harder left to show what they can.
    const auto& mix = fixed_mix(game);
    if (mix.empty()) return log_odds(target_chance);
    double d = 0;
    for (const auto& [id, share] : mix) d += classes.of(game, id).value;
    // log_odds(0.75) is about 1.1, so a mean difficulty of -0.6 gives ability 0.5, and the chance
    // at that mean is again 0.75.
    return d / static_cast<double>(mix.size()) + log_odds(target_chance);
}

rating& ability_of(learner& child, class_ratings& classes, int game) {
    rating& a = child.ability[at(game)];
    if (!child.placed[at(game)]) {
        a.value = start_ability(game, classes);
        child.placed[at(game)] = true;
    }
    return a;
}

int next_class(learner& child, class_ratings& classes, int game, plat::rng& r) {
    if (!valid(game)) return -1;
    std::vector<candidate> allowed;
    for (const auto& [id, share] : fixed_mix(game)) allowed.push_back({id, classes.of(game, id).value});
    std::vector<int>& recent = child.recent[at(game)];
    const int id = choose(allowed, ability_of(child, classes, game).value, recent, r);
    if (id >= 0) {
        recent.push_back(id);
        // Drops the oldest; the chooser needs just the last two.
        if (recent.size() > recent_kept) recent.erase(recent.begin());
    }
    return id;
}

double record(learner& child, class_ratings& classes, int game, int id, double s) {
    if (!valid(game) || id < 0 || id >= class_count) return 0;
    // Placing the child comes before the update; otherwise the start value would later replace
    // what this answer taught.
    rating& a = ability_of(child, classes, game);
    const double p = update(a, classes.of(game, id), s);
    // score() gives 0 for a wrong answer and at least 0.6 for a right one, so slow right answers
    // count here too.
    if (s > 0) ++child.right_first[at(game)][at_class(id)];
    child.course[at(game)].push_back(a.value);
    return p;
}

// A chance of 0.9 needs an ability about 2.2 above the difficulty (the log of 9). A child not yet
// placed has mastered nothing.
bool mastered(const learner& child, class_ratings& classes, int game, int id) {
    if (!valid(game) || id < 0 || id >= class_count || !child.placed[at(game)]) return false;
    return child.right_first[at(game)][at_class(id)] >= mastered_rights &&
           chance(child.ability[at(game)].value, classes.of(game, id).value) >= mastered_chance;
}

practice& current() {
    static practice p;
    return p;
}

namespace {
keeper& kept_by() {
    static keeper k;
    return k;
}
}  // namespace

void set_keeper(keeper k) { kept_by() = k; }

bool active() {
    // Following comes first, since it may replace the whole practice, `on` included.
    if (kept_by().follow) kept_by().follow(current());
    return current().on;
}

void reset() { current() = practice{}; }

void posed(int game, std::vector<cents> numbers) {
    practice& p = current();
    p.game = game;
    p.numbers = std::move(numbers);
    p.posed_at = plat::rt().frame_count();
    p.settled = false;
}

void revise(int game, std::vector<cents> numbers) {
    practice& p = current();
    // The clock is not restarted, and numbers arriving after the answer or from another game are
    // ignored.
    if (p.game == game && !p.settled) p.numbers = std::move(numbers);
}

void answered(bool right) {
    practice& p = current();
    if (!p.on || p.settled || !valid(p.game)) return;
    // Set before rating, so further answers to this exercise change nothing until posed() opens
    // the next.
    p.settled = true;
    // Counts 60 frames to the second: 480 frames are 8 seconds.
    const double seconds = double(plat::rt().frame_count() - p.posed_at) / 60.0;
    // The class is taken from the numbers on the screen, not from the one wanted, so a revised
    // exercise is rated as what it became.
    const int id = classify(p.game, p.numbers).id();
    record(p.child, p.classes, p.game, id, score(p.game, right, seconds));
    if (kept_by().keep) kept_by().keep(p, p.game, id);
}

}  // namespace adaptive
