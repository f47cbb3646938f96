/* Watches a real-window program from outside, so the game carries no bench code: preloaded
 * (LD_PRELOAD) into build/centjes or build/centjes_baseline, it wraps SDL_RenderPresent and
 * SDL_PollEvent and keeps, in the file named by CENTJES_SHIM_OUT, the wall-clock time of the
 * first present, the number of presents and the number of frames (an event poll that found
 * the queue empty ends each frame's event loop). The file is a shared mapping, so bench/run.sh
 * can read it at any moment without the program making a system call per frame.
 * With CENTJES_SHIM_EXPOSE=1 every frame also gets a window-exposed event, which makes the
 * game draw and present each frame even when its picture has not changed: the cost of a
 * drawn frame, set against the baseline that draws every frame. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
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

static void open_out(void) {
    static int tried;
    if (tried) return;
    tried = 1;
    const char* e = getenv("CENTJES_SHIM_EXPOSE");
    expose = e && e[0] == '1';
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

void SDL_RenderPresent(SDL_Renderer* r) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    open_out();
    real(r);
    if (presents++ == 0) {
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts); /* the clock of bash's $EPOCHREALTIME */
        first_present = (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
    }
    publish();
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
    ++frames;
    publish();
    return 0;
}
