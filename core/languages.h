// SPDX-License-Identifier: GPL-3.0-or-later
// The languages the game speaks, one row each: the `taal` value that names it, the column of
// the words tables (core/words.cpp) it reads, its voice, how its numbers are read aloud, its
// flag and the flag's place on the language popup, and the ending of its images' names.
// Everything that comes once per language (the flags of the popup and of the settings, the
// settings' steps through the languages, game 5's price boards and lookups, game 6's receipt
// frames, the voices) is made in a loop over this table.
//
// A new language is one row here and one more column in each words table, where the compiler
// points at every row that lacks it. The test build (CENTJES_PSEUDO_LANGUAGE,
// tests/pseudo_language.cpp) adds a row that reads the Dutch column with each word marked.
#pragma once

#include <cstddef>

namespace game {

// The grammar a language's numbers are read aloud with (core/speech.cpp).
enum class number_grammar { dutch, english, french };

struct language_row {
    double taal;              // its value of `taal` in the settings file
    const char* code;         // ISO 639 code: "nl"
    int words;                // its column of the words tables
    bool marked;              // each word shown as "[code:word]", code the column's (for tests)
    const char* voice;        // the voice's language handed to the speech backend; "" for none
    number_grammar grammar;   // how amounts are read aloud
    const char* suffix;       // the ending of its images' names: "", "_eng", "_fr"
    const char* flag_sprite;  // the language popup's flag
    const char* flag_file;    // its picture (Twemoji)
    double flag_dx, flag_dy;  // the flag's place on the language popup, from the popup's centre
};

// The columns of the words tables: Dutch, English, French.
enum language : int { dutch = 0, english = 1, french = 2 };
inline constexpr int word_columns = 3;

// Dutch in the middle of the popup, English below on the left, French below on the right.
inline constexpr language_row languages[] = {
    {0, "nl", dutch, false, "nl", number_grammar::dutch, "", "spr_flag_nl", "twemoji/1f1f3-1f1f1.svg", 0, 0},
    {1, "en", english, false, "en", number_grammar::english, "_eng", "spr_flag_eng", "twemoji/1f1ec-1f1e7.svg",
     -240, 212},
    {2, "fr", french, false, "fr", number_grammar::french, "_fr", "spr_flag_fr", "twemoji/1f1eb-1f1f7.svg", 240, 212},
#ifdef CENTJES_PSEUDO_LANGUAGE
    // Every word the Dutch one, marked, so that a text that does not come from the words
    // tables stands out; no voice, and the white flag at the bottom of the popup.
    {3, "qaa", dutch, true, "", number_grammar::dutch, "_qaa", "spr_flag_qaa", "twemoji/1f3f3.svg", 0, 212},
#endif
};
inline constexpr int language_count = static_cast<int>(std::size(languages));

// `taal` while no language is chosen yet: no language may take this value.
inline constexpr double no_language = 4;

constexpr bool languages_well_formed() {
    for (int l = 0; l < language_count; ++l) {
        const language_row& r = languages[l];
        if (r.taal == no_language || r.words < 0 || r.words >= word_columns) return false;
        for (int k = 0; k < l; ++k)
            if (languages[k].taal == r.taal) return false;
    }
    // The first rows are the columns themselves, in their order.
    for (int c = 0; c < word_columns; ++c)
        if (c >= language_count || languages[c].words != c || languages[c].marked) return false;
    return true;
}
static_assert(languages_well_formed(), "each language its own taal value (never 4) and a column of the words");

// The language of a `taal` value; -1 when it names none (none chosen yet, or a value from an
// edited settings file), which shows no text that has variants.
constexpr int language_of(double taal) {
    for (int l = 0; l < language_count; ++l)
        if (taal == languages[l].taal) return l;
    return -1;
}
constexpr bool is_spoken(double taal) { return language_of(taal) >= 0; }
constexpr bool is_language(int language) { return language >= 0 && language < language_count; }

}  // namespace game
