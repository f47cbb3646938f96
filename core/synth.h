#pragma once
// The game's sounds, made from our own note tables the first time each is played.
// Every buffer is interleaved stereo (left, right), 44100 Hz, signed 16 bit.
// No SDL here, so the tests can listen through numbers.
#include <cstdint>
#include <vector>

namespace synth {

constexpr int sample_rate = 44100;

std::vector<std::int16_t> snd_good();    // bright rising chime, 0.34 s
std::vector<std::int16_t> snd_wrong();   // soft low "bonk", 0.3 s
std::vector<std::int16_t> bg_music_1();  // menu: cheerful loop, 16 s
std::vector<std::int16_t> bg_music_2();  // games and splash: calm loop, 16 s

// Length of an interleaved stereo buffer in seconds.
double seconds(const std::vector<std::int16_t>& s);

}  // namespace synth
