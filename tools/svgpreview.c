// SPDX-License-Identifier: GPL-3.0-or-later
/* svgpreview: rasterise SVG images the way the game does (SDL2_image / nanosvg)
 * and write them as PNG files, to look at the art outside the game.
 *
 *   svgpreview [-s SCALE] [-o DIR] FILE.svg ...
 *       one PNG per SVG, rasterised at SCALE (default 1) times its own size,
 *       written to DIR (default: next to the SVG) as NAME.png or NAME@SCALEx.png
 *
 *   svgpreview --sheet OUT.png [-s SCALE] [-b RRGGBB] [-c COLUMNS] [-p PAD] FILE.svg ...
 *       all SVGs side by side on one PNG over a plain background
 *       (default mid grey 808080), COLUMNS per row (default: all in one row)
 *
 * Build: gcc tools/svgpreview.c -o /tmp/svgpreview $(pkg-config --cflags --libs sdl2 SDL2_image)
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* the width and height attributes of the <svg> element, or 0 when not found */
static void svg_size(const char *path, double *w, double *h)
{
    *w = *h = 0;
    FILE *fp = fopen(path, "rb");
    if (!fp)
        return;
    char buf[4096];
    size_t n = fread(buf, 1, sizeof buf - 1, fp);
    fclose(fp);
    buf[n] = 0;
    char *svg = strstr(buf, "<svg");
    if (!svg)
        return;
    char *end = strchr(svg, '>');
    if (end)
        *end = 0;
    const char *names[2] = {" width=\"", " height=\""};
    double *out[2] = {w, h};
    for (int i = 0; i < 2; i++) {
        char *a = strstr(svg, names[i]);
        if (a)
            *out[i] = atof(a + strlen(names[i]));
    }
}

static SDL_Surface *load_svg(const char *path, double scale, Uint32 *ms)
{
    SDL_RWops *rw = SDL_RWFromFile(path, "rb");
    if (!rw) {
        fprintf(stderr, "%s: %s\n", path, SDL_GetError());
        return NULL;
    }
    double nw, nh;
    svg_size(path, &nw, &nh);
    if (nw <= 0 || nh <= 0) {
        /* no plain size attributes: rasterise once at the natural size to learn it */
        SDL_Surface *natural = IMG_LoadSizedSVG_RW(rw, 0, 0);
        if (!natural) {
            fprintf(stderr, "%s: %s\n", path, IMG_GetError());
            SDL_RWclose(rw);
            return NULL;
        }
        nw = natural->w;
        nh = natural->h;
        SDL_FreeSurface(natural);
        SDL_RWseek(rw, 0, RW_SEEK_SET);
    }
    int w = (int)(nw * scale + 0.5);
    int h = (int)(nh * scale + 0.5);
    Uint32 t0 = SDL_GetTicks();
    SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, w, h);
    *ms = SDL_GetTicks() - t0;
    SDL_RWclose(rw); /* IMG_LoadSizedSVG_RW does not close its stream */
    if (!s)
        fprintf(stderr, "%s: %s\n", path, IMG_GetError());
    return s;
}

static const char *base_name(const char *path)
{
    const char *slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

static void usage(void)
{
    fprintf(stderr,
            "usage: svgpreview [-s SCALE] [-o DIR] FILE.svg ...\n"
            "       svgpreview --sheet OUT.png [-s SCALE] [-b RRGGBB] [-c COLUMNS] [-p PAD] FILE.svg ...\n");
}

struct options {
    double scale;
    const char *outdir, *sheet;
    unsigned bg;
    int columns, pad;
    int first; /* argv index of the first SVG */
};

/* 0 when the command line is not understood */
static int parse_options(int argc, char **argv, struct options *o)
{
    *o = (struct options){1.0, NULL, NULL, 0x808080, 0, 16, 1};
    while (o->first < argc && argv[o->first][0] == '-') {
        const char *opt = argv[o->first];
        if (o->first + 1 >= argc)
            return 0;
        const char *val = argv[o->first + 1];
        if (!strcmp(opt, "-s"))
            o->scale = atof(val);
        else if (!strcmp(opt, "-o"))
            o->outdir = val;
        else if (!strcmp(opt, "--sheet"))
            o->sheet = val;
        else if (!strcmp(opt, "-b"))
            o->bg = (unsigned)strtoul(val, NULL, 16);
        else if (!strcmp(opt, "-c"))
            o->columns = atoi(val);
        else if (!strcmp(opt, "-p"))
            o->pad = atoi(val);
        else
            return 0;
        o->first += 2;
    }
    return argc - o->first > 0 && o->scale > 0.0;
}

/* one PNG per image, NAME.png or NAME@SCALEx.png; 1 when one could not be written */
static int write_each(const struct options *o, char **paths, SDL_Surface **img, int count)
{
    int failed = 0;
    for (int i = 0; i < count; i++) {
        if (!img[i])
            continue;
        char out[4096], stem[2048];
        const char *name = o->outdir ? base_name(paths[i]) : paths[i];
        snprintf(stem, sizeof stem, "%s", name);
        char *dot = strrchr(stem, '.');
        if (dot && !strchr(dot, '/'))
            *dot = 0;
        char suffix[32] = "";
        if (o->scale != 1.0)
            snprintf(suffix, sizeof suffix, "@%gx", o->scale);
        if (o->outdir)
            snprintf(out, sizeof out, "%s/%s%s.png", o->outdir, stem, suffix);
        else
            snprintf(out, sizeof out, "%s%s.png", stem, suffix);
        if (IMG_SavePNG(img[i], out) != 0) {
            fprintf(stderr, "%s: %s\n", out, IMG_GetError());
            failed = 1;
        }
    }
    return failed;
}

/* all images on one sheet, each centred in its cell; 1 when it could not be written */
static int write_sheet(const struct options *o, SDL_Surface **img, int count)
{
    const int pad = o->pad;
    int columns = o->columns <= 0 || o->columns > count ? count : o->columns;
    int rows = (count + columns - 1) / columns;
    int *colw = calloc((size_t)columns, sizeof *colw);
    int *rowh = calloc((size_t)rows, sizeof *rowh);
    for (int i = 0; i < count; i++) {
        if (!img[i])
            continue;
        if (img[i]->w > colw[i % columns])
            colw[i % columns] = img[i]->w;
        if (img[i]->h > rowh[i / columns])
            rowh[i / columns] = img[i]->h;
    }
    int W = pad, H = pad;
    for (int c = 0; c < columns; c++)
        W += colw[c] + pad;
    for (int r = 0; r < rows; r++)
        H += rowh[r] + pad;
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    const unsigned bg = o->bg;
    SDL_FillRect(out, NULL, SDL_MapRGB(out->format, (bg >> 16) & 255, (bg >> 8) & 255, bg & 255));
    int y = pad;
    for (int r = 0; r < rows; r++) {
        int x = pad;
        for (int c = 0; c < columns; c++) {
            int i = r * columns + c;
            if (i < count && img[i]) {
                SDL_Rect dst = {x + (colw[c] - img[i]->w) / 2, y + (rowh[r] - img[i]->h) / 2,
                                img[i]->w, img[i]->h};
                SDL_SetSurfaceBlendMode(img[i], SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(img[i], NULL, out, &dst);
            }
            x += colw[c] + pad;
        }
        y += rowh[r] + pad;
    }
    int failed = 0;
    if (IMG_SavePNG(out, o->sheet) != 0) {
        fprintf(stderr, "%s: %s\n", o->sheet, IMG_GetError());
        failed = 1;
    }
    SDL_FreeSurface(out);
    free(colw);
    free(rowh);
    return failed;
}

int main(int argc, char **argv)
{
    struct options o;
    if (!parse_options(argc, argv, &o)) {
        usage();
        return 2;
    }
    if (SDL_Init(0) != 0) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    char **paths = argv + o.first;
    const int count = argc - o.first;
    SDL_Surface **img = calloc((size_t)count, sizeof *img);
    int failed = 0;
    for (int i = 0; i < count; i++) {
        Uint32 ms = 0;
        img[i] = load_svg(paths[i], o.scale, &ms);
        if (!img[i]) {
            failed = 1;
            continue;
        }
        fprintf(stderr, "%-40s %5d x %-5d %4u ms\n", base_name(paths[i]), img[i]->w, img[i]->h, ms);
    }
    failed |= o.sheet ? write_sheet(&o, img, count) : write_each(&o, paths, img, count);
    for (int i = 0; i < count; i++)
        SDL_FreeSurface(img[i]);
    free(img);
    SDL_Quit();
    return failed;
}
