// SPDX-License-Identifier: GPL-3.0-or-later
// The still layers' picture on SDL's software renderer, in a window of the dummy video driver:
// whatever is drawn over it and wherever, what is put back is exactly the picture kept, also
// where the picture is noise that does not pack and across the bands it is kept in.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl_backdrop.h"

namespace {

using picture = std::vector<std::uint32_t>;

class BackdropTest : public ::testing::Test {
protected:
    static constexpr int w = 203, h = 150;  // rows past whole bands, width not a multiple of four

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        win_ = SDL_CreateWindow("backdrop", 0, 0, w, h, 0);
        ASSERT_NE(win_, nullptr) << SDL_GetError();
        ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(ren_, nullptr) << SDL_GetError();
        bd_ = std::make_unique<plat::backdrop>(win_, ren_);
        ASSERT_TRUE(bd_->usable());
    }
    void TearDown() override {
        bd_.reset();
        if (ren_) SDL_DestroyRenderer(ren_);
        if (win_) SDL_DestroyWindow(win_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Surface* surface() { return SDL_GetWindowSurface(win_); }
    std::uint32_t& at(int x, int y) {
        SDL_Surface* s = surface();
        return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    }
    picture shown() {
        picture p;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.push_back(at(x, y));
        return p;
    }
    // Flat bands of colour with a gradient, and rows 32 to 95 noise throughout.
    void paint_art() {
        std::uint32_t s = 3;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x, y) = y >= 32 && y < 96 ? (s = s * 1664525u + 1013904223u) >> 8
                                             : 0x00203040u + static_cast<std::uint32_t>(x / 17) * 0x010101u;
    }
    // Draws over the rectangle as a layer would and says so.
    void scribble(const SDL_Rect& r, std::uint32_t colour) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) at(x, y) = colour ^ static_cast<std::uint32_t>(x * y);
        bd_->touched(r);
    }
    static std::vector<plat::draw_cmd> layers(int n) {
        std::vector<plat::draw_cmd> l(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) l[static_cast<std::size_t>(i)].x = i;
        return l;
    }

    SDL_Window* win_ = nullptr;
    SDL_Renderer* ren_ = nullptr;
    std::unique_ptr<plat::backdrop> bd_;
};

struct moves {
    const char* name;
    SDL_Rect first, added, later;  // drawn over the picture, a still layer added, drawn over again
};

TEST_F(BackdropTest, WhatIsPutBackIsThePictureKeptWhereverItWasDrawnOver) {
    const moves cases[] = {
        {"in flat art", {5, 2, 40, 20}, {100, 110, 30, 10}, {90, 105, 50, 30}},
        {"in noise", {10, 40, 150, 30}, {20, 50, 10, 10}, {0, 33, 203, 60}},
        {"across every band", {0, 0, w, h}, {60, 20, 80, 110}, {1, 1, w - 2, h - 2}},
        {"one row at each band's edge", {7, 31, 190, 2}, {3, 63, 9, 34}, {0, 95, w, 2}},
        {"the last rows", {150, 140, 53, 10}, {0, 149, w, 1}, {100, 128, 103, 22}},
    };
    const std::vector<std::uint8_t> looks(3, 1);
    for (const moves& m : cases) {
        SCOPED_TRACE(m.name);
        paint_art();
        const picture art = shown();
        bd_->keep(layers(3), looks, 2, 7);
        ASSERT_EQ(bd_->held(layers(3), looks, 7), 2u);
        EXPECT_EQ(bd_->held(layers(3), looks, 8), 0u);  // textures made anew: not this picture

        scribble(m.first, 0x00ff00ffu);
        const SDL_Rect back = bd_->restore();
        EXPECT_TRUE(SDL_RectEquals(&back, &m.first));
        EXPECT_EQ(shown(), art);

        // A layer that stopped moving joins the picture; the rest is drawn over it again.
        scribble(m.added, 0x0000ff00u);
        bd_->keep(layers(3), looks, 3, 7);
        const picture more = shown();
        scribble(m.later, 0x00ffff00u);
        bd_->restore();
        EXPECT_EQ(shown(), more);
        EXPECT_EQ(bd_->held(layers(3), looks, 7), 3u);
        bd_->drop();
        EXPECT_EQ(bd_->held(layers(3), looks, 7), 0u);
    }
}

TEST_F(BackdropTest, NoisyArtIsHeldNoLargerThanACopyAndFlatArtFarSmaller) {
    paint_art();
    const std::vector<std::uint8_t> looks(1, 1);
    bd_->keep(layers(1), looks, 1, 1);
    const std::size_t copy = static_cast<std::size_t>(w) * h * 4;
    EXPECT_LE(bd_->bytes(), copy);
    EXPECT_GT(bd_->bytes(), copy * 64 / 150 * 9 / 10);  // the noise is held as it is
    for (int y = 32; y < 96; ++y)
        for (int x = 0; x < w; ++x) at(x, y) = 0x00102030u;
    bd_->keep(layers(1), looks, 1, 1);
    EXPECT_LT(bd_->bytes(), copy / 10);
    bd_->drop();
    EXPECT_EQ(bd_->bytes(), 0u);
}

// A popup's dark layer and the fade, blended here rather than by the renderer: over noise, at
// every kind of alpha and over odd edges, exactly the pixels the software renderer gives.
TEST_F(BackdropTest, AFilledRectangleIsBlendedExactlyAsTheRendererBlendsIt) {
    struct rect_case { const char* name; SDL_FRect r; SDL_Color c; };
    const rect_case cases[] = {
        {"the dark layer over all of it", {-50, -50, w + 100.0f, h + 100.0f}, {0, 0, 0, 128}},
        {"barely there", {3, 7, 101, 55}, {255, 255, 255, 1}},
        {"almost opaque, odd edges", {1.5f, 2.25f, 198.7f, 140.2f}, {250, 10, 128, 254}},
        {"a coloured fade, one column", {202, 0, 1, h}, {40, 200, 90, 77}},
        {"three pixels wide", {10, 20, 3, 50}, {90, 60, 230, 200}},
        {"opaque", {20, 30, 60, 40}, {12, 34, 56, 255}},
    };
    for (const rect_case& k : cases) {
        SCOPED_TRACE(k.name);
        paint_art();
        std::uint32_t n = 11;
        for (int y = 0; y < h; ++y)  // noise with every value in the unused byte too
            for (int x = 0; x < w; ++x) at(x, y) = (n = n * 1664525u + 1013904223u);
        const picture art = shown();
        SDL_SetRenderDrawBlendMode(ren_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ren_, k.c.r, k.c.g, k.c.b, k.c.a);
        SDL_RenderFillRectF(ren_, &k.r);
        SDL_RenderFlush(ren_);
        const picture by_renderer = shown();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = art[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
        ASSERT_TRUE(bd_->fill(k.r, k.c.r, k.c.g, k.c.b, k.c.a));
        const picture by_fill = shown();
        std::size_t differ = 0, changed = 0;
        for (std::size_t i = 0; i < art.size(); ++i) {
            differ += by_fill[i] != by_renderer[i];
            changed += by_fill[i] != art[i];
        }
        EXPECT_EQ(differ, 0u);
        EXPECT_GT(changed, 0u);
    }
}

}  // namespace
