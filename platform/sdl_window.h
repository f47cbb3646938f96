// SDL started for video and text, the game's window and its renderer.
#pragma once

#include <SDL.h>

#include <string>

namespace plat {

struct sdl_window {
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
};

// Starts SDL and opens the window, full screen unless `windowed`; false, with a message on
// stderr and nothing left open, when there is no display.
bool open_window(const std::string& title, bool windowed, sdl_window& out);
// Closes the window and stops SDL.
void close_window(sdl_window& w);

}  // namespace plat
