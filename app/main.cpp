// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#include "app/command_line.h"
#include "app/install.h"
#include "assets/manifest.h"
#include "core/core.h"
#include "core/globals.h"
#include "core/school.h"
#include "platform/sdl_app.h"

// Where an installed game keeps its data and finds its fonts; set by the build.
#ifndef CENTJES_DATA_RELATIVE
#define CENTJES_DATA_RELATIVE "../share/games/centjes"
#endif
#ifndef CENTJES_DATA_DIR
#define CENTJES_DATA_DIR "/usr/share/games/centjes"
#endif
#ifndef CENTJES_FONT_DIR
#define CENTJES_FONT_DIR "/usr/share/fonts/truetype/andika"
#endif

namespace {
// A launcher may start the game with standard input, output or error closed (2>&-): the next
// file opened, the X connection, would take that number, and the trace lines written to
// standard error would go into the X protocol. Each closed one is opened on /dev/null.
void open_closed_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int n = open("/dev/null", O_RDWR);  // the lowest free number: this one
            if (n > 2) close(n);
        }
}
}  // namespace

int main(int argc, char** argv) {
    game::options opt;
    // Before the streams are mended: help written to a closed output is a failure too.
    int done = game::parse_command_line(argc, argv, opt, std::cout, std::cerr);
    if (done >= 0) return done;
    open_closed_standard_streams();
    game::ask_kiosk(opt.kiosk);

    // Before the window checks that every asset's file is there.
    game::register_assets();
    plat::app_config cfg;
    cfg.title = "Centjes";
    cfg.pref_org = "";
    cfg.pref_app = "centjes";
    cfg.install = game::install;
    cfg.save_now = [] { game::save_settings(); };
    cfg.first_screen = game::rm_init;
    // The build tree keeps its data next to the binary; an installed or unpacked game has it
    // in the data folder beside its bin folder, and the configured one is the last resort.
    cfg.data_dirs = {"assets", CENTJES_DATA_RELATIVE, CENTJES_DATA_DIR};
    cfg.system_font_dir = CENTJES_FONT_DIR;
    cfg.windowed = opt.windowed;
    return plat::run_sdl_app(cfg);
}
