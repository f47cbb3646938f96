// SPDX-License-Identifier: GPL-3.0-or-later
// Practice "Op maat" proved by simulation, not by the clock: simulated children of known
// ability answer by the same logistic model the ratings assume (a right answer with chance
// 1 / (1 + e^(d - a)) for true ability a and true class difficulty d), quickly when right.
// A thousand children play each game at groups 5-6 with the default settings; each child
// answers 50 exercises, and learns the class difficulties from their own answers, as each
// child's record keeps its own.
//   adaptive_success_rate               share right, answers 21 to 50, in the mode
//   adaptive_rank_correlation_after_50  rank correlation of the estimated and the true
//                                       abilities after 50 answers
//   fixed_success_rate, fixed_rank_correlation_after_50: the same with today's fixed draw,
//                                       rated by the same rule
//   adaptive_..._half_slow: children who give half their right answers at twice the quick
//                                       time, scored by the timing rule
// Each figure is the mean over the six games; _gameN lines give each game's own.
//   adaptive_rarest_pose_ms             the real game 1 at groups 7-8 (default settings)
//                                       posing the class its rule poses least often (drawn
//                                       again until it comes): one new exercise, key R to
//                                       its first frame; _ratio: against the same in the
//                                       fixed mode, measured in the same run
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "adaptive/practice.h"
#include "bench/figures.h"
#include "core/globals.h"
#include "games/practice_models.h"
#include "tests/game_fixture.h"

namespace {

constexpr int children = 1000;
constexpr int answers = 50;
constexpr int settle_answers = 20;  // the success rate counts from answer 21 on
constexpr double ability_spread = 1.0;     // true abilities around the level's start
constexpr double difficulty_spread = 0.5;  // true class difficulties around their start values

std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (std::size_t i = 0; i < order.size(); ++i) r[order[i]] = static_cast<double>(i);
    return r;
}

double rank_correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const std::vector<double> ra = ranks(a), rb = ranks(b);
    const double n = static_cast<double>(a.size()), mean = (n - 1) / 2;
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        sab += (ra[i] - mean) * (rb[i] - mean);
        saa += (ra[i] - mean) * (ra[i] - mean);
        sbb += (rb[i] - mean) * (rb[i] - mean);
    }
    return sab / std::sqrt(saa * sbb);
}

struct outcome { double success_rate, rank_correlation; };

// `slow`: the share of right answers given at twice the quick time (scored 0.8).
outcome simulate(int game, bool adaptive_mode, std::uint64_t seed, double slow = 0) {
    std::mt19937_64 world(seed);
    std::normal_distribution<double> normal(0, 1);
    plat::rng r(seed + 1);
    adaptive::class_ratings classes;
    const auto& mix = adaptive::fixed_mix(game);
    std::array<double, adaptive::class_count> truth{};
    for (const auto& [id, share] : mix)
        truth[static_cast<std::size_t>(id)] = classes.of(game, id).value + difficulty_spread * normal(world);
    const double start = adaptive::start_ability(game, classes);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> real, estimated;
    long right = 0, counted = 0;
    for (int c = 0; c < children; ++c) {
        adaptive::learner child;
        classes = adaptive::class_ratings{};  // each child's record holds its own
        const double ability = start + ability_spread * normal(world);
        for (int k = 0; k < answers; ++k) {
            int id = -1;
            if (adaptive_mode) {
                id = adaptive::next_class(child, classes, game, r);
            } else {
                double u = unit(world);
                for (const auto& [cls, share] : mix) {
                    id = cls;
                    if ((u -= share) < 0) break;
                }
            }
            const bool ok = unit(world) < adaptive::chance(ability, truth[static_cast<std::size_t>(id)]);
            const double seconds = unit(world) < slow ? 2 * adaptive::quick_seconds(game) : 1.0;
            adaptive::record(child, classes, game, id, adaptive::score(game, ok, seconds));
            if (k >= settle_answers) {
                right += ok ? 1 : 0;
                ++counted;
            }
        }
        real.push_back(ability);
        estimated.push_back(adaptive::ability_of(child, classes, game).value);
    }
    return {double(right) / double(counted), rank_correlation(real, estimated)};
}

void BM_adaptive_simulation(benchmark::State& state) {
    game::reset_globals();
    game::install_practice();
    game::g().niveau = 56;
    for (auto _ : state) {
        for (const bool adaptive_mode : {true, false}) {
            const std::string mode = adaptive_mode ? "adaptive" : "fixed";
            double success = 0, correlation = 0;
            for (int game = 1; game <= adaptive::game_count; ++game) {
                const outcome o = simulate(game, adaptive_mode, 1000 + static_cast<std::uint64_t>(game));
                bench::figure(mode + "_success_rate_game" + std::to_string(game), o.success_rate, 3);
                bench::figure(mode + "_rank_correlation_after_50_game" + std::to_string(game), o.rank_correlation, 3);
                success += o.success_rate;
                correlation += o.rank_correlation;
            }
            bench::figure(mode + "_success_rate", success / adaptive::game_count, 3);
            bench::figure(mode + "_rank_correlation_after_50", correlation / adaptive::game_count, 3);
        }
        // Children who give half their right answers slowly: the timing rule scores those
        // lower, so the mode poses easier exercises and more of them come out right.
        double success = 0, correlation = 0;
        for (int game = 1; game <= adaptive::game_count; ++game) {
            const outcome o = simulate(game, true, 2000 + static_cast<std::uint64_t>(game), 0.5);
            success += o.success_rate;
            correlation += o.rank_correlation;
        }
        bench::figure("adaptive_success_rate_half_slow", success / adaptive::game_count, 3);
        bench::figure("adaptive_rank_correlation_after_50_half_slow", correlation / adaptive::game_count, 3);
    }
}
BENCHMARK(BM_adaptive_simulation)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_adaptive_rarest_pose(benchmark::State& state) {
    test::harness h(test::game_options(0, 100));
    test::enter_game(h, game::rm_spel1, 78);
    const auto& mix = adaptive::fixed_mix(1);
    int rarest = mix.front().first;
    double least = 1;
    for (const auto& [id, share] : mix)
        if (share < least) { least = share; rarest = id; }
    adaptive::practice& p = adaptive::current();
    // Seconds per new exercise, over n of them.
    auto per_exercise = [&](bool on, int n) {
        p.on = on;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            if (on) {
                // Every other class far too hard: the rarest one is the only sound choice.
                for (const auto& [id, share] : mix) p.classes.of(1, id).value = 50;
                p.classes.of(1, rarest).value = adaptive::ability_of(p.child, p.classes, 1).value - adaptive::log_odds(0.75);
                p.child.recent[0].clear();
            }
            h.key('R');
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
    };
    double fixed = 0, rare = 0;
    for (auto _ : state) {
        fixed = per_exercise(false, 50);
        rare = per_exercise(true, 50);
    }
    bench::figure("adaptive_rarest_pose_ms", rare * 1000, 3);
    bench::figure("adaptive_rarest_pose_ratio", rare / fixed, 2);
    bench::figure("adaptive_rarest_class_share", least, 5);
    adaptive::reset();
}
BENCHMARK(BM_adaptive_rarest_pose)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
