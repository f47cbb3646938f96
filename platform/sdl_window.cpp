// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_window.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <string>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "platform/runtime.h"

namespace plat {

namespace {

void fail(const std::string& msg) { trace("Centjes: " + msg); }

// Without any display SDL falls back to a driver that shows nothing, and the game would run
// unseen until killed. Such a driver is fine only when SDL_VIDEODRIVER names it on purpose.
bool real_display_or_asked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string d = driver ? driver : "";
    if (d != "offscreen" && d != "dummy" && d != "evdev") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string list = asked ? asked : "";
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = std::min(list.find(',', start), list.size());
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), d.c_str()) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool start_sdl() {
    // Touches arrive as finger events; SDL's mouse copies of them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // a close is asked, not done (kiosk)
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail(std::string("no display: ") + SDL_GetError());
        return false;
    }
    if (!real_display_or_asked()) {
        fail("no display");
        SDL_Quit();
        return false;
    }
    if (TTF_Init() != 0) { fail(std::string("cannot start text: ") + TTF_GetError()); SDL_Quit(); return false; }
    return true;
}

// The window manager's frame takes room too: the whole window, frame included, fills the
// usable area. The frame is known once the manager has framed the window; without a manager
// there is none, after a wait of at most a second.
void fit_frame(SDL_Window* win, const SDL_Rect& ub) {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool framed = false;
    for (int i = 0; i < 100 && !framed; ++i) {
        SDL_PumpEvents();
        framed = SDL_GetWindowBordersSize(win, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0;
        if (!framed) SDL_Delay(10);
    }
    if (!framed) return;
    SDL_SetWindowSize(win, std::max(1, ub.w - left - right), std::max(1, ub.h - top - bottom));
    SDL_SetWindowPosition(win, ub.x + left, ub.y + top);
    SDL_PumpEvents();
}

SDL_Window* create_window(const std::string& title, bool windowed, int page_w, int page_h) {
    // A page's canvas at the display's own pixel density, so the art stays crisp on tablets.
    if (page_w > 0 && page_h > 0)
        return SDL_CreateWindow(title.c_str(), 0, 0, page_w, page_h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Window* win = nullptr;
    if (!windowed) {
        SDL_DisplayMode dm{};
        if (SDL_GetDesktopDisplayMode(0, &dm) != 0) { dm.w = 1280; dm.h = 720; }
        // No BORDERLESS: a full-screen window has no frame anyway, and on X11 asking for both
        // makes SDL wait about a tenth of a second for the window manager.
        win = SDL_CreateWindow(title.c_str(), 0, 0, dm.w, dm.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (!win) {
        // Asked for, or full screen refused: a window of the usable desktop size.
        SDL_Rect ub{0, 0, 1280, 720};
        SDL_GetDisplayUsableBounds(0, &ub);
        win = SDL_CreateWindow(title.c_str(), ub.x, ub.y, ub.w, ub.h, SDL_WINDOW_RESIZABLE);
        if (win) fit_frame(win, ub);
    }
    return win;
}

// On desktop video drivers a GL renderer is often drawn on the CPU all the same (no GPU, a
// remote or virtual display), and SDL's own software renderer then starts faster, draws
// faster and needs far less memory. Tablets and phones (Android, iOS, KMS) keep SDL's choice.
SDL_Renderer* create_renderer(SDL_Window* win, bool software) {
    if (software) return SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    const char* drv = SDL_GetCurrentVideoDriver();
    std::string v = drv ? drv : "";
    SDL_Renderer* ren = nullptr;
    if (v == "x11" || v == "wayland" || v == "offscreen" || v == "dummy")
        ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!ren) ren = SDL_CreateRenderer(win, -1, 0);
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    return ren;
}

// The first frame writes every pixel of the window surface, and the first touch of its pages
// costs more than the writing (at 4K, 33 MB). Threads bring them in while the game starts, in
// one call each, faster than a fault per page, one thread for each 4 MB (at most four): the
// first picture finds most of them there.
std::vector<std::thread> prefault_surface(SDL_Window* win) {
    std::vector<std::thread> v;
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    SDL_Surface* s = SDL_GetWindowSurface(win);
    if (!s || !s->pixels) return v;
    constexpr std::uintptr_t page = 4096, per_thread = 4u << 20;
    const auto from = reinterpret_cast<std::uintptr_t>(s->pixels) & ~(page - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(s->pixels) + static_cast<std::uintptr_t>(s->pitch) * static_cast<std::uintptr_t>(s->h);
    const std::uintptr_t n = std::clamp<std::uintptr_t>((to - from) / per_thread, 1, 4);
    const std::uintptr_t part = ((to - from) / n + page - 1) & ~(page - 1);
    // The surface stays while the threads run: close_window joins them first.
    for (std::uintptr_t a = from; a < to; a += part)
        v.emplace_back([a, len = std::min(part, to - a)] { madvise(reinterpret_cast<void*>(a), len, MADV_POPULATE_WRITE); });
#else
    (void)win;
#endif
    return v;
}

}  // namespace

bool open_window(const std::string& title, bool windowed, sdl_window& out, int page_w, int page_h, bool software) {
    if (!start_sdl()) return false;
    SDL_Window* win = create_window(title, windowed, page_w, page_h);
    if (!win) { fail(std::string("no display: ") + SDL_GetError()); TTF_Quit(); SDL_Quit(); return false; }
    SDL_Renderer* ren = create_renderer(win, software);
    if (!ren) { fail(std::string("no renderer: ") + SDL_GetError()); SDL_DestroyWindow(win); TTF_Quit(); SDL_Quit(); return false; }
    out.win = win;
    out.ren = ren;
    // Only SDL's software renderer draws on the window surface; another must not make one.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(ren, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) out.prefault = prefault_surface(win);
    return true;
}

void close_window(sdl_window& w) {
    for (std::thread& t : w.prefault) t.join();
    w.prefault.clear();
    if (w.ren) SDL_DestroyRenderer(w.ren);
    if (w.win) SDL_DestroyWindow(w.win);
    w.win = nullptr;
    w.ren = nullptr;
    TTF_Quit();
    SDL_Quit();
}

}  // namespace plat
