// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/assets.h"

#include <stdexcept>

namespace plat {

namespace {
// Function-local tables: the game defines its assets in globals of other files.
std::vector<sprite_def>& sprites() { static std::vector<sprite_def> v; return v; }
std::vector<font_def>& fonts() { static std::vector<font_def> v; return v; }
std::vector<sound_def>& sounds() { static std::vector<sound_def> v; return v; }
// Until set_asset_dir is called this is the relative path "assets", so it is taken from the
// working directory.
std::string& dir() { static std::string d = "assets"; return d; }
}  // namespace

sprite_id define_sprite(sprite_def d) {
    // A count of 0 or less becomes 1, so that a caller limiting a frame to frames - 1 never gets a
    // negative one.
    if (d.frames < 1) d.frames = 1;
    sprites().push_back(std::move(d));
    // The id is the index in the table. Entries are only ever appended, so an id stays valid for
    // the whole run.
    return static_cast<sprite_id>(sprites().size() - 1);
}
font_id define_font(font_def d) {
    fonts().push_back(std::move(d));
    return static_cast<font_id>(fonts().size() - 1);
}
sound_id define_sound(sound_def d) {
    sounds().push_back(std::move(d));
    return static_cast<sound_id>(sounds().size() - 1);
}

// no_sprite (-1) turns into a huge index here, and at() throws std::out_of_range. The reference
// points into the vector: a later define_sprite may move the entries, so do not keep it across
// one.
const sprite_def& sprite_info(sprite_id s) { return sprites().at(static_cast<std::size_t>(s)); }
const font_def& font_info(font_id f) { return fonts().at(static_cast<std::size_t>(f)); }
const sound_def& sound_info(sound_id s) { return sounds().at(static_cast<std::size_t>(s)); }
int sprite_count() { return static_cast<int>(sprites().size()); }
int font_count() { return static_cast<int>(fonts().size()); }
int sound_count() { return static_cast<int>(sounds().size()); }

sprite_id find_sprite(const std::string& name) {
    for (std::size_t i = 0; i < sprites().size(); ++i)
        if (sprites()[i].name == name) return static_cast<sprite_id>(i);
    // With duplicate names the earliest definition is the one found.
    return no_sprite;
}

void set_asset_dir(const std::string& d) { dir() = d; }
const std::string& asset_dir() { return dir(); }

}  // namespace plat
