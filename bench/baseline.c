// SPDX-License-Identifier: GPL-3.0-or-later
/* The yardstick for the real-window figures: the least an SDL2 program must do to show what
 * the game's main menu shows. It opens the same full-screen window with the same hints and
 * renderer as platform/sdl_app.cpp, rasterises one SVG at the display's size into a texture,
 * draws it and presents.
 *   centjes_baseline SVG 1   present once, then wait (start-up time, memory)
 *   centjes_baseline SVG 2   draw the texture and present every frame at 60 fps (frame cost)
 *   centjes_baseline SVG 3   the bare program (bare_main below): first picture, idle
 *   centjes_baseline SVG 4   the same with its whole window painted: memory
 * Runs until its window is closed or it gets SIGTERM. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>


/* The least any SDL2 program does to show a picture, with none of the game's choices: one
 * hint, a plain full-screen window, the image rasterised small (128 x 128) and put in the
 * middle of the window's own surface, shown once; then it sleeps until an event comes. The
 * yardstick for the first picture, for memory and for a still screen's CPU. */
static int bare_main(const char* svg, int paint_all) {
    /* The one hint: without it SDL makes a GL context only to show the window's surface. */
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "baseline: no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("Centjes bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480,
                                       SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Surface* screen = win ? SDL_GetWindowSurface(win) : NULL;
    if (!screen) {
        fprintf(stderr, "baseline: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RWops* rw = SDL_RWFromFile(svg, "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 128, 128) : NULL;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        fprintf(stderr, "baseline: cannot read %s: %s\n", svg, IMG_GetError());
        return 1;
    }
    /* Memory is compared with a picture that fills the window, as the game's does: the window's
     * surface then holds pages for all of it (untouched, a fresh surface shows black without
     * any: at 3840 x 2160 33 MB the game could not help but count against it). */
    if (paint_all) SDL_FillRect(screen, NULL, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Rect middle = {(screen->w - s->w) / 2, (screen->h - s->h) / 2, s->w, s->h};
    SDL_BlitSurface(s, NULL, screen, &middle);
    SDL_FreeSurface(s);
    SDL_UpdateWindowSurface(win);
    SDL_Event e;
    while (SDL_WaitEvent(&e))
        if (e.type == SDL_QUIT) break;
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

static void draw(SDL_Renderer* ren, SDL_Texture* tex) {
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_RenderClear(ren);
    SDL_RenderCopy(ren, tex, NULL, NULL);
    SDL_RenderPresent(ren);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s image.svg [1|2|3|4]\n", argv[0]);
        return 2;
    }
    const int every_frame = argc > 2 && atoi(argv[2]) == 2;
    if (argc > 2 && (atoi(argv[2]) == 3 || atoi(argv[2]) == 4)) return bare_main(argv[1], atoi(argv[2]) == 4);

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "baseline: no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_DisplayMode dm;
    if (SDL_GetDesktopDisplayMode(0, &dm) != 0) { dm.w = 1280; dm.h = 720; }
    SDL_Window* win = SDL_CreateWindow("Centjes baseline", 0, 0, dm.w, dm.h,
                                       SDL_WINDOW_FULLSCREEN_DESKTOP);
    /* The same renderer as the game: SDL's software renderer on desktop video drivers. */
    SDL_Renderer* ren = NULL;
    if (win) {
        const char* drv = SDL_GetCurrentVideoDriver();
        if (drv && (!strcmp(drv, "x11") || !strcmp(drv, "wayland") || !strcmp(drv, "offscreen") || !strcmp(drv, "dummy")))
            ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
        if (!ren) ren = SDL_CreateRenderer(win, -1, 0);
    }
    if (!ren) {
        fprintf(stderr, "baseline: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(ren, &info) == 0) fprintf(stderr, "baseline: renderer %s\n", info.name);

    int w = 0, h = 0;
    SDL_GetRendererOutputSize(ren, &w, &h);
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : NULL;
    if (rw) SDL_RWclose(rw); /* IMG_LoadSizedSVG_RW leaves it open */
    if (!s) {
        fprintf(stderr, "baseline: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(ren, s);
    SDL_FreeSurface(s);
    if (!tex) {
        fprintf(stderr, "baseline: no texture: %s\n", SDL_GetError());
        return 1;
    }
    draw(ren, tex);

    /* The same pacing as the game's frame loop. */
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const double frame_ticks = (double)freq / 60.0;
    double next = (double)SDL_GetPerformanceCounter();
    int running = 1;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = 0;
        if (!running) break;
        if (every_frame) draw(ren, tex);
        next += frame_ticks;
        double now = (double)SDL_GetPerformanceCounter();
        if (now - next > frame_ticks * 5) next = now;
        double wait_ms = (next - now) * 1000.0 / (double)freq;
        if (wait_ms >= 1) SDL_Delay((Uint32)wait_ms);
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
