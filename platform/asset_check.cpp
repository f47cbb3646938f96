// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/asset_check.h"

#include <set>

#include "platform/asset_files.h"
#include "platform/assets.h"
#include "platform/data_dir.h"
#include "platform/runtime.h"

namespace plat {

// Images and font sizes share files: each is named, and checked, once.
asset_checker::asset_checker() {
    // The set only filters out repeats; files_ keeps the order in which step() works through them.
    // Sprites and fonts defined after this are not in the list.
    std::set<std::string> seen;
    auto need = [&](const std::string& path) {
        if (seen.insert(path).second) files_.push_back(path);
    };
    for (int i = 0; i < sprite_count(); ++i)
        for (auto& f : sprite_info(i).files) if (!f.empty()) need(asset_dir() + "/" + f);
    for (int i = 0; i < font_count(); ++i) need(font_path(font_info(i).file));
}

bool asset_checker::step(std::size_t n) {
    // next_ stays between calls, so each goes on where the last one stopped: with 130 files, steps
    // of 64 return true, true and then false. A failed file does not end the check.
    for (; n > 0 && next_ < files_.size(); --n, ++next_) {
        const std::string problem = asset_file_problem(files_[next_]);
        if (!problem.empty()) { trace("Centjes: broken asset (" + problem + "): " + files_[next_]); ok_ = false; }
    }
    return next_ < files_.size();
}

bool check_assets() {
    asset_checker c;
    while (c.step(64)) {}
    return c.ok();
}

}  // namespace plat
