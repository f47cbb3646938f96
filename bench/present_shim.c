// SPDX-License-Identifier: GPL-3.0-or-later
/* Watches a real-window program from outside, so the game carries no bench code: preloaded
 * (LD_PRELOAD) into build/centjes or build/centjes_baseline, it wraps SDL_RenderPresent (and
 * SDL_UpdateWindowSurfaceRects, with which the game shows only a changed part) and SDL_PollEvent
 * and keeps, in the file named by CENTJES_SHIM_OUT, the wall-clock time of the first present,
 * the number of presents and the number of frames (an event poll that found
 * the queue empty ends each frame's event loop). The file is a shared mapping, so bench/run.sh
 * can read it at any moment without the program making a system call per frame.
 * With CENTJES_SHIM_EXPOSE=1 every frame also gets a window-exposed event, which makes the
 * game draw and present each frame even when its picture has not changed: the cost of a
 * drawn frame, set against the baseline that draws every frame.
 * With CENTJES_SHIM_LOG set, every present ("p FRAME MS") and every frame's end ("f FRAME MS",
 * monotonic milliseconds) is also written to that file, for the play-through's frame times,
 * with the game's sleeps on still screens ("s" and "w", see SDL_WaitEventTimeout);
 * with CENTJES_SHIM_HASH=1 each present adds "h FRAME HASH" of the pixels it shows (slow: only
 * for comparing pictures between builds), and with CENTJES_SHIM_FIXED_SEED=1 the wall clock
 * stands still, so the game's clock seed, and with it every exercise, is the same each run.
 * With CENTJES_SHIM_RASTER naming a file, every SVG rasterised is noted there (below). */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

enum { map_size = 128 };

static char* out_map;
static double first_present;
static unsigned long long presents, frames;
static int expose, exposed_this_frame;
static FILE* log_file;
static int hash_frames, fixed_seed = -1;
static unsigned log_lines;

static int (*real_clock_gettime)(clockid_t, struct timespec*);
static void find_clock(void) {
    if (!real_clock_gettime) real_clock_gettime = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
}
static double mono_ms(void) {
    struct timespec ts;
    find_clock();
    real_clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}
static void log_line(char kind, unsigned long long frame, const char* value) {
    if (!log_file) return;
    fprintf(log_file, "%c %llu %s\n", kind, frame, value);
    if (++log_lines % 256 == 0) fflush(log_file);
}
static void log_time(char kind, unsigned long long frame) {
    char v[32];
    snprintf(v, sizeof v, "%.3f", mono_ms());
    log_line(kind, frame, v);
}
__attribute__((destructor)) static void close_log(void) {
    if (log_file) fclose(log_file);
    log_file = NULL;
}

int clock_gettime(clockid_t clk, struct timespec* ts) {
    find_clock();
    if (fixed_seed < 0) {
        const char* e = getenv("CENTJES_SHIM_FIXED_SEED");
        fixed_seed = e && e[0] == '1';
    }
    if (fixed_seed && clk == CLOCK_REALTIME) {
        ts->tv_sec = 1700000000;
        ts->tv_nsec = 0;
        return 0;
    }
    return real_clock_gettime(clk, ts);
}

static void open_out(void) {
    static int tried;
    if (tried) return;
    tried = 1;
    const char* e = getenv("CENTJES_SHIM_EXPOSE");
    expose = e && e[0] == '1';
    const char* h = getenv("CENTJES_SHIM_HASH");
    hash_frames = h && h[0] == '1';
    const char* lp = getenv("CENTJES_SHIM_LOG");
    if (lp && (log_file = fopen(lp, "w")) != NULL) setvbuf(log_file, NULL, _IOFBF, 1 << 16);
    const char* path = getenv("CENTJES_SHIM_OUT");
    if (!path) return;
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    if (ftruncate(fd, map_size) == 0) {
        void* p = mmap(NULL, map_size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p != MAP_FAILED) out_map = p;
    }
    close(fd);
}

static void publish(void) {
    if (!out_map) return;
    /* Fixed width, so a reader never sees a shorter line with old digits behind it. */
    char line[map_size];
    int n = snprintf(line, sizeof line, "first=%.6f presents=%012llu frames=%012llu\n",
                     first_present, presents, frames);
    if (n > 0 && n < map_size) memcpy(out_map, line, (size_t)n);
}

static void hash_pixels(const Uint32* px, int w, int h, int pitch_px) {
    unsigned long long fnv = 1469598103934665603ull;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) { fnv ^= px[(size_t)y * (size_t)pitch_px + (size_t)x] & 0xffffffu; fnv *= 1099511628211ull; }
    char v[32];
    snprintf(v, sizeof v, "%016llx", fnv);
    log_line('h', frames, v);
}

static void presented(void) {
    log_time('p', frames);
    if (presents++ == 0) {
        struct timespec ts;
        find_clock();
        real_clock_gettime(CLOCK_REALTIME, &ts); /* the clock of bash's $EPOCHREALTIME */
        first_present = (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
    }
    publish();
}

void SDL_RenderPresent(SDL_Renderer* r) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    open_out();
    if (hash_frames && log_file) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        static Uint32* px;
        static size_t px_size;
        size_t need = (size_t)w * (size_t)h;
        if (need > px_size) { free(px); px = malloc(need * 4); px_size = px ? need : 0; }
        if (px && SDL_RenderReadPixels(r, NULL, SDL_PIXELFORMAT_RGB888, px, w * 4) == 0) hash_pixels(px, w, h, w);
    }
    real(r);
    presented();
}

/* The game's software path shows only the changed part of its window surface. */
int SDL_UpdateWindowSurfaceRects(SDL_Window* win, const SDL_Rect* rects, int n) {
    static int (*real)(SDL_Window*, const SDL_Rect*, int);
    if (!real) real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    open_out();
    if (hash_frames && log_file) {
        SDL_Surface* s = SDL_GetWindowSurface(win);
        if (s && s->format->BytesPerPixel == 4) hash_pixels(s->pixels, s->w, s->h, s->pitch / 4);
    }
    int rc = real(win, rects, n);
    presented();
    return rc;
}

/* Every SVG rasterised, with CENTJES_SHIM_RASTER naming a file: "PATH WxH CPU_MS" a line, the
 * CPU time the rasterising thread spent in SDL_image. SDL_RWFromFile is watched to know the
 * file an SDL_RWops reads. */
static pthread_mutex_t raster_lock = PTHREAD_MUTEX_INITIALIZER;
static FILE* raster_file;
static int raster_tried;
enum { opened_kept = 64 };
static struct { SDL_RWops* rw; char path[256]; } opened[opened_kept];
static unsigned opened_next;

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    static SDL_RWops* (*real)(const char*, const char*);
    if (!real) real = (SDL_RWops * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "SDL_RWFromFile");
    SDL_RWops* rw = real(file, mode);
    if (rw && file) {
        pthread_mutex_lock(&raster_lock);
        unsigned i = opened_next++ % opened_kept;
        opened[i].rw = rw;
        snprintf(opened[i].path, sizeof opened[i].path, "%s", file);
        pthread_mutex_unlock(&raster_lock);
    }
    return rw;
}

SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height);
SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
    static SDL_Surface* (*real)(SDL_RWops*, int, int);
    if (!real) real = (SDL_Surface * (*)(SDL_RWops*, int, int)) dlsym(RTLD_NEXT, "IMG_LoadSizedSVG_RW");
    struct timespec a, b;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    SDL_Surface* s = real(src, width, height);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    pthread_mutex_lock(&raster_lock);
    if (!raster_tried) {
        raster_tried = 1;
        const char* p = getenv("CENTJES_SHIM_RASTER");
        if (p) raster_file = fopen(p, "w");
    }
    if (raster_file) {
        const char* path = "?";
        for (unsigned n = 1; n <= opened_kept; ++n) {  /* the latest opening of this SDL_RWops */
            unsigned i = (opened_next - n) % opened_kept;
            if (opened[i].rw == src) { path = opened[i].path; break; }
        }
        const double ms = (double)(b.tv_sec - a.tv_sec) * 1e3 + (double)(b.tv_nsec - a.tv_nsec) / 1e6;
        fprintf(raster_file, "%s %dx%d %.3f\n", path, s ? s->w : width, s ? s->h : height, ms);
        fflush(raster_file);
    }
    pthread_mutex_unlock(&raster_lock);
    return s;
}

/* The bare program shows its whole window surface at once. */
int SDL_UpdateWindowSurface(SDL_Window* win) {
    static int (*real)(SDL_Window*);
    if (!real) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    open_out();
    int rc = real(win);
    presented();
    return rc;
}

/* The game asleep on a still screen: "s FRAME MS" as it starts waiting, "w FRAME MS" as it
 * wakes, so that the time asleep is not taken for a long frame. */
int SDL_WaitEventTimeout(SDL_Event* ev, int timeout) {
    static int (*real)(SDL_Event*, int);
    if (!real) real = (int (*)(SDL_Event*, int))dlsym(RTLD_NEXT, "SDL_WaitEventTimeout");
    open_out();
    /* Exposed every frame, the game has an event waiting at once: it never sleeps. */
    if (expose && !ev) return 1;
    log_time('s', frames);
    int got = real(ev, timeout);
    log_time('w', frames);
    return got;
}

int SDL_PollEvent(SDL_Event* ev) {
    static int (*real)(SDL_Event*);
    if (!real) real = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    open_out();
    int got = real(ev);
    if (got) return got;
    if (expose && ev && !exposed_this_frame) {
        exposed_this_frame = 1;
        memset(ev, 0, sizeof *ev);
        ev->type = SDL_WINDOWEVENT;
        ev->window.event = SDL_WINDOWEVENT_EXPOSED;
        ev->window.timestamp = SDL_GetTicks();
        return 1;
    }
    exposed_this_frame = 0;
    log_time('f', frames);
    ++frames;
    publish();
    return 0;
}
