// SPDX-License-Identifier: GPL-3.0-or-later
// The samples the mixer hands the sound device, case by case, through SDL's "disk" driver:
// one sound, two at once clipped, a channel's volume, a looping chunk under an effect with its
// duck, a voice added after the sum, a sound halted midway. Each case's buffers are caught in
// the post-mix from the moment it is set up (under the device's lock), and what happens
// midway happens in the post-mix of a given buffer, so that every run hears the same. The
// sum of each case must stay what the game has always heard: the checksums below.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl_sound.h"
#include "platform/sound_mixer.h"

namespace {

namespace mx = plat::mixer;

constexpr int rate = 44100, frames = 1024, buffers = 12;

std::vector<std::int16_t> tone(int n, double hz, double level) {
    std::vector<std::int16_t> s(2 * std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double v = level * std::sin(2 * M_PI * hz * i / rate);
        s[2 * std::size_t(i)] = std::int16_t(std::lround(v));
        s[2 * std::size_t(i) + 1] = std::int16_t(std::lround(-0.5 * v));
    }
    return s;
}

// What each case plays: made once, kept for the run.
const std::vector<std::int16_t> beep = tone(3000, 440, 12000);      // ends within the 3rd buffer
const std::vector<std::int16_t> loud = tone(5000, 300, 30000);      // clips with loud2
const std::vector<std::int16_t> loud2 = tone(5000, 200, 25000);
const std::vector<std::int16_t> loop = tone(700, 523.25, 9000);     // loops across buffer edges
const std::vector<std::int16_t> silent(2 * 1024, 0);                // the music's carrier

struct run {
    std::vector<std::int16_t> heard;
    int buffer = 0;
    void (*midway)(int buffer) = nullptr;
    bool voice = false;
};
run* now = nullptr;

plat::music_duck duck;
std::uint32_t music_at = 0;  // frames of the "music" fed

void duck_effect(int, void* s, int len, void*) { duck.apply(static_cast<std::int16_t*>(s), len / 2); }
void feed_effect(int, void* s, int len, void*) {  // writes a tune over the silent carrier
    auto* p = static_cast<std::int16_t*>(s);
    for (int i = 0; i < len / 4; ++i, ++music_at) {
        const double v = 7000 * std::sin(2 * M_PI * 330 * music_at / rate);
        p[2 * i] = std::int16_t(std::lround(v));
        p[2 * i + 1] = std::int16_t(std::lround(v * 0.8));
    }
}
int feeds_done = 0;
void feed_done(int, void*) { ++feeds_done; }

void post(void*, Uint8* stream, int bytes) {
    if (!now || now->buffer >= buffers) return;
    auto* s = reinterpret_cast<std::int16_t*>(stream);
    const int n = bytes / 2;
    if (now->voice)  // a voice as the speech adds it: on top of the sum, clamped
        for (int i = 0; i < n; ++i) {
            const int v = s[i] + int(std::lround(20000 * std::sin(0.05 * (now->buffer * n + i))));
            s[i] = std::int16_t(std::clamp(v, -32768, 32767));
        }
    now->heard.insert(now->heard.end(), s, s + n);
    if (now->midway) now->midway(now->buffer);
    ++now->buffer;
}

template <class T> std::uint32_t bytes_of(const std::vector<T>& v) { return std::uint32_t(v.size() * sizeof(T)); }

struct case_ {
    const char* name;
    void (*setup)();
    void (*midway)(int);
    bool voice;
    std::uint64_t sum;
};

void one_sound() { mx::play(0, beep.data(), bytes_of(beep), 0); }
void two_clipped() {
    mx::play(0, loud.data(), bytes_of(loud), 0);
    mx::play(1, loud2.data(), bytes_of(loud2), 0);
}
void at_volume() {
    mx::play(3, loud.data(), bytes_of(loud), 0);
    mx::volume(3, 37);
    mx::play(5, beep.data(), bytes_of(beep), 0);
    mx::volume(5, 100);
}
void looped_chunk() {
    mx::play(2, loop.data(), bytes_of(loop), -1);
    mx::add_effect(2, duck_effect, nullptr, nullptr);
}
void music() {
    music_at = 0;
    duck.set_soft(false);
    duck.restart();
    mx::add_effect(4, feed_effect, feed_done, nullptr);
    mx::play(4, silent.data(), bytes_of(silent), -1);
    mx::add_effect(4, duck_effect, nullptr, nullptr);
    mx::play(6, beep.data(), bytes_of(beep), 0);
}
void ducked_midway(int b) {
    if (b == 2) duck.set_soft(true);
    if (b == 7) duck.set_soft(false);
}
void halted_midway(int b) {
    if (b == 1) mx::halt(1);
    if (b == 4) mx::halt(-1);
}
void two_then_halt() {
    mx::play(0, loud.data(), bytes_of(loud), 2);
    mx::play(1, loop.data(), bytes_of(loop), -1);
}

// FNV-1a over the samples.
std::uint64_t checksum(const std::vector<std::int16_t>& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::int16_t v : s)
        for (int k = 0; k < 2; ++k) {
            h ^= std::uint8_t(std::uint16_t(v) >> (8 * k));
            h *= 1099511628211ull;
        }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    const bool print = argc > 1 && std::string(argv[1]) == "--print";
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || !mx::open(rate, AUDIO_S16SYS, 2, frames)) {
        std::printf("FAILED: no audio device: %s\n", SDL_GetError());
        return 1;
    }
    const case_ cases[] = {
        {"one sound", one_sound, nullptr, false, 0x473f85397d3c2293ull},
        {"two at once, clipped", two_clipped, nullptr, false, 0xd6e94e3200c3ead6ull},
        {"a channel's volume", at_volume, nullptr, false, 0x2d0a1ec355f6276eull},
        {"a looping chunk under its effect", looped_chunk, nullptr, false, 0xf9623baa1697fc90ull},
        {"the music ducked and back, with a sound", music, ducked_midway, false, 0xc4f11e98683f566bull},
        {"the voice over the music", music, ducked_midway, true, 0xd338bf29eb27c78aull},
        {"halted midway", two_then_halt, halted_midway, false, 0xeeca10de870fae07ull},
    };
    int status = 0;
    for (const case_& c : cases) {
        run r;
        r.midway = c.midway;
        r.voice = c.voice;
        mx::lock();
        mx::allocate(16);
        c.setup();
        now = &r;
        mx::set_post_mix(post, nullptr);
        mx::unlock();
        while (true) {
            SDL_Delay(5);
            mx::lock();
            const bool all = r.buffer >= buffers;
            mx::unlock();
            if (all) break;
        }
        mx::lock();
        now = nullptr;
        mx::halt(-1);
        mx::allocate(0);
        mx::unlock();
        const std::uint64_t sum = checksum(r.heard);
        if (print) std::printf("%s: %016llx\n", c.name, static_cast<unsigned long long>(sum));
        else if (sum != c.sum) {
            std::printf("FAILED: %s: the samples differ (%016llx)\n", c.name, static_cast<unsigned long long>(sum));
            status = 1;
        }
    }
    mx::close();
    SDL_Quit();
    return status;
}
