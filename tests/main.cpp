// SPDX-License-Identifier: GPL-3.0-or-later
// main() for centjes_tests: the game's assets are registered first, as the game does at start,
// so a test may look at an image or font before it boots the game.
#include <gtest/gtest.h>

#include "assets/manifest.h"

int main(int argc, char** argv) {
    game::register_assets();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
