// SPDX-License-Identifier: GPL-3.0-or-later
// A background drawn mirrored for the margins of a view wider or taller than it is rasterised
// once per size: its mirrored frames are made from the pixels kept of the one rasterising, and
// must be exactly the pixels a rasterising of their own gives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/sdl_raster.h"

namespace fs = std::filesystem;

namespace {

bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// The game's assets copied to a folder of the test's own, so that a file can change under it.
class mirrored_raster : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "centjes-raster-XXXXXX").string();
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        root = t;
        fs::create_directories(root / "img");
        for (const char* f : {"bg_spel.svg", "bg_1.svg", "bg_2.svg"})
            fs::copy_file(fs::path(CENTJES_SOURCE_DIR) / "assets/img" / f, root / "img" / f);
        saved = plat::asset_dir();
        plat::set_asset_dir(root.string());
        plat::forget_kept_raster();
    }
    void TearDown() override {
        plat::forget_kept_raster();
        plat::set_asset_dir(saved);
        fs::remove_all(root);
    }
    std::string file(const char* name) const { return (root / "img" / name).string(); }
    fs::path root;
    std::string saved;
};

TEST_F(mirrored_raster, MirroredFramesFromTheKeptPixelsAreTheirOwnRasterising) {
    struct order { const char* name; std::vector<int> mirrors; int w, h; };
    const std::vector<order> orders = {
        {"as drawn first, then the margins", {0, 1, 2}, 1280, 720},
        {"a margin first", {2, 0, 1}, 2048, 1152},
        {"the same frame twice, both mirrors at once", {3, 3, 0}, 2340, 1316},
    };
    for (const order& o : orders) {
        SCOPED_TRACE(o.name);
        std::vector<SDL_Surface*> made;
        for (int m : o.mirrors) made.push_back(plat::rasterise(file("bg_spel.svg"), o.w, o.h, m, nullptr));
        for (std::size_t i = 0; i < made.size(); ++i) {
            plat::forget_kept_raster();
            SDL_Surface* own = plat::rasterise(file("bg_spel.svg"), o.w, o.h, o.mirrors[i], nullptr);
            ASSERT_NE(own, nullptr);
            EXPECT_TRUE(same_pixels(made[i], own)) << "frame " << i << ", mirror " << o.mirrors[i];
            SDL_FreeSurface(own);
        }
        for (SDL_Surface* s : made) SDL_FreeSurface(s);
        plat::forget_kept_raster();
    }
}

TEST_F(mirrored_raster, OnlyTheSamePictureAtTheSameSizeComesFromTheKeptPixels) {
    SDL_Surface* first = plat::rasterise(file("bg_spel.svg"), 640, 360, 0, nullptr);
    ASSERT_NE(first, nullptr);
    // The file changes under it (a picture that is not kept would show the change at once).
    fs::copy_file(root / "img/bg_1.svg", root / "img/bg_spel.svg", fs::copy_options::overwrite_existing);
    SDL_Surface* again = plat::rasterise(file("bg_spel.svg"), 640, 360, 0, nullptr);
    EXPECT_TRUE(same_pixels(first, again)) << "made from the kept pixels";
    SDL_Surface* other_size = plat::rasterise(file("bg_spel.svg"), 320, 180, 0, nullptr);
    SDL_Surface* new_file = plat::rasterise(file("bg_1.svg"), 320, 180, 0, nullptr);
    EXPECT_TRUE(same_pixels(other_size, new_file)) << "another size is rasterised anew";
    // A picture never drawn mirrored is not kept: it does not push out the one that is.
    SDL_Surface* a = plat::rasterise(file("bg_1.svg"), 640, 360, 0, nullptr);
    fs::copy_file(root / "img/bg_2.svg", root / "img/bg_1.svg", fs::copy_options::overwrite_existing);
    SDL_Surface* b = plat::rasterise(file("bg_1.svg"), 640, 360, 0, nullptr);
    EXPECT_FALSE(same_pixels(a, b)) << "bg_1 is not kept";
    for (SDL_Surface* s : {first, again, other_size, new_file, a, b}) SDL_FreeSurface(s);
}

}  // namespace
