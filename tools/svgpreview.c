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

int main(int argc, char **argv)
{
    double scale = 1.0;
    const char *outdir = NULL;
    const char *sheet = NULL;
    unsigned bg = 0x808080;
    int columns = 0, pad = 16;
    int first = 1;

    while (first < argc && argv[first][0] == '-') {
        const char *opt = argv[first];
        if (first + 1 >= argc) {
            usage();
            return 2;
        }
        const char *val = argv[first + 1];
        if (!strcmp(opt, "-s"))
            scale = atof(val);
        else if (!strcmp(opt, "-o"))
            outdir = val;
        else if (!strcmp(opt, "--sheet"))
            sheet = val;
        else if (!strcmp(opt, "-b"))
            bg = (unsigned)strtoul(val, NULL, 16);
        else if (!strcmp(opt, "-c"))
            columns = atoi(val);
        else if (!strcmp(opt, "-p"))
            pad = atoi(val);
        else {
            usage();
            return 2;
        }
        first += 2;
    }
    int count = argc - first;
    if (count <= 0 || scale <= 0.0) {
        usage();
        return 2;
    }
    if (SDL_Init(0) != 0) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }

    SDL_Surface **img = calloc((size_t)count, sizeof *img);
    int failed = 0;
    for (int i = 0; i < count; i++) {
        Uint32 ms = 0;
        img[i] = load_svg(argv[first + i], scale, &ms);
        if (!img[i]) {
            failed = 1;
            continue;
        }
        fprintf(stderr, "%-40s %5d x %-5d %4u ms\n", base_name(argv[first + i]), img[i]->w,
                img[i]->h, ms);
    }

    if (!sheet) {
        for (int i = 0; i < count; i++) {
            if (!img[i])
                continue;
            const char *path = argv[first + i];
            char out[4096], stem[2048];
            const char *name = outdir ? base_name(path) : path;
            snprintf(stem, sizeof stem, "%s", name);
            char *dot = strrchr(stem, '.');
            if (dot && !strchr(dot, '/'))
                *dot = 0;
            char suffix[32] = "";
            if (scale != 1.0)
                snprintf(suffix, sizeof suffix, "@%gx", scale);
            if (outdir)
                snprintf(out, sizeof out, "%s/%s%s.png", outdir, stem, suffix);
            else
                snprintf(out, sizeof out, "%s%s.png", stem, suffix);
            if (IMG_SavePNG(img[i], out) != 0) {
                fprintf(stderr, "%s: %s\n", out, IMG_GetError());
                failed = 1;
            }
        }
    } else {
        if (columns <= 0 || columns > count)
            columns = count;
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
        SDL_FillRect(out, NULL,
                     SDL_MapRGB(out->format, (bg >> 16) & 255, (bg >> 8) & 255, bg & 255));
        int y = pad;
        for (int r = 0; r < rows; r++) {
            int x = pad;
            for (int c = 0; c < columns; c++) {
                int i = r * columns + c;
                if (i < count && img[i]) {
                    /* centre each image in its cell */
                    SDL_Rect dst = {x + (colw[c] - img[i]->w) / 2, y + (rowh[r] - img[i]->h) / 2,
                                    img[i]->w, img[i]->h};
                    SDL_SetSurfaceBlendMode(img[i], SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(img[i], NULL, out, &dst);
                }
                x += colw[c] + pad;
            }
            y += rowh[r] + pad;
        }
        if (IMG_SavePNG(out, sheet) != 0) {
            fprintf(stderr, "%s: %s\n", sheet, IMG_GetError());
            failed = 1;
        }
        SDL_FreeSurface(out);
        free(colw);
        free(rowh);
    }

    for (int i = 0; i < count; i++)
        SDL_FreeSurface(img[i]);
    free(img);
    SDL_Quit();
    return failed;
}
