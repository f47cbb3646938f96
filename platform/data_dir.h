// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's files are at run time: the same binary runs from the build tree, from an
// installed prefix and from an unpacked package, so its data is looked up from its own folder.
#pragma once

#include <string>
#include <vector>

namespace plat {

// The first of `candidates` that holds an "img" folder: relative ones are taken from `base`
// (the binary's folder), absolute ones as they stand. With none there, the first candidate,
// so the missing-asset message names a real place.
std::string locate_data_dir(const std::string& base, const std::vector<std::string>& candidates);

// Fonts: "<asset dir>/fonts" when that folder exists, else `system_dir` (an installed game
// uses the fonts of the system's font package instead of a copy).
void locate_font_dir(const std::string& system_dir);
std::string font_path(const std::string& file);

}  // namespace plat
