#include "platform/asset_check.h"

#include <set>
#include <string>

#include "platform/asset_files.h"
#include "platform/assets.h"
#include "platform/data_dir.h"
#include "platform/runtime.h"

namespace plat {

bool check_assets() {
    bool ok = true;
    std::set<std::string> seen;  // images and font sizes share files: name a broken one once
    auto need = [&](const std::string& path) {
        if (!seen.insert(path).second) return;
        const std::string problem = asset_file_problem(path);
        if (!problem.empty()) { trace("Centjes: broken asset (" + problem + "): " + path); ok = false; }
    };
    for (int i = 0; i < sprite_count(); ++i)
        for (auto& f : sprite_info(i).files) if (!f.empty()) need(asset_dir() + "/" + f);
    for (int i = 0; i < font_count(); ++i) need(font_path(font_info(i).file));
    return ok;
}

}  // namespace plat
