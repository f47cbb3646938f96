// SPDX-License-Identifier: GPL-3.0-or-later
// How the voice says the game's numbers and names: the differences between the words the game
// hands espeak-ng and what it says for the digits, over every whole number 0 to 19 999 and
// every cent value in the three languages, and over the names written down with their sound.
#include <benchmark/benchmark.h>

#include "bench/figures.h"
#include "core/words.h"
#include "tests/phonemes.h"

namespace {

void BM_speech_phonemes(benchmark::State& state) {
    int bad = 0;
    for (auto _ : state) {
        bad = test::name_mismatches();
        for (int taal = 0; taal < game::language_count; ++taal) bad += test::number_mismatches(taal);
    }
    bench::figure("speech_phoneme_mismatches", bad, 0);
}
BENCHMARK(BM_speech_phonemes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
