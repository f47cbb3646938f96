// SPDX-License-Identifier: GPL-3.0-or-later
// SDL events to the runtime's input queue: every finger (or the left mouse button) presses
// and releases, a few keys, typed text, and the window's own changes.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/runtime.h"
#include "platform/sdl_display.h"

namespace plat {

class sdl_input {
public:
    sdl_input(SDL_Window* win, sdl_display& display, runtime& r) : win_(win), display_(display), rt_(r) {}
    // Every waiting event.
    void poll();
    void handle(const SDL_Event& e);

private:
    void mouse_button(const SDL_MouseButtonEvent& b, bool down);
    void mouse_motion(const SDL_MouseMotionEvent& m);
    void finger(const SDL_TouchFingerEvent& f, Uint32 type);
    void key(const SDL_KeyboardEvent& k);

    SDL_Window* win_;
    sdl_display& display_;
    runtime& rt_;
    std::vector<SDL_FingerID> fingers_;  // the fingers down, in the order they touched
};

}  // namespace plat
