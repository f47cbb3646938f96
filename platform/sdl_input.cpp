// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_input.h"

#include <algorithm>

namespace plat {

void sdl_input::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void sdl_input::handle(const SDL_Event& e) {
    switch (e.type) {
        // With one window SDL sends this only when the system asks the game to end: it ends,
        // also in a kiosk. The signals that end a session (the machine shuts down, the login
        // ends) are taken by sdl_session, to the same end; a close of the window comes below.
        case SDL_QUIT: rt_.quit(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) rt_.request_close();
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) display_.window_changed();
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) display_.exposed();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: mouse_button(e.button, e.type == SDL_MOUSEBUTTONDOWN); break;
        case SDL_MOUSEMOTION: mouse_motion(e.motion); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: finger(e.tfinger, e.type); break;
        case SDL_KEYDOWN: key(e.key); break;
        case SDL_TEXTINPUT:
            // Typed text on a desktop keyboard; on a tablet the game's own keypad serves, so
            // the system's on-screen keyboard is never asked for.
            rt_.queue_text(e.text.text);
            break;
        default: break;
    }
}

void sdl_input::mouse_button(const SDL_MouseButtonEvent& b, bool down) {
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    if (!fingers_.empty()) return;
    double lx, ly;
    display_.to_layout(b.x, b.y, lx, ly);
    if (down) rt_.queue_press(lx, ly);
    else rt_.queue_release(lx, ly);
}

void sdl_input::mouse_motion(const SDL_MouseMotionEvent& m) {
    if (m.which == SDL_TOUCH_MOUSEID || !fingers_.empty()) return;
    double lx, ly;
    display_.to_layout(m.x, m.y, lx, ly);
    rt_.queue_move(lx, ly);
}

// Every finger is a pointer of its own: a thumb resting on the glass blocks no other finger's
// tap, and two fingers tapping at once each give their own press and release, in the order
// they happen. The pointer moves with the finger that touched last.
void sdl_input::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(win_, &ww, &wh);
    double lx, ly;
    display_.to_layout(f.x * ww, f.y * wh, lx, ly);
    auto it = std::find(fingers_.begin(), fingers_.end(), f.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;  // already down: a repeated report
        fingers_.push_back(f.fingerId);
        rt_.queue_press(lx, ly);
    } else if (it != fingers_.end()) {
        if (type == SDL_FINGERUP) {
            fingers_.erase(it);
            rt_.queue_release(lx, ly);
        } else if (f.fingerId == fingers_.back()) {
            rt_.queue_move(lx, ly);
        }
    }
}

void sdl_input::key(const SDL_KeyboardEvent& k) {
    switch (k.keysym.sym) {
        // Held keys send repeated key-downs; k.repeat filters them so that one hold queues one
        // key.
        case SDLK_r: if (!k.repeat) rt_.queue_key(key_r); break;
        case SDLK_BACKSPACE: rt_.queue_key(key_backspace); break;  // repeats while held
        case SDLK_RETURN:
        case SDLK_KP_ENTER: if (!k.repeat) rt_.queue_key(key_return); break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: if (!k.repeat) rt_.queue_key(key_escape); break;
        default: break;
    }
}

}  // namespace plat
