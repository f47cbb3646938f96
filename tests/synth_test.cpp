// SPDX-License-Identifier: GPL-3.0-or-later
// The synthesised sounds, checked through numbers: levels, lengths, clean edges, the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "core/synth.h"

namespace {

using buffer = std::vector<std::int16_t>;

struct sound_case {
    const char* name;
    buffer (*make)();
    bool music;
    double min_s, max_s;          // length
    double min_dbfs, max_dbfs;    // peak
};

const sound_case sounds[] = {
    {"snd_good", synth::snd_good, false, 0.15, 0.35, -4.5, -2},
    {"snd_wrong", synth::snd_wrong, false, 0.15, 0.40, -4.5, -2},
    {"bg_music_1", synth::bg_music_1, true, 12, 16, -16, -12},
    {"bg_music_2", synth::bg_music_2, true, 12, 16, -16, -12},
};

// Failures name the sound rather than dumping its bytes.
void PrintTo(const sound_case& c, std::ostream* os) { *os << c.name; }

// Made once: the music takes a few milliseconds each time.
const buffer& made(const sound_case& c) {
    static std::map<std::string, buffer> cache;
    auto it = cache.find(c.name);
    if (it == cache.end()) it = cache.emplace(c.name, c.make()).first;
    return it->second;
}

std::vector<int> channel(const buffer& b, int ch) {
    std::vector<int> v;
    for (std::size_t i = std::size_t(ch); i < b.size(); i += 2) v.push_back(b[i]);
    return v;
}

int peak(const std::vector<int>& v) {
    int p = 0;
    for (int x : v) p = std::max(p, std::abs(x));
    return p;
}

int peak(const buffer& b) { return std::max(peak(channel(b, 0)), peak(channel(b, 1))); }

double dbfs(int p) { return 20 * std::log10(p / 32768.0); }

// Mean-square frequency from the first differences: for a sine of frequency f,
// mean(dx^2) / mean(x^2) = (2 sin(pi f / rate))^2. A rough "brightness" in Hz.
double brightness_hz(const std::vector<int>& v) {
    double e = 0, d = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        e += double(v[i]) * v[i];
        d += double(v[i] - v[i - 1]) * (v[i] - v[i - 1]);
    }
    return synth::sample_rate / std::numbers::pi * std::asin(std::sqrt(d / e) / 2);
}

class Sound : public testing::TestWithParam<sound_case> {};

TEST_P(Sound, IsStereoOfTheRightLengthAtItsLevelWithoutClippingOrOffset) {
    const sound_case& c = GetParam();
    const buffer& b = made(c);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.size() % 2, 0u);
    EXPECT_GE(synth::seconds(b), c.min_s);
    EXPECT_LE(synth::seconds(b), c.max_s);

    const int p = peak(b);
    EXPECT_GE(dbfs(p), c.min_dbfs);
    EXPECT_LE(dbfs(p), c.max_dbfs);
    EXPECT_EQ(std::count_if(b.begin(), b.end(), [](std::int16_t x) { return x >= 32767 || x <= -32767; }), 0);

    for (int ch : {0, 1}) {
        SCOPED_TRACE(ch == 0 ? "left" : "right");
        const std::vector<int> v = channel(b, ch);
        // Both channels carry the sound (no interleaving slip, no silent side).
        EXPECT_GE(peak(v), p / 2);
        double sum = 0;
        for (int x : v) sum += x;
        EXPECT_LE(std::abs(sum / double(v.size())), 0.005 * p);
    }
}

TEST_P(Sound, TwoCallsGiveTheSameSamples) {
    const sound_case& c = GetParam();
    EXPECT_EQ(c.make(), made(c));
}

INSTANTIATE_TEST_SUITE_P(All, Sound, testing::ValuesIn(sounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Synth, EffectsStartAndEndInSilence) {
    for (const sound_case& c : sounds) {
        if (c.music) continue;
        SCOPED_TRACE(c.name);
        const buffer& b = made(c);
        const int p = peak(b);
        for (int ch : {0, 1}) {
            const std::vector<int> v = channel(b, ch);
            // A soft attack: the first half millisecond is still nearly silent (a bare start
            // reaches full swing in a quarter). The last 5 ms have died away, not been cut off.
            const auto ms = [](double m) { return std::ptrdiff_t(m * synth::sample_rate / 1000); };
            EXPECT_LE(peak(std::vector<int>(v.begin(), v.begin() + ms(0.5))), p / 20);
            EXPECT_LE(peak(std::vector<int>(v.end() - ms(5), v.end())), p / 100);
        }
    }
}

TEST(Synth, EffectsStandWellAboveTheMusic) {
    int loudest_music = 0, quietest_effect = 32768;
    for (const sound_case& c : sounds) {
        const int p = peak(made(c));
        if (c.music) loudest_music = std::max(loudest_music, p);
        else quietest_effect = std::min(quietest_effect, p);
    }
    EXPECT_GE(dbfs(quietest_effect) - dbfs(loudest_music), 8.0);
}

TEST(Synth, TheChimeIsBrightAndTheBonkLowWithNoHarshTop) {
    const double chime = brightness_hz(channel(synth::snd_good(), 0));
    const double bonk = brightness_hz(channel(synth::snd_wrong(), 0));
    EXPECT_GT(chime, 1000);
    EXPECT_LT(bonk, 400);
}

TEST(Synth, TheTwoTunesDiffer) { EXPECT_NE(made(sounds[2]), made(sounds[3])); }

TEST(Synth, SecondsCountStereoFrames) {
    EXPECT_DOUBLE_EQ(synth::seconds(buffer(2 * 44100)), 1.0);
    EXPECT_DOUBLE_EQ(synth::seconds(buffer()), 0.0);
}

class Loop : public testing::TestWithParam<sound_case> {};

// Played round and round, the end must run into the start as if it were one more sample.
TEST_P(Loop, EndFlowsIntoStartWithoutAClick) {
    const buffer& b = made(GetParam());
    const int p = peak(b);
    for (int ch : {0, 1}) {
        SCOPED_TRACE(ch == 0 ? "left" : "right");
        const std::vector<int> v = channel(b, ch);
        const std::size_t n = v.size();
        EXPECT_LE(std::abs(v.front() - v.back()), p / 100);

        // How sharply the wave bends at the loop point, against how sharply it bends just
        // before: a cut or a missing tail shows as a kink far beyond its neighbours.
        auto bend = [&v, n](std::size_t i) {  // second difference centred on sample i
            return std::abs(v[(i + 1) % n] - 2 * v[i] + v[(i + n - 1) % n]);
        };
        int before = 0;
        for (std::size_t i = n - 256; i < n - 2; ++i) before = std::max(before, bend(i));
        EXPECT_LE(std::max(bend(n - 1), bend(0)), 2 * before + 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Music, Loop, testing::Values(sounds[2], sounds[3]),
                         [](const auto& info) { return std::string(info.param.name); });

struct stream_case {
    const char* name;
    std::unique_ptr<synth::loop_stream> (*open)();
    const sound_case& whole;
};

void PrintTo(const stream_case& c, std::ostream* os) { *os << c.name; }

class Stream : public testing::TestWithParam<stream_case> {};

// The music made as it plays is the whole buffer over and over, sample for sample, read in
// pieces of any size: the pieces cross the mixer's blocks and the end of a round.
TEST_P(Stream, IsTheWholeLoopRoundAndRoundInPiecesOfAnySize) {
    const stream_case& c = GetParam();
    const buffer& whole = made(c.whole);
    const std::size_t frames = whole.size() / 2;
    auto s = c.open();
    ASSERT_EQ(std::size_t(s->frames()), frames);
    const std::size_t rounds = 2;
    buffer heard(2 * (rounds * frames + 777));
    const int pieces[] = {1, 1023, 512, 4096, 7, 44100, 2048};
    std::size_t at = 0;
    for (std::size_t k = 0; at < heard.size() / 2; ++k) {
        const int m = int(std::min<std::size_t>(std::size_t(pieces[k % std::size(pieces)]), heard.size() / 2 - at));
        s->read(heard.data() + 2 * at, m);
        at += std::size_t(m);
    }
    for (std::size_t r = 0; r <= rounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        const std::size_t n = std::min(whole.size(), heard.size() - 2 * r * frames);
        const auto first = std::mismatch(whole.begin(), whole.begin() + std::ptrdiff_t(n),
                                         heard.begin() + std::ptrdiff_t(2 * r * frames));
        EXPECT_EQ(first.first - whole.begin(), std::ptrdiff_t(n)) << "first sample that differs";
    }
    // A second stream starts from the beginning again.
    buffer again(2 * 1000);
    c.open()->read(again.data(), 1000);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), whole.begin()));
}

INSTANTIATE_TEST_SUITE_P(Music, Stream,
                         testing::Values(stream_case{"bg_music_1", synth::bg_music_1_stream, sounds[2]},
                                         stream_case{"bg_music_2", synth::bg_music_2_stream, sounds[3]}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
