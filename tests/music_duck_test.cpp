// SPDX-License-Identifier: GPL-3.0-or-later
// The music under a spoken sentence goes down to a quarter and back up in a 30 ms ramp: never
// a step, which clicks, and untouched when no sentence is spoken.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl_sound.h"

namespace {

constexpr int rate = 1000;  // a sample a millisecond, so the ramp is 30 frames long
constexpr std::int16_t level = 20000;

// `frames` stereo frames of a steady level through the duck; the left channel as heard.
std::vector<int> through(plat::music_duck& d, int frames) {
    std::vector<std::int16_t> s(2 * static_cast<std::size_t>(frames), level);
    d.apply(s.data(), static_cast<int>(s.size()));
    std::vector<int> left;
    for (int f = 0; f < frames; ++f) {
        EXPECT_EQ(s[2 * f], s[2 * f + 1]) << "both channels alike";
        left.push_back(s[2 * f]);
    }
    return left;
}

TEST(MusicDuck, GoesDownAndBackUpInAThirtyMillisecondRamp) {
    plat::music_duck d(rate, 2);
    EXPECT_EQ(through(d, 10), std::vector<int>(10, level)) << "no sentence: the music as it was made";
    const int soft = static_cast<int>(level * plat::music_duck::soft_gain);
    const int max_step = static_cast<int>(level * (1 - plat::music_duck::soft_gain) / 30) + 2;
    for (bool down : {true, false}) {
        d.set_soft(down);
        const std::vector<int> v = through(d, 45);
        int previous = down ? level : soft;
        for (int f = 0; f < 45; ++f) {
            EXPECT_LE(std::abs(v[f] - previous), max_step) << "a step at frame " << f;
            EXPECT_TRUE(down ? v[f] <= previous : v[f] >= previous) << "straight on at frame " << f;
            previous = v[f];
        }
        EXPECT_NE(v[0], down ? soft : level) << "not at once";
        EXPECT_NE(v[25], down ? soft : level) << "not much faster than 30 ms";
        EXPECT_EQ(v[30], down ? soft : level) << "there after 30 ms";
        EXPECT_EQ(v[44], down ? soft : level);
    }
}

TEST(MusicDuck, MusicStartedDuringASentenceStartsSoft) {
    plat::music_duck d(rate, 2);
    d.set_soft(true);
    d.restart();
    const std::vector<int> v = through(d, 5);
    EXPECT_EQ(v.front(), static_cast<int>(level * plat::music_duck::soft_gain));
}

}  // namespace
