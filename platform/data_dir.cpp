// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_dir.h"

#include <filesystem>
#include <system_error>

#include "platform/assets.h"

namespace plat {

namespace {
namespace fs = std::filesystem;
// Empty means the fonts lie in the asset folder.
std::string& fonts() { static std::string d; return d; }
bool is_dir(const fs::path& p) {
    std::error_code ec;
    // With the error code a path that cannot be read counts as no folder instead of throwing.
    return fs::is_directory(p, ec);
}
fs::path resolve(const std::string& base, const std::string& c) {
    fs::path p(c);
    return p.is_absolute() || base.empty() ? p : fs::path(base) / p;
}
}  // namespace

std::string locate_data_dir(const std::string& base, const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates) {
        fs::path p = resolve(base, c);
        // Normalising works on the text of the path alone: "/opt/game/bin" with "../share" gives
        // "/opt/game/share".
        if (is_dir(p / "img")) return p.lexically_normal().string();
    }
    return candidates.empty() ? std::string("assets") : resolve(base, candidates.front()).lexically_normal().string();
}

void locate_font_dir(const std::string& system_dir) {
    // Looks in the asset folder as set at this moment, so set_asset_dir has to come first.
    fonts() = system_dir.empty() || is_dir(fs::path(asset_dir()) / "fonts") ? std::string() : system_dir;
}

std::string font_path(const std::string& file) {
    return (fonts().empty() ? asset_dir() + "/fonts" : fonts()) + "/" + file;
}

}  // namespace plat
