// The start-up check that every image and font file the game names is there, a regular file,
// and (for an SVG) complete.
#pragma once

namespace plat {

// False, with one line on stderr for each file that fails, when any does.
bool check_assets();

}  // namespace plat
