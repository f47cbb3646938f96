// SPDX-License-Identifier: GPL-3.0-or-later
// SDL started for video and text, the game's window and its renderer.
#pragma once

#include <SDL.h>

#include <string>
#include <thread>
#include <vector>

namespace plat {

struct sdl_window {
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    std::vector<std::thread> prefault;  // bring in the window surface's pages while the game starts
};

// Starts SDL and opens the window, full screen unless `windowed`; false, with a message on
// stderr and nothing left open, when there is no display. With a page size (a browser's
// page) the window is that size and follows the page. `software`: SDL's software renderer,
// which draws on the window surface.
bool open_window(const std::string& title, bool windowed, sdl_window& out, int page_w = 0, int page_h = 0,
                 bool software = false);
// Closes the window and stops SDL.
void close_window(sdl_window& w);

}  // namespace plat
