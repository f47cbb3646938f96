// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sounds, made from our own note tables the first time each is played.
// Every buffer is interleaved stereo (left, right), 44100 Hz, signed 16 bit.
// No SDL here, so the tests can listen through numbers.
#include <cstdint>
#include <memory>
#include <vector>

namespace synth {

constexpr int sample_rate = 44100;

std::vector<std::int16_t> snd_good();    // bright rising chime, 0.34 s
std::vector<std::int16_t> snd_wrong();   // soft low "bonk", 0.3 s
std::vector<std::int16_t> snd_hoera();   // the results popup's happy little tune, 0.8 s
std::vector<std::int16_t> bg_music_1();  // menu: cheerful loop, 16 s
std::vector<std::int16_t> bg_music_2();  // games and splash: calm loop, 16 s

// A music loop made as it is heard, a piece at a time and round again at its end: the same
// samples as its whole buffer above, without holding the whole of it.
class loop_stream {
public:
    virtual ~loop_stream() = default;
    // The next `frames` stereo frames (2 * frames samples).
    virtual void read(std::int16_t* out, int frames) = 0;
    // Frames in one round.
    virtual int frames() const = 0;
};

// The first of each takes as long as making the whole buffer once: the loop's level is
// measured over all of it. The others start at once.
std::unique_ptr<loop_stream> bg_music_1_stream();
std::unique_ptr<loop_stream> bg_music_2_stream();

// Length of an interleaved stereo buffer in seconds.
double seconds(const std::vector<std::int16_t>& s);

}  // namespace synth
