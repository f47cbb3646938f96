// SPDX-License-Identifier: GPL-3.0-or-later
// Sound through the game's own mixer: the synthesised sounds, 16 channels shared by priority.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime.h"

namespace plat {

// The sound device, or SDL's silent driver when there is none; a backend that plays nothing
// when neither opens. SDL itself must be started.
std::unique_ptr<sound_backend> open_sound();

// Sound that opens only once `allowed` says so (a browser plays sound only after the first
// tap): silent until then, but a looping sound asked for meanwhile (the music) starts when the
// device opens. Opening the device also costs start-up time the first frame need not wait for.
std::unique_ptr<sound_backend> open_sound_later(std::function<bool()> allowed);

// The music's gain under a spoken sentence: it goes down to a quarter (about 12 dB) and back
// up in a straight ramp of `ramp_ms`, not at once, which would click. Set from the frame
// thread, applied to 16-bit interleaved samples on the audio thread.
class music_duck {
public:
    static constexpr float soft_gain = 0.25f;
    static constexpr int ramp_ms = 30;
    explicit music_duck(int rate = 44100, int channels = 2) { configure(rate, channels); }
    // The device's sample rate and channels, before the first apply().
    void configure(int rate, int channels) {
        channels_ = channels;
        step_ = (1.0f - soft_gain) / (static_cast<float>(rate) * ramp_ms / 1000.0f);
    }
    void set_soft(bool soft) { target_.store(soft ? soft_gain : 1.0f, std::memory_order_relaxed); }
    // A loop that starts now starts at the gain asked for, without a ramp.
    void restart() { fresh_.store(true, std::memory_order_relaxed); }
    // `count` samples, the channels interleaved.
    void apply(std::int16_t* samples, int count);
    float gain() const { return gain_; }

private:
    int channels_;
    float step_;
    std::atomic<float> target_{1.0f};
    std::atomic<bool> fresh_{false};
    float gain_ = 1.0f;  // the audio thread's own
};

}  // namespace plat
