// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/assets.h"

namespace game {

using plat::sprite_def;

std::vector<std::string> frame_files(const std::string& name, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("img/" + name + "_" + std::to_string(i) + ".svg");
    return v;
}

plat::sprite_def centred_image(const std::string& name, int frames, double w, double h) {
    sprite_def d;
    d.name = name;
    d.frames = frames;
    // A count of 1 must not go through frame_files, which would ask for name_0.svg instead of the
    // plain name.svg.
    d.files = frames > 1 ? frame_files(name, frames) : std::vector<std::string>{"img/" + name + ".svg"};
    d.width = w;
    d.height = h;
    d.xorig = w / 2;
    d.yorig = h / 2;
    return d;
}

plat::sprite_def picture_on_tile(const std::string& name, std::vector<std::string> files, double size,
                                 double tile_w, double tile_h) {
    sprite_def d;
    d.name = name;
    // Counted before the move below, after which the size of files can no longer be relied on.
    d.frames = static_cast<int>(files.size());
    d.files = std::move(files);
    d.width = d.height = size;
    d.xorig = d.yorig = size / 2;
    // Centres the tile's box on the picture; the offset goes negative when the tile is larger:
    // size 100 on a 140 wide tile gives -20, so the box runs from -20 to 120.
    d.bleft = (size - tile_w) / 2;
    d.btop = (size - tile_h) / 2;
    d.bwidth = tile_w;
    d.bheight = tile_h;
    return d;
}

}  // namespace game
