// SPDX-License-Identifier: GPL-3.0-or-later
// The table of words: every text exists in every language, the pieces fill in as the questions
// need, and a `taal` that names no language shows only the texts that are the same in all.
#include <gtest/gtest.h>

#include <string>

#include "core/words.h"
#include "tests/harness.h"

namespace {

using game::text_id;

TEST(Words, EveryTextHasAVariantInEveryLanguage) {
    // The loop ends at text_id::count, so a text added before that entry is checked here without a
    // change to the test.
    for (int i = 0; i < static_cast<int>(text_id::count); ++i)
        for (int l = 0; l < game::language_count; ++l) {
            const char* w = game::word(static_cast<text_id>(i), l);
            // This has to stop the test on null, because the next line builds a std::string from
            // the pointer.
            ASSERT_NE(w, nullptr) << "text " << i << " language " << l;
            EXPECT_NE(std::string(w), "") << "text " << i << " language " << l;
        }
}

TEST(Words, OnlyZeroOneAndTwoAreLanguages) {
    struct c { double taal; int language; };
    // The language is -1 for a number that names none. 0.5 must not be cut down to 0, and 1e300 is
    // far outside the range of an int, so it can't simply be cast first and checked afterwards.
    const c cases[] = {{0, 0}, {1, 1}, {2, 2}, {4, -1}, {3, -1}, {-1, -1}, {0.5, -1}, {1e300, -1}};
    for (const c& k : cases) {
        EXPECT_EQ(game::language_of(k.taal), k.language) << k.taal;
        EXPECT_EQ(game::is_spoken(k.taal), k.language >= 0) << k.taal;
    }
}

TEST(Words, NoLanguageShowsOnlyTheTextsThatAreTheSameInAll) {
    for (double taal : {4.0, 3.0, -1.0}) {
        // A text that differs between languages gives null here, so callers must be ready for it;
        // text_in below gives an empty string instead.
        EXPECT_EQ(game::word(text_id::end_title, game::language_of(taal)), nullptr) << taal;
        EXPECT_EQ(game::word(text_id::toggle_on, game::language_of(taal)), nullptr) << taal;
        EXPECT_STREQ(game::word(text_id::credits_title, game::language_of(taal)), "Credits") << taal;
        EXPECT_STREQ(game::word(text_id::game_name, game::language_of(taal)), "Centjes") << taal;
        EXPECT_EQ(game::text_in(game::language_of(taal), text_id::end_done, {"5"}), "") << taal;
    }
}

TEST(Words, SayFollowsTheCurrentLanguage) {
    test::harness h;
    struct c { double taal; const char* on; };
    const c cases[] = {{0, "Aan"}, {1, "On"}, {2, "Oui"}};
    for (const c& k : cases) {
        // text_of takes no language argument: it follows the taal set here, so each change shows
        // at the next call.
        h.g().taal = k.taal;
        EXPECT_STREQ(game::text_of(text_id::toggle_on), k.on);
    }
    h.g().taal = 4;
    EXPECT_EQ(game::text_of(text_id::toggle_on), nullptr);
}

TEST(Words, PiecesFillInByNumberAndKeepTheirBlanks) {
    EXPECT_EQ(game::fill("{1} and {0}", {"a", "b"}), "b and a");
    EXPECT_EQ(game::fill("{0} {0}", {"x"}), "x x");
    // A number without a piece is replaced by nothing, and the blanks on both sides of it stay,
    // hence two in a row.
    EXPECT_EQ(game::fill("no {3} piece", {"x"}), "no  piece");
    // A brace that doesn't enclose a number is ordinary text and comes through unchanged.
    EXPECT_EQ(game::fill("{", {"x"}), "{");
    EXPECT_EQ(game::fill("{x}", {"y"}), "{x}");
    EXPECT_EQ(game::text_in(game::dutch, text_id::end_solved_one, {"1"}),
              "Daarvan heb je: 1 vraag meteen \ngoed beantwoord.");
    // The first piece ends in a blank of its own, which is kept beside the sentence's blank: two
    // before the first "coûte", one before the second.
    EXPECT_EQ(game::text_in(game::french, text_id::game4_question, {"Une poupée ", "€1", "euro", "Une glace", "€5",
                                                                   "euros"}),
              "Une poupée  coûte €1 euro. \nUne glace coûte €5 euros. \nQuel est le coût total?");
}

}  // namespace
