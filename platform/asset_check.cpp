#include "platform/asset_check.h"

#include <cstdio>
#include <string>

#include "platform/assets.h"
#include "platform/runtime.h"

namespace plat {

namespace {
bool readable(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}
}  // namespace

bool check_assets() {
    bool ok = true;
    auto need = [&](const std::string& path) {
        if (!readable(path)) { trace("Centjes: missing or unreadable asset: " + path); ok = false; }
    };
    for (int i = 0; i < sprite_count(); ++i)
        for (auto& f : sprite_info(i).files) if (!f.empty()) need(asset_dir() + "/" + f);
    for (int i = 0; i < font_count(); ++i) need(asset_dir() + "/fonts/" + font_info(i).file);
    return ok;
}

}  // namespace plat
