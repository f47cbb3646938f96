// The start-up check that every image and font file the game names is there and readable.
#pragma once

namespace plat {

// False, with one line on stderr for each file that fails, when any does.
bool check_assets();

}  // namespace plat
