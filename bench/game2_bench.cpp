// SPDX-License-Identifier: GPL-3.0-or-later
// game2_layout_us: the worst frame while game 2 lays out the largest amount the settings
// allow (€18999,90 at tot34 = 19000 with cents: 48 pieces, one a frame, the buttons at frame
// 20). game2_frame_us: one frame of that screen once everything is laid out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/figures.h"
#include "games/game2/game2_control.h"
#include "games/game2/geld_game2.h"
#include "tests/game_fixture.h"

namespace {

using steady = std::chrono::steady_clock;
constexpr game::cents largest = 1899990;

double us(steady::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct layout_frames {
    double restart_us = 0;  // the frame of key R: the old screen goes, the new one is built
    double worst_us = 0;    // the worst of the frames that lay pieces and make the buttons
    int frames = 0;
};

// One exercise from key R until the last piece lies and the buttons are there.
layout_frames one_layout(test::harness& h) {
    layout_frames r;
    auto t0 = steady::now();
    h.key('R');
    r.restart_us = us(steady::now() - t0);
    h.pose(game::game2_exercise{largest});  // before its first piece
    for (;;) {
        auto t = steady::now();
        h.frames(1);
        r.worst_us = std::max(r.worst_us, us(steady::now() - t));
        ++r.frames;
        const game::game2_control* c = h.first<game::game2_control>();
        if (c->timer_left(game::game2_control::lay_timer) == -1 && h.count<game::antwoord_game2>() == 4) break;
        if (r.frames > 200) break;  // a layout that never ends shows up as a wrong piece count
    }
    return r;
}

// Game 2 at the largest limit the settings allow.
struct largest_screen {
    test::harness h{test::game_options(0, 5)};
    largest_screen() {
        test::enter_game(h, game::rm_spel2);
        h.g().tot34 = 19000;
        h.g().centen34 = 1;
    }
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_game2_layout(benchmark::State& state) {
    largest_screen screen;
    test::harness& h = screen.h;
    std::vector<double> worst, restart;
    double worst_ever = 0;
    int frames = 0;
    for (auto _ : state) {
        layout_frames f = one_layout(h);
        worst.push_back(f.worst_us);
        worst_ever = std::max(worst_ever, f.worst_us);
        restart.push_back(f.restart_us);
        frames = f.frames;
    }
    if (h.count<game::geld_game2>() != 48) {
        state.SkipWithError("the largest amount did not give 48 pieces");
        return;
    }
    // Each layout's worst frame; the median over the layouts, so one scheduler hiccup does
    // not decide the figure (the counter keeps the very worst).
    const double w = median(worst);
    state.counters["worst_frame_us"] = w;
    state.counters["worst_frame_ever_us"] = worst_ever;
    // The restart saves the settings file, as every screen end does: not part of the layout.
    state.counters["restart_frame_us"] = median(restart);
    state.counters["frames"] = frames;
    bench::figure("game2_layout_us", w);
}
BENCHMARK(BM_game2_layout)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_game2_frame(benchmark::State& state) {
    largest_screen screen;
    test::harness& h = screen.h;
    one_layout(h);
    h.frames(30);
    std::int64_t n = 0;
    auto t0 = steady::now();
    for (auto _ : state) {
        h.frames(1);
        ++n;
    }
    const double per_frame = us(steady::now() - t0) / static_cast<double>(n);
    state.counters["pieces"] = h.count<game::geld_game2>();
    bench::figure("game2_frame_us", per_frame);
}
BENCHMARK(BM_game2_frame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
