// SPDX-License-Identifier: GPL-3.0-or-later
// The display keeps one open font per file and sets it to each size asked for: a font per size
// held a face and its shaping tables each. A line set at a size after other sizes must be the
// very pixels of the font opened at that size.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/data_dir.h"
#include "platform/sdl_text.h"

namespace {

bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * a->format->BytesPerPixel) != 0)
            return false;
    return true;
}

class font_sizes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
        saved = plat::asset_dir();
        plat::set_asset_dir("/nonexistent");  // no fonts folder there: the fonts from the test's own
        plat::locate_font_dir(CENTJES_FONTS_DIR);
        target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        ren = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(ren, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(ren);
        SDL_FreeSurface(target);
        plat::locate_font_dir("");
        plat::set_asset_dir(saved);
    }
    std::string saved;
    SDL_Surface* target = nullptr;
    SDL_Renderer* ren = nullptr;
};

TEST_F(font_sizes, OneFontPerFileDrawsEachSizeAsAFontOpenedAtIt) {
    std::string error;
    plat::text_cache cache(ren, error);
    const std::string text = "Goed zo! € 12,50 — à ta mesure";
    const SDL_Color ink{40, 90, 160, 255};
    // Sizes in the order the screens ask for them: back and forth, small and large, the same twice.
    const std::vector<std::pair<std::string, int>> asked = {
        {"Andika-Regular.ttf", 28}, {"Andika-Bold.ttf", 54}, {"Andika-Regular.ttf", 96}, {"Andika-Regular.ttf", 28},
        {"Andika-Bold.ttf", 13},    {"Andika-Regular.ttf", 1}, {"Andika-Bold.ttf", 54}, {"Andika-Regular.ttf", 200},
    };
    for (const auto& [file, px] : asked) {
        SCOPED_TRACE(file + " at " + std::to_string(px));
        TTF_Font* kept = cache.font_px(file, px);
        ASSERT_NE(kept, nullptr) << error;
        TTF_Font* fresh = TTF_OpenFont(plat::font_path(file).c_str(), px);
        ASSERT_NE(fresh, nullptr);
        int kw = 0, kh = 0, fw = 0, fh = 0;
        ASSERT_EQ(TTF_SizeUTF8(kept, text.c_str(), &kw, &kh), 0);
        ASSERT_EQ(TTF_SizeUTF8(fresh, text.c_str(), &fw, &fh), 0);
        EXPECT_EQ(kw, fw);
        EXPECT_EQ(kh, fh);
        EXPECT_EQ(TTF_FontHeight(kept), TTF_FontHeight(fresh));
        SDL_Surface* a = TTF_RenderUTF8_Blended(kept, text.c_str(), ink);
        SDL_Surface* b = TTF_RenderUTF8_Blended(fresh, text.c_str(), ink);
        EXPECT_TRUE(same_pixels(a, b));
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        TTF_CloseFont(fresh);
    }
    EXPECT_EQ(cache.open_fonts(), 2u);  // one per file, whatever the sizes
    EXPECT_TRUE(error.empty()) << error;
    // A missing file says so, and leaves the open ones as they are.
    EXPECT_EQ(cache.font_px("Missing.ttf", 30), nullptr);
    EXPECT_NE(error.find("Missing.ttf"), std::string::npos);
    EXPECT_EQ(cache.open_fonts(), 2u);
    // Unused for a while, they close; asked again, they open again.
    cache.purge(10'000, 600);
    EXPECT_EQ(cache.open_fonts(), 0u);
    EXPECT_NE(cache.font_px("Andika-Bold.ttf", 40), nullptr);
    EXPECT_EQ(cache.open_fonts(), 1u);
}

}  // namespace
