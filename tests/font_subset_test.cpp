// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build draws with Andika cut down to the characters the game needs: every
// character of every text the game shows, in every language, must still be in it, or a
// tablet would draw an empty box where a child should read a letter.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/words.h"

namespace {

namespace fs = std::filesystem;

// The code points of a UTF-8 text.
std::vector<char32_t> code_points(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Every text of the words table in every language, with what the game writes around them:
// digits, the euro sign, the decimal comma and the blanks and breaks of its questions.
std::set<char32_t> game_characters() {
    std::string all = "0123456789\xE2\x82\xAC,.-+/:%() ";
    auto add = [&](const char* t) { if (t) all += t; };
    for (int l = 0; l < game::language_count; ++l) {
        for (int i = 0; i < static_cast<int>(game::text_id::count); ++i) add(game::word(static_cast<game::text_id>(i), l));
        for (int p = 0; p < game::product_count; ++p) {
            const auto& w = game::product_names(static_cast<game::product_id>(p));
            add(w.with_article[l]);
            add(w.for_article[l]);
        }
        for (int a = 0; a < game::article_count; ++a) {
            const auto& n = game::article_names(static_cast<game::article_id>(a)).in[l];
            add(n.usual);
            add(n.with_cents);
            add(n.second_pick);
            add(n.first_with_cents);
        }
        for (int list = 1; list <= game::receipt_lists; ++list)
            for (int e = 0; e < game::receipt_list_size; ++e) add(game::receipt_name(list, e, l));
    }
    std::set<char32_t> chars;
    for (char32_t c : code_points(all))
        if (c != '\n' && c != '\r' && c != '\t') chars.insert(c);
    return chars;
}

class FontSubset : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_F(FontSubset, EveryCharacterOfEveryTextIsInBothCutDownFaces) {
    const fs::path script = fs::path(__FILE__).parent_path().parent_path() / "tools" / "web" / "font_subset.sh";
    const fs::path dir = fs::temp_directory_path() / ("centjes-font-" + std::to_string(::getpid()));
    std::set<char32_t> chars = game_characters();
    ASSERT_GT(chars.size(), 60u) << "the words table reads as it should";
    for (char32_t c : {U'\u20AC', U'\u00E9', U'\u00E8'}) ASSERT_TRUE(chars.count(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    for (const char* face : {"Andika-Regular.ttf", "Andika-Bold.ttf"}) {
        SCOPED_TRACE(face);
        const fs::path in = fs::path(CENTJES_FONTS_DIR) / face, out = dir / face;
        std::string cmd = "bash '" + script.string() + "' '" + in.string() + "' '" + out.string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        EXPECT_LT(fs::file_size(out) * 4, fs::file_size(in)) << "the cut-down face is a fraction of the whole";
        TTF_Font* f = TTF_OpenFont(out.string().c_str(), 40);
        ASSERT_NE(f, nullptr) << TTF_GetError();
        std::string lacking;
        for (char32_t c : chars)
            if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) lacking += " U+" + std::to_string(static_cast<unsigned>(c));
        EXPECT_EQ(lacking, "") << "characters the game draws but the cut-down face lacks";
        // A character no text has is left out: the cut is real.
        EXPECT_FALSE(TTF_GlyphIsProvided32(f, 0x0416)) << "Cyrillic Zhe";
        TTF_CloseFont(f);
    }
    fs::remove_all(dir);
}

}  // namespace
