// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up check of installed asset files: what a damaged install may hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/asset_files.h"
#include "tests/harness.h"

namespace {

// Each case is written to disk under its own name and handed to asset_file_problem, which must
// return an empty string exactly when the file is usable and a reason otherwise.
TEST(AssetFiles, DamagedFilesAreNamedAndWholeOnesPass) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                            "<rect width=\"10\" height=\"10\"/></svg>";
    struct k { const char* name; std::string text; bool usable; };
    // The first 60 characters of svg end inside the root tag, at height="1, and dropping the last
    // two leaves the end tag as </sv. In view_only.svg the zero sizes belong to the rect, not the
    // root, and in stroke_only.svg stroke-width="0" must not be taken for a zero width.
    const k cases[] = {
        {"whole.svg", svg, true},
        {"newline.svg", svg + "\n\n", true},
        {"comment.svg", svg + "\n<!-- made by hand -->\n", true},
        {"spaced.svg", svg.substr(0, svg.size() - 1) + " >\r\n", true},
        {"cut.svg", svg.substr(0, 60), false},
        {"cut_in_end_tag.svg", svg.substr(0, svg.size() - 2), false},
        {"no_root.svg", "<rect width=\"10\" height=\"10\"/></svg>", false},
        {"open_comment.svg", svg + "<!-- cut", false},
        {"empty.svg", "", false},
        {"zero_width.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"10\"></svg>", false},
        {"zero_height.svg", "<svg height='0px' width='10'></svg>", false},
        {"zero_view.svg", "<svg viewBox=\"0 0 0 0\"><rect width=\"10\" height=\"10\"/></svg>", false},
        {"bad_view.svg", "<svg viewBox=\"0,0,10\"></svg>", false},
        {"view_only.svg", "<svg viewBox=\"0,0,10,20\"><rect width=\"0\" height=\"0\"/></svg>", true},
        {"stroke_only.svg", "<svg\nwidth=\"4\" height=\"4\" stroke-width=\"0\"></svg>", true},
        {"font.ttf", "\x01\x02", true},  // only SVGs are read through; the font loader judges fonts
        {"empty.ttf", "", false},
    };
    const std::string dir = test::temp_dir();
    for (const k& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and closed before the check opens the file.
        std::ofstream(dir + c.name, std::ios::binary) << c.text;
        EXPECT_EQ(plat::asset_file_problem(dir + c.name).empty(), c.usable) << plat::asset_file_problem(dir + c.name);
    }
    // The directory carries an .svg name, so a matching name alone must not let it pass.
    std::filesystem::create_directory(dir + "folder.svg");
    EXPECT_EQ(plat::asset_file_problem(dir + "folder.svg"), "not a regular file");
    EXPECT_EQ(plat::asset_file_problem(dir + "gone.svg"), "missing");
    test::remove_tree(dir);
}

}  // namespace
