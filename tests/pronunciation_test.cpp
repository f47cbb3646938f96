// SPDX-License-Identifier: GPL-3.0-or-later
// The voice says the game's words as it says the digits: every number and amount a game can
// ask, in each language, checked against espeak-ng itself, and the names it would misread
// against their sound written down once. What is shown stays as it was.
#include <gtest/gtest.h>

#include <string>

#include "core/speech.h"
#include "core/words.h"
#include "tests/phonemes.h"

using namespace game;

namespace {

class Pronunciation : public ::testing::TestWithParam<int> {};

TEST_P(Pronunciation, EveryNumberAndCentValueSoundsAsItsDigits) {
    const int taal = GetParam();
    ASSERT_FALSE(test::phonemes("1", language_code(taal)).empty()) << "espeak-ng has no voice " << language_code(taal);
    int shown = 0;
    const int bad = test::number_mismatches(taal, [&](const std::string& d, const std::string& w,
                                                      const std::string& dp, const std::string& wp) {
        if (shown++ < 10) ADD_FAILURE() << d << " [" << dp << "] handed as \"" << w << "\" [" << wp << "]";
    });
    EXPECT_EQ(bad, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, Pronunciation, ::testing::Values(dutch, english, french),
                         [](const auto& i) { return std::string(language_code(i.param)); });

TEST(Pronunciation, EveryProductArticleAndReceiptNameSoundsAsWrittenDown) {
    const int bad = test::name_mismatches([](const std::string& sound, const std::string& name, const std::string&,
                                             const std::string& said) {
        if (sound.empty())
            ADD_FAILURE() << "no sound written down for \"" << name << "\", said today [" << said << "]";
        else if (said.empty())
            ADD_FAILURE() << "\"" << name << "\" has a sound written down but is no name the game says";
        else
            ADD_FAILURE() << name << " said [" << said << "], should be [" << sound << "]";
    });
    EXPECT_EQ(bad, 0);
}

// The faults children heard, one case each, as the voice says them: the comparison above
// would pass them only if the digits said them the same way.
TEST(Pronunciation, TheFaultsOnceHeardAreGone) {
    struct row { int taal; cents amount; const char* not_heard; const char* heard; };
    const row rows[] = {
        {dutch, 4600, "e:z@n", "EsEn"},      // "zeezen-veertig"
        {dutch, 10600, "E2rdz@s", "Es"},     // "honderdzes" lost its vowel
        {dutch, 80000, "AxtOnd", "Axth"},    // "achthonderd" lost its h
        {french, 8500, "E~ts", "vE~s"},      // the t of "vingt" in "quatre-vingt-cinq"
        {french, 10000, "A~ Yr", "A~tYr"},   // "cent euros" without its liaison
        {english, 10400, "_:", "@n"},        // a pause before "and"
    };
    for (const row& r : rows) {
        std::string said = test::phonemes(voiced_amount_words(r.amount, r.taal), language_code(r.taal));
        std::string plain;
        for (char c : said)
            if (c != '\'' && c != ',' && c != ' ') plain += c;
        EXPECT_EQ(plain.find(r.not_heard), std::string::npos) << r.amount << ": " << said;
        EXPECT_NE(plain.find(r.heard), std::string::npos) << r.amount << ": " << said;
    }
}

TEST(Pronunciation, OnlyWhatTheVoiceIsHandedChanges) {
    EXPECT_EQ(spoken_text("Een gameboy kost \xE2\x82\xAC" "46 euro.", dutch), "Een gameboy kost zesenveertig euro.");
    EXPECT_EQ(voiced_text("Een gameboy kost \xE2\x82\xAC" "46 euro.", dutch), "Een geemboj kost zes-en-feertig euro.");
    EXPECT_EQ(voiced_text("un burger et une gameboy", french), "un beurgueur et une gu\xC3\xA8mebo\xC3\xAF");
    // Whole words only: "hamburger" is not touched.
    EXPECT_EQ(voiced_text("un hamburger", french), "un hamburger");
    EXPECT_EQ(voiced_text("one hundred and four", english), "one hundred and four");  // words, not a number
}

}  // namespace
