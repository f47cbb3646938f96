// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds its files: the same binary runs from the build tree (data next to it),
// from an installed or unpacked tree (data in the share folder beside its games folder), and
// falls back to the configured folder; fonts come from the system when the data has none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/data_dir.h"

namespace fs = std::filesystem;

namespace {

class data_dir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "centjes-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        root = t;
        saved = plat::asset_dir();
    }
    void TearDown() override {
        plat::set_asset_dir(saved);
        plat::locate_font_dir("");
        fs::remove_all(root);
    }
    void make(const std::string& rel) { fs::create_directories(root / rel); }
    std::string at(const std::string& rel) const { return (root / rel).lexically_normal().string(); }
    fs::path root;
    std::string saved;
};

const std::vector<std::string> candidates = {"assets", "../share/games/centjes", "/nonexistent/centjes"};

TEST_F(data_dir, first_place_holding_pictures_wins) {
    struct row { std::vector<std::string> present; std::string want; };
    const std::vector<row> rows = {
        {{"usr/games/assets/img"}, "usr/games/assets"},                                  // build tree
        {{"usr/share/games/centjes/img"}, "usr/share/games/centjes"},                    // installed, unpacked
        {{"usr/games/assets/img", "usr/share/games/centjes/img"}, "usr/games/assets"},   // both: next to the binary
        {{"usr/games/assets", "usr/share/games/centjes/img"}, "usr/share/games/centjes"},  // no pictures there
        {{}, "usr/games/assets"},                                                        // none: named in the error
    };
    for (const row& r : rows) {
        fs::remove_all(root / "usr");
        make("usr/games");
        for (const std::string& p : r.present) make(p);
        EXPECT_EQ(plat::locate_data_dir(at("usr/games") + "/", candidates), at(r.want)) << r.want;
    }
}

TEST_F(data_dir, absolute_place_is_taken_as_it_stands) {
    make("configured/img");
    make("bin");
    EXPECT_EQ(plat::locate_data_dir(at("bin"), {"assets", at("configured")}), at("configured"));
}

TEST_F(data_dir, fonts_from_the_data_folder_else_from_the_system) {
    make("build/assets/fonts");
    make("share/centjes/img");
    plat::set_asset_dir(at("build/assets"));
    plat::locate_font_dir("/usr/share/fonts/truetype/andika");
    EXPECT_EQ(plat::font_path("Andika-Regular.ttf"), at("build/assets") + "/fonts/Andika-Regular.ttf");
    plat::set_asset_dir(at("share/centjes"));
    plat::locate_font_dir("/usr/share/fonts/truetype/andika");
    EXPECT_EQ(plat::font_path("Andika-Regular.ttf"), "/usr/share/fonts/truetype/andika/Andika-Regular.ttf");
}

}  // namespace
