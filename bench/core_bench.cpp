// SPDX-License-Identifier: GPL-3.0-or-later
// frame_us_headless: one whole frame (every phase, the drawing recorded) of the busiest
// screen the game has: a game-1 table with 300 pieces just laid, all in flight towards their
// slots, their too-large checks falling due frame after frame, every piece watching the back
// button for overlap.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/figures.h"
#include "games/game1/but_game1.h"
#include "games/game1/coin.h"
#include "games/game1/control.h"
#include "tests/game_fixture.h"

namespace {

constexpr int pieces = 300;
// Pieces laid this many frames ago are still flying (the nearest slot is 56 frames away),
// so a new table is laid after this many measured frames.
constexpr int frames_per_table = 40;

void lay_table(test::harness& h) {
    auto& r = h.runtime();
    game::control& c = *r.first<game::control>();
    r.each<game::coin>([](game::coin& p) { p.destroy(); });
    c.positie = c.ypos = 0;
    c.neergelegd = 0;
    c.candel = 1;
    h.pose(game::game1_exercise{100'000'000'00});  // never reached, so no piece is too large and no success starts
    std::vector<game::but_game1*> buttons;
    r.each<game::but_game1>([&](game::but_game1& b) { buttons.push_back(&b); });
    for (int i = 0; i < pieces; ++i) buttons[static_cast<std::size_t>(i) % buttons.size()]->released_over();
    // As if laid over the last frames: a few pieces' too-large checks fall due in each frame.
    int i = 0;
    r.each<game::coin>([&](game::coin& p) { p.set_timer(game::coin::check_timer, 1 + i++ % frames_per_table); });
    h.frames(1);  // the old table's pieces leave the object list
}

void BM_frame_busiest(benchmark::State& state) {
    test::harness h(test::game_options(0, 5));
    test::enter_game(h, game::rm_spel1);
    h.frames(1);  // the denomination buttons come one frame after the controller
    if (h.count<game::but_game1>() != 15) { state.SkipWithError("no game-1 buttons"); return; }
    lay_table(h);
    const int live = static_cast<int>(h.runtime().live_objects().size());

    double total = 0;
    std::int64_t n = 0, since_table = 0;
    for (auto _ : state) {
        if (since_table == frames_per_table) { lay_table(h); since_table = 0; }
        auto t0 = std::chrono::steady_clock::now();
        h.frames(1);
        auto t1 = std::chrono::steady_clock::now();
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        total += s;
        ++n;
        ++since_table;
    }
    state.counters["objects"] = live;
    bench::figure("frame_us_headless", total / static_cast<double>(n) * 1e6);
    bench::figure("frame_objects_headless", live, 0);
}
BENCHMARK(BM_frame_busiest)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
