// SPDX-License-Identifier: GPL-3.0-or-later
/* The yardstick for the page's figures: the least an SDL2 page must do to show one small
 * image. The same libraries, flags and page as the game: a window the size of the page,
 * SDL's renderer, one SVG rasterised with SDL2_image, drawn every animation frame.
 * Module.centjesFirstFrame holds the time of the first frame drawn, as in the game. */
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <stdio.h>

void centjes_link_helpers(void); /* web/library.js, as in the game */

static SDL_Renderer* ren;
static SDL_Texture* tex;
static int frames;

static void frame(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_RenderClear(ren);
    SDL_Rect r = {16, 16, 106, 106};
    SDL_RenderCopy(ren, tex, NULL, &r);
    SDL_RenderPresent(ren);
    if (++frames == 1) EM_ASM(Module.centjesFirstFrame = performance.now(););
}

int main(void) {
    centjes_link_helpers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) { printf("bare: %s\n", SDL_GetError()); return 1; }
    int w = EM_ASM_INT(return Module.canvas.clientWidth || window.innerWidth);
    int h = EM_ASM_INT(return Module.canvas.clientHeight || window.innerHeight);
    SDL_Window* win = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    ren = win ? SDL_CreateRenderer(win, -1, 0) : NULL;
    SDL_RWops* rw = SDL_RWFromFile("/assets/img/spr_1euro.svg", "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 106, 106) : NULL;
    if (rw) SDL_RWclose(rw);
    if (!ren || !s) { printf("bare: %s\n", SDL_GetError()); return 1; }
    tex = SDL_CreateTextureFromSurface(ren, s);
    SDL_FreeSurface(s);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
