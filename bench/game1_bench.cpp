// SPDX-License-Identifier: GPL-3.0-or-later
// game1_frame_us: one headless frame of a game-1 table with 60 laid pieces, all settled.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/figures.h"
#include "games/game1/but_game1.h"
#include "games/game1/coin.h"
#include "games/game1/control.h"
#include "tests/game_fixture.h"

namespace {

void BM_game1_table60(benchmark::State& state) {
    test::harness h(test::game_options(0, 5));
    test::enter_game(h, game::rm_spel1);
    h.frames(1);  // the denomination buttons come one frame after the controller
    auto& r = h.runtime();
    game::control* c = r.first<game::control>();
    std::vector<game::but_game1*> buttons;
    r.each<game::but_game1>([&](game::but_game1& b) { buttons.push_back(&b); });
    if (!c || buttons.size() != 15) { state.SkipWithError("no game-1 table"); return; }
    h.pose(game::game1_exercise{100'000'000'00});  // never reached: every piece stays
    // The buttons' own handler lays the pieces, one a frame, every kind in turn; a tap at the
    // button could land on a piece already lying over it once the table fills up.
    for (int i = 0; i < 60; ++i) {
        buttons[static_cast<std::size_t>(i) % buttons.size()]->released_over();
        h.frames(1);
    }
    h.frames(600);
    bool settled = h.count<game::coin>() == 60;
    r.each<game::coin>([&](game::coin& p) { settled = settled && p.speed == 0; });
    if (!settled) { state.SkipWithError("the 60 pieces did not settle"); return; }

    auto t0 = std::chrono::steady_clock::now();
    std::int64_t n = 0;
    for (auto _ : state) { h.frames(1); ++n; }
    auto t1 = std::chrono::steady_clock::now();
    bench::figure("game1_frame_us", std::chrono::duration<double>(t1 - t0).count() / static_cast<double>(n) * 1e6);
}
BENCHMARK(BM_game1_table60)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
