// SPDX-License-Identifier: GPL-3.0-or-later
// main() for centjes_bench. Weak, so a file that brings BENCHMARK_MAIN() wins without a clash.
#include <benchmark/benchmark.h>

#include "assets/manifest.h"

__attribute__((weak)) int main(int argc, char** argv) {
    game::register_assets();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
