// SPDX-License-Identifier: GPL-3.0-or-later
/* The yardstick for the page's figures: the least an SDL2 page must do to show one small
 * image. The same libraries, flags and serving as the game: a window the size of the page,
 * one SVG rasterised with SDL2_image. It draws the way the game does on the same page, so that
 * neither hides a cost of the other: at one device pixel to a CSS pixel on the window surface,
 * which SDL shows through a 2D canvas, with no WebGL context made, and like the game's still
 * screens only when the surface needs it (its first frame, a new size): its late animation
 * frames are then the browser's own; at more pixels (a tablet's) with SDL's renderer, through
 * WebGL, every animation frame.
 * Module.centjesFirstFrame holds the time of the first frame drawn, as in the game. */
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <stdio.h>

void centjes_link_helpers(void); /* web/library.js, as in the game */

static SDL_Window* win;
static SDL_Renderer* ren;  /* NULL on the window surface */
static SDL_Texture* tex;
static SDL_Surface* img;
static int frames;
static int stale = 1;  /* the window surface wants drawing */

static void frame(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_WINDOWEVENT) stale = 1;
    SDL_Rect r = {16, 16, 106, 106};
    if (ren) {
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        SDL_RenderCopy(ren, tex, NULL, &r);
        SDL_RenderPresent(ren);
    } else {
        if (!stale) return;
        stale = 0;
        SDL_Surface* ws = SDL_GetWindowSurface(win);
        if (!ws) return;
        SDL_FillRect(ws, NULL, SDL_MapRGB(ws->format, 0, 0, 0));
        SDL_BlitSurface(img, NULL, ws, &r);
        SDL_UpdateWindowSurface(win);
    }
    if (++frames == 1) EM_ASM(Module.centjesFirstFrame = performance.now(););
}

int main(void) {
    centjes_link_helpers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) { printf("bare: %s\n", SDL_GetError()); return 1; }
    int w = EM_ASM_INT(return Module.canvas.clientWidth || window.innerWidth);
    int h = EM_ASM_INT(return Module.canvas.clientHeight || window.innerHeight);
    int gpu = EM_ASM_INT(return (window.devicePixelRatio || 1) > 1 ? 1 : 0);
    win = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (win && gpu) ren = SDL_CreateRenderer(win, -1, 0);
    SDL_RWops* rw = SDL_RWFromFile("/assets/img/spr_1euro.svg", "rb");
    img = rw ? IMG_LoadSizedSVG_RW(rw, 106, 106) : NULL;
    if (rw) SDL_RWclose(rw);
    if (!win || (gpu && !ren) || !img) { printf("bare: %s\n", SDL_GetError()); return 1; }
    if (ren) tex = SDL_CreateTextureFromSurface(ren, img);
    EM_ASM({ Module.centjesCanvasDrawing = $0 ? 'webgl' : 'cpu'; }, gpu);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
