// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's voice: espeak-ng (Dutch, English and French voices) synthesises each
// sentence on a thread of its own, and the words are mixed into the mixer's output as they
// come, beside the sounds' channels. The frame loop never waits for it.
#pragma once

#include <memory>

#include "platform/speech.h"

namespace plat {

// Open the sound device first. Without one, or without the voices, the game is silent.
std::unique_ptr<speech_backend> open_speech();

// For measurements: milliseconds from the last speak() to the moment its first samples went
// into the mix; negative while there are none yet (or for a voice that is not espeak's).
double speech_onset_ms(const speech_backend& s);

}  // namespace plat
