// SPDX-License-Identifier: GPL-3.0-or-later
// What a school sets once for every child on a machine: centjes/defaults.ini in the system's
// configuration folders ($XDG_CONFIG_DIRS, by default /etc/xdg). Its [settings] section may
// give any of the ten keys of the settings file, which then start every child's file; its
// [locked] section names keys, one a line, that stay at the school's value whatever the
// child's file or the settings popup say; [school] kiosk=1 keeps the game from being quit.
// The child's own folder ($XDG_CONFIG_HOME) is not read: a child could unlock it there.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game {

struct school_settings {
    std::map<std::string, double> preset;  // key name -> the school's value
    std::set<std::string> locked;          // key names
    bool kiosk = false;                    // from the file or the command line
};

const school_settings& school();
// Reads every defaults.ini of the configuration folders; the more important folder (the
// first in the list) wins a key both give, and a lock in any of them holds.
void load_school_settings();
// --kiosk on the command line; kept for the whole process.
void ask_kiosk(bool on);

// The configuration folders in order of importance: $XDG_CONFIG_DIRS (absolute entries
// only), or /etc/xdg when it is unset or empty. Tests point it elsewhere.
std::vector<std::string> config_dirs();
void set_config_dirs(std::optional<std::vector<std::string>> dirs);

inline constexpr const char* school_file_name = "centjes/defaults.ini";

}  // namespace game
