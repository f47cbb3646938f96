// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/school.h"

#include <cstdlib>

#include "platform/ini.h"

namespace game {

namespace {
school_settings the_school;
// Kept apart from the_school, which every load replaces whole.
bool kiosk_asked = false;
std::optional<std::vector<std::string>> dirs_override;
}  // namespace

const school_settings& school() { return the_school; }

void ask_kiosk(bool on) {
    kiosk_asked = on;
    // Works before or after a load; false never switches kiosk off here.
    the_school.kiosk = the_school.kiosk || on;
}

std::vector<std::string> config_dirs() {
    if (dirs_override) return *dirs_override;
    std::vector<std::string> dirs;
    const char* env = std::getenv("XDG_CONFIG_DIRS");
    std::string all = env ? env : "";
    std::size_t start = 0;
    // With "/a:/b" (size 5) start goes 0, 3, 6; the last piece sets end to the size, so start
    // passes it and the loop ends.
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string d = all.substr(start, end - start);
        if (!d.empty() && d.front() == '/') dirs.push_back(d);  // relative entries are invalid
        start = end + 1;
    }
    if (dirs.empty()) dirs.push_back("/etc/xdg");
    return dirs;
}

// nullopt returns to the environment; an empty list means no folders, without the /etc/xdg
// fallback.
void set_config_dirs(std::optional<std::vector<std::string>> dirs) { dirs_override = std::move(dirs); }

void load_school_settings() {
    school_settings s;
    s.kiosk = kiosk_asked;
    std::vector<std::string> dirs = config_dirs();
    // Least important first, so that a more important folder's value replaces it.
    for (auto d = dirs.rbegin(); d != dirs.rend(); ++d) {
        std::string path = *d;
        if (path.back() != '/') path += '/';
        path += school_file_name;
        if (!plat::ini_file::exists(path)) continue;
        plat::ini_file f = plat::ini_file::load(path);
        auto section = f.entries().find("settings");
        // Text that is no number is skipped, so a less important folder's value stands.
        if (section != f.entries().end())
            for (auto& [key, text] : section->second)
                if (auto v = plat::parse_number(text)) s.preset[key] = *v;
        for (const std::string& key : f.bare_names("locked")) s.locked.insert(key);
        // Locks add up, but here the last file read decides: 0 in a more important folder undoes a
        // lesser one's 1, though not the command line's.
        if (auto k = f.number("school", "kiosk")) s.kiosk = kiosk_asked || *k == 1;
    }
    the_school = std::move(s);
}

}  // namespace game
