// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop's voice (espeak-ng) makes of a text, as phonemes, to check the words the game
// hands it against what the same voice says for the digits.
#pragma once

#include <functional>
#include <string>

namespace test {

// espeak-ng's phonemes of `text` in language "nl", "en" or "fr"; "" when the voice is missing.
std::string phonemes(const std::string& text, const std::string& language);

// Two phoneme strings sound the same apart from stress and word boundaries: the stress marks,
// the blanks between words and the onset marks espeak sets at a word that begins with a vowel
// ("_!", "_|") are left out. One fault of the voice's own digits is mended first: its Dutch
// "negentig" has a [g] where it says "negen" (and Dutch has) a [ɣ].
bool same_sound(const std::string& a, const std::string& b);

// Every whole number 0 to 19 999 and every cent value (alone, "50 cent", and after a whole
// euro, "3 euro 50") in language `taal`, as the game hands it to the voice, against the digits
// as a text in that language writes them ("1.900", "1,900", "1 900"). Each difference is handed
// to `on_difference` (digits, words, their phonemes); returns how many there were.
using difference_fn = std::function<void(const std::string& digits, const std::string& words,
                                         const std::string& digits_said, const std::string& words_said)>;
int number_mismatches(int taal, const difference_fn& on_difference = {});

// Every product, article and receipt name the game says, each with its sound written down
// once; returns how many the voice says otherwise, have no sound, or are no longer said.
struct name_sound {
    const char* name;
    int taal;
    const char* sound;  // espeak's phonemes of the name as it should be said
};
int name_mismatches(const difference_fn& on_difference = {});

}  // namespace test
