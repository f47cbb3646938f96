// Sound through SDL2_mixer: the synthesised sounds, 16 channels shared by priority.
#pragma once

#include <memory>

#include "platform/runtime.h"

namespace plat {

// The sound device, or SDL's silent driver when there is none; a backend that plays nothing
// when neither opens. SDL itself must be started.
std::unique_ptr<sound_backend> open_sound();

}  // namespace plat
