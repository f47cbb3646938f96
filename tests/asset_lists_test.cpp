// SPDX-License-Identifier: GPL-3.0-or-later
// Each image is named once, by its owner; the lists that a build step reads must agree with
// what the owners name.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "assets/manifest.h"
#include "platform/assets.h"

namespace {

// The Twemoji pictures the images are made of, by code point ("1f50a").
std::set<std::string> twemoji_named() {
    game::register_assets();
    std::set<std::string> v;
    const std::string dir = "twemoji/", svg = ".svg";
    for (plat::sprite_id s = 0; s < plat::sprite_count(); ++s)
        for (const std::string& f : plat::sprite_info(s).files)
            if (f.rfind(dir, 0) == 0 && f.size() > dir.size() + svg.size())
                v.insert(f.substr(dir.size(), f.size() - dir.size() - svg.size()));
    return v;
}

// The set-up step fetches, and the source tarball carries, only the pictures this list names:
// one the images name and the list lacks is missing from every install; one listed that
// nothing names is carried for nothing.
TEST(AssetLists, TheTwemojiListNamesExactlyThePicturesTheImagesAreMadeOf) {
    std::ifstream in(CENTJES_SOURCE_DIR "/assets/twemoji.txt");
    ASSERT_TRUE(in) << "assets/twemoji.txt";
    std::set<std::string> listed;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') listed.insert(line);
    const std::set<std::string> named = twemoji_named();
    EXPECT_FALSE(named.empty());
    for (const std::string& c : named) EXPECT_TRUE(listed.count(c)) << c << " is drawn but not in assets/twemoji.txt";
    for (const std::string& c : listed) EXPECT_TRUE(named.count(c)) << c << " is in assets/twemoji.txt but drawn nowhere";
}

}  // namespace
