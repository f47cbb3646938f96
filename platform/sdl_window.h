// SDL started for video and text, the full-screen window and its renderer.
#pragma once

#include <SDL.h>

#include <string>

namespace plat {

struct sdl_window {
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
};

// Starts SDL and opens the window; false, with a message on stderr and nothing left open,
// when there is no display.
bool open_window(const std::string& title, sdl_window& out);
// Closes the window and stops SDL.
void close_window(sdl_window& w);

}  // namespace plat
