// SPDX-License-Identifier: GPL-3.0-or-later
// Sound through SDL2_mixer: the synthesised sounds, 16 channels shared by priority.
#pragma once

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

}  // namespace plat
