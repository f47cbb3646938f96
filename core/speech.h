// SPDX-License-Identifier: GPL-3.0-or-later
// Texts read aloud for children who cannot read yet: numbers and amounts in words, the way a
// teacher says them, and the shown text turned into the sentence a voice reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/money.h"

namespace game {

// A whole number in words in language `taal` (a row of core/languages.h, read by its number
// grammar): "eenentwintig", "twenty-one", "vingt et un". Numbers beyond the billions stay in
// digits.
std::string number_words(std::int64_t n, int taal);

// The same words as a voice is handed them: respelled where the voice would say them wrong.
std::string voiced_number_words(std::int64_t n, int taal);

// An amount in words with its unit said once: "drie euro vijftig", "three euros fifty",
// "trois euros cinquante"; "één euro", "one euro", "un euro"; no cents when whole.
std::string amount_words(cents c, int taal);

// The sentence a voice reads for a shown text: every money text ("€46,80", with the word
// euro or euros that follows it) becomes the amount in words, every other number becomes
// words, and line breaks and runs of blanks become one blank.
std::string spoken_text(const std::string& shown, int taal);

// The same as a voice is handed them: every number respelled where the voice would say it
// wrong ("zes-en-feertig", "quatre-vingts-cinq"), and the names of the words table's lexicon
// ("gameboy" to the Dutch voice as "geemboj"). What is shown stays as it is.
std::string voiced_amount_words(cents c, int taal);
std::string voiced_text(const std::string& shown, int taal);

// The voice's language for `taal` (core/languages.h): "nl", "en", "fr"; "" for a language not
// chosen or one without a voice.
const char* speech_language(double taal);

// Reads a shown text aloud in the current language, through the sound switch: nothing is
// said unless `muziek` is 1 and a language is chosen. A sentence still playing is replaced.
void say(const std::string& shown);
// Whether a text can be read aloud at all: a language is chosen and the device has a voice for
// it (sound switch aside). Without one the speakers are not shown.
bool can_say();
void stop_saying();

// A piece of a sentence read aloud, with a mark for what it names (an answer button's place
// in its row, say); -1 for none.
struct spoken_part {
    std::string shown;
    int mark = -1;
};
// Reads the pieces as one sentence, each shown text made the voice's words as say() does.
void say(const std::vector<spoken_part>& parts);
// The mark of the piece the voice says now; -1 for none, or when nothing is being said.
int heard_mark();

// The words the voice is handed for the pieces, one string each, as say() hands them: a
// blank between pieces, none before a comma or a question mark.
std::vector<std::string> voiced_parts(const std::vector<spoken_part>& parts, int taal);

}  // namespace game
