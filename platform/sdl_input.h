// SPDX-License-Identifier: GPL-3.0-or-later
// SDL events to the runtime's input queue: one finger (or the left mouse button) is the
// pointer, a few keys, typed text, and the window's own changes.
#pragma once

#include <SDL.h>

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
    SDL_FingerID finger_ = 0;
    bool finger_down_ = false;
};

}  // namespace plat
