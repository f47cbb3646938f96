// SPDX-License-Identifier: GPL-3.0-or-later
// The game's channel mixer on SDL's own audio device. Each buffer the device asks for is
// silence to begin with; then every playing channel in turn adds its piece: the chunk's
// samples, copied, passed through the channel's effects in the order they were added, scaled
// by the channel's volume and summed in with SDL_MixAudioFormat (a clamped sum of 16-bit
// samples, each scaled by volume/128); last, the post-mix (the voice) sees the whole buffer.
// One device for the whole game, as there is one sound card.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace plat::mixer {

constexpr int max_volume = 128;

using effect_fn = void (*)(int channel, void* stream, int bytes, void* data);
using effect_done_fn = void (*)(int channel, void* data);
using post_fn = void (*)(void* data, Uint8* stream, int bytes);

// Opens the default device in exactly this form (SDL converts for the card where it must);
// false, and nothing open, when there is none.
bool open(int rate, SDL_AudioFormat format, int channels, int frames_per_buffer);
void close();
// The form the device was opened in; false when it is not open.
bool query(int* rate, SDL_AudioFormat* format, int* channels);
// Channels 0..n-1, each idle at full volume.
void allocate(int n);
// Plays `bytes` of samples in the device's form (kept by the caller until the channel stops)
// on a channel, stopping what played there; `loops` more times after the first, -1 for ever.
// Returns the channel, or -1.
int play(int channel, const void* samples, std::uint32_t bytes, int loops);
// Stops a channel (-1: every one): its effects are told and let go.
void halt(int channel);
bool playing(int channel);
// 0..max_volume.
void volume(int channel, int v);
// An effect on a channel's samples before its volume is applied, until the channel stops.
bool add_effect(int channel, effect_fn f, effect_done_fn done, void* data);
void remove_effect(int channel, effect_fn f);
// What is done to every buffer once all channels are summed in (none: nullptr).
void set_post_mix(post_fn f, void* data);

// One buffer as the device gets it; the device's callback. Open for tests that drive it
// without a device.
void mix(Uint8* stream, int bytes);
// Holds the device between buffers (nestable), for a test that changes several things at once.
void lock();
void unlock();

}  // namespace plat::mixer
