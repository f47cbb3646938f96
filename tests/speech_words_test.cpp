// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers and amounts in words, and the sentence a voice reads for a shown text.
#include <gtest/gtest.h>

#include "core/speech.h"

using namespace game;

namespace {

// Feeds one table of numbers through number_words three times, once per language code: 0 gives
// Dutch, 1 English, 2 French. The match is exact, so a lost hyphen, space or accent fails the row.
TEST(NumberWords, EachLanguageWithItsQuirks) {
    struct row { std::int64_t n; const char* nl; const char* en; const char* fr; };
    // Dutch puts the unit before the ten and joins them with "en", written "ën" after a final e:
    // 22 is twee + ën + twintig, but 21 is eenentwintig. A lone 1 is "één", inside a compound it
    // is "een" (101, honderdeen), and after "duizend" a space follows and the accents return
    // (1001). French uses "et" at 21, 61 and 71 but not at 81 or 91. The s of "quatre-vingts" and
    // "deux cents" stays only when nothing follows, so 180 keeps it and 201 drops it.
    const row rows[] = {
        {0, "nul", "zero", "zéro"},
        {1, "één", "one", "un"},
        {7, "zeven", "seven", "sept"},
        {11, "elf", "eleven", "onze"},
        {16, "zestien", "sixteen", "seize"},
        {17, "zeventien", "seventeen", "dix-sept"},
        {20, "twintig", "twenty", "vingt"},
        {21, "eenentwintig", "twenty-one", "vingt et un"},
        {22, "tweeëntwintig", "twenty-two", "vingt-deux"},
        {23, "drieëntwintig", "twenty-three", "vingt-trois"},
        {46, "zesenveertig", "forty-six", "quarante-six"},
        {61, "eenenzestig", "sixty-one", "soixante et un"},
        {70, "zeventig", "seventy", "soixante-dix"},
        {71, "eenenzeventig", "seventy-one", "soixante et onze"},
        {77, "zevenenzeventig", "seventy-seven", "soixante-dix-sept"},
        {80, "tachtig", "eighty", "quatre-vingts"},
        {81, "eenentachtig", "eighty-one", "quatre-vingt-un"},
        {90, "negentig", "ninety", "quatre-vingt-dix"},
        {91, "eenennegentig", "ninety-one", "quatre-vingt-onze"},
        {99, "negenennegentig", "ninety-nine", "quatre-vingt-dix-neuf"},
        {100, "honderd", "one hundred", "cent"},
        {101, "honderdeen", "one hundred and one", "cent un"},
        {180, "honderdtachtig", "one hundred and eighty", "cent quatre-vingts"},
        {200, "tweehonderd", "two hundred", "deux cents"},
        {201, "tweehonderdeen", "two hundred and one", "deux cent un"},
        {1000, "duizend", "one thousand", "mille"},
        {1001, "duizend één", "one thousand and one", "mille un"},
        {1250, "duizend tweehonderdvijftig", "one thousand two hundred and fifty", "mille deux cent cinquante"},
        {2000, "tweeduizend", "two thousand", "deux mille"},
        {18999, "achttienduizend negenhonderdnegenennegentig", "eighteen thousand nine hundred and ninety-nine",
         "dix-huit mille neuf cent quatre-vingt-dix-neuf"},
        {19000, "negentienduizend", "nineteen thousand", "dix-neuf mille"},
        // Before "mille" the plural s goes: "quatre-vingt mille", "deux cent mille".
        {80000, "tachtigduizend", "eighty thousand", "quatre-vingt mille"},
        {200000, "tweehonderdduizend", "two hundred thousand", "deux cent mille"},
        {2000000, "twee miljoen", "two million", "deux millions"},
        {-3, "min drie", "minus three", "moins trois"},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports every bad row, and the streamed
    // number tells which row it was.
    for (const row& r : rows) {
        EXPECT_EQ(number_words(r.n, 0), r.nl) << r.n;
        EXPECT_EQ(number_words(r.n, 1), r.en) << r.n;
        EXPECT_EQ(number_words(r.n, 2), r.fr) << r.n;
    }
}

// Amounts come in cents: 4680 splits into 46 euros and 80 cents. The euro word stands between the
// two parts and the cents then get no unit of their own; "cent" or "centimes" is said only when
// there are no whole euros.
TEST(AmountWords, TheUnitOnceCentsOnlyWhenThere) {
    struct row { cents c; const char* nl; const char* en; const char* fr; };
    // Zero still names the euro, plural in English but singular in French. Dutch "euro" and "cent"
    // never change for number. The minus word leads and the rest reads as the positive amount
    // would, so -70 takes the cents-only form.
    const row rows[] = {
        {100, "één euro", "one euro", "un euro"},
        {350, "drie euro vijftig", "three euros fifty", "trois euros cinquante"},
        {4680, "zesenveertig euro tachtig", "forty-six euros eighty", "quarante-six euros quatre-vingts"},
        {150, "één euro vijftig", "one euro fifty", "un euro cinquante"},
        {2100, "eenentwintig euro", "twenty-one euros", "vingt et un euros"},
        {8100, "eenentachtig euro", "eighty-one euros", "quatre-vingt-un euros"},
        {50, "vijftig cent", "fifty cents", "cinquante centimes"},
        {1, "één cent", "one cent", "un centime"},
        {0, "nul euro", "zero euros", "zéro euro"},
        {1899990, "achttienduizend negenhonderdnegenennegentig euro negentig",
         "eighteen thousand nine hundred and ninety-nine euros ninety",
         "dix-huit mille neuf cent quatre-vingt-dix-neuf euros quatre-vingt-dix"},
        {1900000, "negentienduizend euro", "nineteen thousand euros", "dix-neuf mille euros"},
        {-70, "min zeventig cent", "minus seventy cents", "moins soixante-dix centimes"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(amount_words(r.c, 0), r.nl) << r.c;
        EXPECT_EQ(amount_words(r.c, 1), r.en) << r.c;
        EXPECT_EQ(amount_words(r.c, 2), r.fr) << r.c;
    }
}

// Covers the whole path from shown text to spoken sentence: amounts and bare numbers become words,
// the other words and the punctuation stay, and runs of blanks or line breaks shrink to one space.
TEST(SpokenText, AmountsInWordsUnitSaidOnceOneBlankBetweenWords) {
    struct row { int taal; const char* shown; const char* said; };
    // "€46,80 euro" names the unit twice, by sign and by word. The shown word is dropped and the
    // spoken one moves inside the amount, before "tachtig". French 1 follows the noun's gender:
    // "une erreur" but "un exercice", and 21 likewise ends in "une".
    const row rows[] = {
        {0, "Leg €46,80 euro neer.", "Leg zesenveertig euro tachtig neer."},
        {1, "Put down €46,80 euro.", "Put down forty-six euros eighty."},
        {2, "Compose €46,80 euros.", "Compose quarante-six euros quatre-vingts."},
        {2, "Compose €1 euros.", "Compose un euro."},
        {0, "Een ijsje kost €7 euro. \nJe betaalt met €12 euro. \nWat krijg je terug?",
         "Een ijsje kost zeven euro. Je betaalt met twaalf euro. Wat krijg je terug?"},
        {2, "Un jeu  coûte €1 euro. \nUne robe coûte €5 euros. \nQuel est le coût total?",
         "Un jeu coûte un euro. Une robe coûte cinq euros. Quel est le coût total?"},
        {1, "What is the total cost of a pair of  socks\nand a hat together?",
         "What is the total cost of a pair of socks and a hat together?"},
        // A money text without the unit after it still says the unit.
        {1, "It costs €12,30.", "It costs twelve euros thirty."},
        {0, "Je hebt alle 5 de opdrachten gemaakt.", "Je hebt alle vijf de opdrachten gemaakt."},
        {1, "You correctly completed: 1 exercise.", "You correctly completed: one exercise."},
        {2, "Mais, tu as aussi fait: 1 erreur.", "Mais, tu as aussi fait: une erreur."},
        {2, "Mais, tu as aussi fait: 21 erreurs.", "Mais, tu as aussi fait: vingt et une erreurs."},
        {2, "Tu as réussi: 1 exercice.", "Tu as réussi: un exercice."},
        // A word that merely begins like the unit is not taken for it.
        {0, "€3 europas", "drie euro europas"},
        {0, "", ""},
    };
    // The text comes first here and the language second, with the same codes as in the tables
    // above.
    for (const row& r : rows) EXPECT_EQ(spoken_text(r.shown, r.taal), r.said) << r.shown;
}

}  // namespace
