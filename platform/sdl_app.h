// SPDX-License-Identifier: GPL-3.0-or-later
// The real window: SDL2 video, input, SDL2_image for SVG art, SDL2_ttf text, the game's own mixer on SDL audio.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace plat {

struct app_config {
    std::string title;
    std::string pref_org;   // SDL preference folder: $XDG_DATA_HOME/<org>/<app>/ on Linux
    std::string pref_app;
    // Fills the runtime's screens and builders; called once before the first screen.
    std::function<void(runtime&)> install;
    int first_screen = 0;
    // Where the data may be, tried in order (see locate_data_dir): relative to the binary's
    // folder, or absolute.
    std::vector<std::string> data_dirs{"assets"};
    // The fonts when the data folder has none of its own.
    std::string system_font_dir;
    // Writes the settings as they stand, outside the game's own saves: a browser page can be
    // hidden, frozen or closed at any moment.
    std::function<void()> save_now;
    // An ordinary resizable window of the desktop's usable size instead of full screen.
    bool windowed = false;
};

// Runs the game until it quits or its window is closed. Returns the process exit status:
// 0 after a normal end, non-zero (with a message on stderr) when there is no display or an
// asset is missing or unreadable.
int run_sdl_app(const app_config& cfg);

}  // namespace plat
