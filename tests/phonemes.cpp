// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/phonemes.h"

#include <espeak-ng/speak_lib.h>

#include <iterator>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "core/speech.h"
#include "core/words.h"

namespace test {

namespace {

// Turns texts into espeak-ng phonemes and compares them in two checks: the game's number and
// amount words against the same voice reading digits, and the names the game says against the
// sounds in the table `names`. Both send a text through phonemes(), which starts the engine on
// first use and selects the language, and then through same_sound(), which compares the strings
// after normal() has stripped them. The engine and its selected voice are shared by the whole
// process, so phonemes() remembers which voice it set last. Without a voice phonemes() gives "",
// which both checks take as no sound to compare. Differences are counted, and passed to the
// caller's function if there is one.
bool voice_ready() {
    // Both statics last for the whole process: a failed start is remembered as well, so later
    // calls return false at once and do not try again.
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        // espeak_Initialize returns the sample rate on success and a negative code on failure,
        // hence the test for more than 0. DONT_EXIT matters here: without it espeak ends the whole
        // process when its data files are missing, and the tests with it.
        ready = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    });
    return ready;
}

// Reduces a phoneme string to what same_sound() compares. For example "br'o:tj@ _!'EI" becomes
// "bro:tj@EI": the stress marks, the blank and the onset mark go, the rest stays in order.
std::string normal(std::string s) {
    // This runs on the raw string, before any mark is dropped, so it only matches where espeak
    // puts no stress mark or blank inside the eight characters. Pattern and replacement are
    // equally long and the replacement does not contain the pattern, so each round removes one
    // match and the loop ends.
    for (std::size_t k; (k = s.find("e:g@nt@x")) != std::string::npos;) s.replace(k, 8, "e:Q@nt@x");
    std::string o;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // An onset mark is two characters: this ++i passes the "_" and the loop's own ++i passes
        // the "!" or "|". The length test comes first so that a "_" at the very end is not read
        // past; such a "_", or one before another character, is kept.
        if (c == '_' && i + 1 < s.size() && (s[i + 1] == '!' || s[i + 1] == '|')) {
            ++i;
            continue;
        }
        // Whatever is not listed here counts as sound. The length mark ":" stays, and so do
        // language switches such as "(en)" and "(nl)", so a word read by the English rules differs
        // from the same word read by the Dutch ones.
        if (c == '\'' || c == ',' || c == '%' || c == '=' || c == ' ') continue;
        o += c;
    }
    return o;
}

// The digits as a text in the language writes them: a thousands point, comma or blank, so that
// the voice reads 1900 as a number and not as a year.
std::string digits(long n, int taal) {
    // Below 1000 there is nothing to separate. Above it one separator is placed, which is enough
    // up to 999 999; number_mismatches() stops at 19 999.
    if (n < 1000) return std::to_string(n);
    // Adding 1000 keeps the leading zeros that to_string would lose: for n = 1005 the rest is 5,
    // low is "1005", and substr(1) below leaves "005", so Dutch gets "1.005" and not "1.5".
    const std::string low = std::to_string(1000 + n % 1000);  // its three digits, with their zeros
    return std::to_string(n / 1000) + (taal == game::dutch ? "." : taal == game::english ? "," : " ") + low.substr(1);
}

// Written down once, from how a Dutch, English or French teacher says each name the game hands
// the voice: its products, its shops' articles and its receipt's names, in each of their forms.
// The names the voice misread are said through their respellings in the words table.
constexpr name_sound names[] = {
    {"gameboy", game::dutch, "Q'e:mbOj"},
    {"spijkerbroek", game::dutch, "sp,EIk@rbr'uk"},
    {"T-shirt", game::dutch, "t'iS8rt"},
    {"ijsje", game::dutch, "_!'EIsj@"},
    {"tablet", game::dutch, "tAbl'Et"},
    {"bal", game::dutch, "b'Al"},
    {"waterpistool", game::dutch, "v#'a:t@rpIst,o:l"},
    {"game", game::dutch, "(en)g'eIm(nl)"},
    {"paar schoenen", game::dutch, "p'a:r sx'un@n"},
    {"telefoon", game::dutch, "t,e:l@f'o:n"},
    {"jurk", game::dutch, "j'8rk"},
    {"pop", game::dutch, "p'Op"},
    {"rok", game::dutch, "r'Ok"},
    {"doosje lego", game::dutch, "d'o:sj@ l'e:Qo:"},
    {"pet", game::dutch, "p'Et"},
    {"eend", game::dutch, "_!'e:nt"},
    {"patatje", game::dutch, "p'a:tAt;@"},
    {"patat", game::dutch, "p'a:tAt"},
    {"hamburger", game::dutch, "h'Amb8rQ@r"},
    {"kroket", game::dutch, "kro:k'Et"},
    {"broodje kaas", game::dutch, "br'o:tj@ k'a:s"},
    {"frikandel", game::dutch, "fr,ikAnd'El"},
    {"broodje ei", game::dutch, "br'o:tj@ _!'EI"},
    {"milkshake", game::dutch, "(en)m'IlkSeIk(nl)"},
    {"cola", game::dutch, "k'o:la:"},
    {"sinas", game::dutch, "s'inAs"},
    {"brood", game::dutch, "br'o:t"},
    {"krop sla", game::dutch, "kr'Op sl'a:"},
    {"wortel", game::dutch, "v#'Ort@l"},
    {"pak melk", game::dutch, "p'Ak m'Elk"},
    {"pak vla", game::dutch, "p'Ak vl'a:"},
    {"blik soep", game::dutch, "bl'Ik s'up"},
    {"bak ijs", game::dutch, "b'Ak _!'EIs"},
    {"pakje kaas", game::dutch, "p'Akj@ k'a:s"},
    {"springtouw", game::dutch, "spr'INtVU"},
    {"wieg", game::dutch, "v#'ix"},
    {"hoelahoep", game::dutch, "h,ula:h'up"},
    {"badeend", game::dutch, "b'Ate:nt"},
    {"broek", game::dutch, "br'uk"},
    {"shirt", game::dutch, "S'Irt"},
    {"paar sokken", game::dutch, "p'a:r s'Ok@n"},
    {"paar handschoenen", game::dutch, "p'a:r h'Andsxun@n"},
    {"voetbal", game::dutch, "v'utbAl"},
    {"playstation", game::dutch, "pl'e:ste:S,8n"},
    {"telefoon hoesje", game::dutch, "t,e:l@f'o:n h'usj@"},
    {"tablet hoesje", game::dutch, "tAbl'Et h'usj@"},
    {"Bal", game::dutch, "b'Al"},
    {"Schoenen", game::dutch, "sx'un@n"},
    {"Sneakers", game::dutch, "sn'ik@rs"},
    {"Volleybal", game::dutch, "v'Olib,Al"},
    {"Basketbal", game::dutch, "b'AskEtb,Al"},
    {"Handbal", game::dutch, "h'AndbAl"},
    {"Voetbalschoenen", game::dutch, "v'utbAlsx,un@n"},
    {"Hockeystick", game::dutch, "h'Okist,Ik"},
    {"Korte broek", game::dutch, "k'Ort@ br'uk"},
    {"Lange broek", game::dutch, "l'AN@ br'uk"},
    {"Shirt", game::dutch, "S'Irt"},
    {"Jurk", game::dutch, "j'8rk"},
    {"Bidon", game::dutch, "bid'On"},
    {"Fles", game::dutch, "fl'Es"},
    {"Sport-tape", game::dutch, "sp'Ortt'e:p"},
    {"Brace", game::dutch, "br'e:s"},
    {"Gymschoenen", game::dutch, "Q'Imsxun@n"},
    {"Gymbroek", game::dutch, "QImbr'uk"},
    {"Turnpakje", game::dutch, "t'8rnpAkj@"},
    {"Handschoenen", game::dutch, "h'Andsxun@n"},
    {"Boksbal", game::dutch, "b'OkzbAl"},
    {"Halter", game::dutch, "h'Alt@r"},
    {"Dumbell", game::dutch, "d'8mbEl"},
    {"Yoga matje", game::dutch, "j'o:Qa: m'At;@"},
    {"Broek", game::dutch, "br'uk"},
    {"Jas", game::dutch, "j'As"},
    {"Joggingbroek", game::dutch, "dZ,OkINbr'uk"},
    {"Teenslippers", game::dutch, "t'e:nslIp@rs"},
    {"Badslippers", game::dutch, "b'AdslIp@rs"},
    {"Rugbybal", game::dutch, "r'8Qbib,Al"},

    {"Trousers", game::english, "tr'aUs3z"},
    {"pair of trousers", game::english, "p'e@r- 0v tr'aUs3z"},
    {"A T-shirt", game::english, "a# t'i:S'3:t"},
    {"T-shirt", game::english, "t'i:S'3:t"},
    {"An ice cream", game::english, "a#n 'aIs kr'i:m"},
    {"ice cream", game::english, "'aIs kr'i:m"},
    {"A tablet", game::english, "a# t'abl@t"},
    {"tablet", game::english, "t'abl@t"},
    {"A ball", game::english, "a# b'O:l"},
    {"ball", game::english, "b'O:l"},
    {"A water gun", game::english, "a# w'O:t3 g'Vn"},
    {"watergun", game::english, "w'O:t3g,Vn"},
    {"A game", game::english, "a# g'eIm"},
    {"game", game::english, "g'eIm"},
    {"A pair of shoes", game::english, "a# p'e@r- 0v S'u:z"},
    {"pair of shoes", game::english, "p'e@r- 0v S'u:z"},
    {"A telephone", game::english, "a# t'ElI2f,oUn"},
    {"telephone", game::english, "t'ElI2f,oUn"},
    {"A dress", game::english, "a# dr'Es"},
    {"dress", game::english, "dr'Es"},
    {"A doll", game::english, "a# d'0l"},
    {"doll", game::english, "d'0l"},
    {"A skirt", game::english, "a# sk'3:t"},
    {"skirt", game::english, "sk'3:t"},
    {"A box of Lego", game::english, "a# b'0ks 0v l'EgoU"},
    {"box of Lego", game::english, "b'0ks 0v l'EgoU"},
    {"A hat", game::english, "a# h'at"},
    {"hat", game::english, "h'at"},
    {"A rubber duck", game::english, "a# r'Vb3 d'Vk"},
    {"duck", game::english, "d'Vk"},
    {"fries", game::english, "fr'aIz"},
    {"burger", game::english, "b'3:g3"},
    {"cheese sandwich", game::english, "tS'i:z s'andwItS"},
    {"egg sandwich", game::english, "'Eg s'andwItS"},
    {"milkshake", game::english, "m'IlkSeIk"},
    {"coke", game::english, "k'oUk"},
    {"fanta", game::english, "f'aant@"},
    {"bread", game::english, "br'Ed"},
    {"lettuce", game::english, "l'EtIs"},
    {"carrot", game::english, "k'ar@t"},
    {"bottle of milk", game::english, "b'0t@L 0v m'Ilk"},
    {"bottle of water", game::english, "b'0t@L 0v w'O:t3"},
    {"can of soup", game::english, "kan 0v s'u:p"},
    {"can of ice cream", game::english, "kan 0v 'aIs kr'i:m"},
    {"cheese", game::english, "tS'i:z"},
    {"skipping rope", game::english, "sk'IpIN r'oUp"},
    {"box of lego", game::english, "b'0ks 0v l'EgoU"},
    {"cradle", game::english, "kr'eId@L"},
    {"hoop", game::english, "h'u:p"},
    {"rubber duck", game::english, "r'Vb3 d'Vk"},
    {"trousers", game::english, "tr'aUs3z"},
    {"pair of socks", game::english, "p'e@r- 0v s'0ks"},
    {"pair of  socks", game::english, "p'e@r- 0v s'0ks"},
    {"pair of cloves", game::english, "p'e@r- 0v kl'oUvz"},
    {"pair of  cloves", game::english, "p'e@r- 0v kl'oUvz"},
    {"playstation", game::english, "pleIst'eIS@n"},
    {"gameboy", game::english, "g'eImbOI"},
    {"phone case", game::english, "f'oUn k'eIs"},
    {"Tablet case", game::english, "t'abl@t k'eIs"},
    {"tablet case", game::english, "t'abl@t k'eIs"},
    {"pair of  shoes", game::english, "p'e@r- 0v S'u:z"},
    {"pair of  gloves", game::english, "p'e@r- 0v gl'Vvz"},
    {"Ball", game::english, "b'O:l"},
    {"Shoes", game::english, "S'u:z"},
    {"Sneakers", game::english, "sn'i:k3z"},
    {"Volleyball", game::english, "v'0lIb,O:l"},
    {"Basketball", game::english, "b'aaskI2tb,O:l"},
    {"Handball", game::english, "h'andbO:l"},
    {"Football shoes", game::english, "f'UtbO:l S'u:z"},
    {"Hockey stick", game::english, "h'0ki st'Ik"},
    {"Short trousers", game::english, "S'O@t tr'aUs3z"},
    {"Long trousers", game::english, "l'0N tr'aUs3z"},
    {"Dress", game::english, "dr'Es"},
    {"Bottle", game::english, "b'0t@L"},
    {"Sporttape", game::english, "sp'o@teIp"},
    {"Brace", game::english, "br'eIs"},
    {"Gym shoes", game::english, "dZ'Im S'u:z"},
    {"Gym shorts", game::english, "dZ'Im S'O@ts"},
    {"Leotard", game::english, "l'i@tA@d"},
    {"Cloves", game::english, "kl'oUvz"},
    {"Punching ball", game::english, "p'VntSIN b'O:l"},
    {"Dumbell", game::english, "d'VmbEl"},
    {"Yoga mat", game::english, "j'oUg@ m'at"},
    {"Jacket", game::english, "dZ'akI2t"},
    {"Sweatpants", game::english, "sw'Etp@nts"},
    {"Slippers", game::english, "sl'Ip3z"},
    {"Flipflops", game::english, "fl'Ipfl0ps"},
    {"Rugby ball", game::english, "r'Vgbi b'O:l"},

    {"burger", game::french, "bWrg'Wr"},
    {"Un pantalon", game::french, "W~ pA~tal'O~"},
    {"Un tee-shirt", game::french, "W~ (en)t'i:S'3:t(fr)"},
    {"Une glace", game::french, "yn gl'as"},
    {"Une tablette", game::french, "yn tabl'Et"},
    {"Un ballon de foot", game::french, "W~ bal'O~ d@- (en)f'Ut(fr)"},
    {"Un pistolet à eau", game::french, "W~ pistol'E a 'o"},
    {"Un jeu", game::french, "W~ Z'Y"},
    {"Une paire de chaussures", game::french, "yn p'Er d@- Sos'yr"},
    {"Un téléphone mobile", game::french, "W~ telef'On mob'il"},
    {"Une robe", game::french, "yn r'Ob"},
    {"Une poupée", game::french, "yn pup'e"},
    {"Une jupe", game::french, "yn Z'yp"},
    {"Une boîte de legos", game::french, "yn bw'at d@- l@g'o"},
    {"Une casquette", game::french, "yn kask'Et"},
    {"Un canard", game::french, "W~ kan'ar"},
    {"des frites", game::french, "de- fr'it"},
    {"un burger", game::french, "W~ bWrg'Wr"},
    {"un sandwich au fromage", game::french, "W~ sA~dw'itS o from'aZ"},
    {"un sandwich à l'oeuf", game::french, "W~ sA~dw'itS a l'Wf"},
    {"une glace", game::french, "yn gl'as"},
    {"un milkshake", game::french, "W~ (en)m'IlkSeIk(fr)"},
    {"un cola", game::french, "W~ kol'a"},
    {"un fanta", game::french, "W~ fA~t'a"},
    {"un pain", game::french, "W~ p'E~"},
    {"une laitue", game::french, "yn lEt'y"},
    {"une carotte", game::french, "yn kar'Ot"},
    {"une bouteille de lait", game::french, "yn but'Ej d@- l'E"},
    {"une waterbouteille de lait", game::french, "yn (en)w,O:t3baUt'eI(fr) d@- l'E"},
    {"une bouteille d'eau", game::french, "yn but'Ej d'o"},
    {"une bouteille de eau", game::french, "yn but'Ej d@- 'o"},
    {"une brique de soupe", game::french, "yn br'ik d@- s'up"},
    {"une soupe", game::french, "yn s'up"},
    {"un fromage", game::french, "W~ from'aZ"},
    {"un ballon", game::french, "W~ bal'O~"},
    {"un corde à sauter", game::french, "W~ k'Ord a sot'e"},
    {"un pistolet à eau", game::french, "W~ pistol'E a 'o"},
    {"une boîte de Legos", game::french, "yn bw'at d@- l@g'o"},
    {"une poupée", game::french, "yn pup'e"},
    {"un berceau", game::french, "W~ bErs'o"},
    {"un cerceau", game::french, "W~ sErs'o"},
    {"un canard", game::french, "W~ kan'ar"},
    {"un pantalon", game::french, "W~ pA~tal'O~"},
    {"un tee-shirt", game::french, "W~ (en)t'i:S'3:t(fr)"},
    {"une jupe", game::french, "yn Z'yp"},
    {"une paire de chaussures", game::french, "yn p'Er d@- Sos'yr"},
    {"des chaussettes", game::french, "de- Sos'Et"},
    {"un chaussettes", game::french, "W~ Sos'Et"},
    {"des gants", game::french, "de- g'A~"},
    {"une robe", game::french, "yn r'Ob"},
    {"une casquette", game::french, "yn kask'Et"},
    {"une playstation", game::french, "yn plEsteS'Yn"},
    {"une gameboy", game::french, "yn gEmb'Oj"},
    {"un jeu", game::french, "W~ Z'Y"},
    {"un téléphone mobile", game::french, "W~ telef'On mob'il"},
    {"une téléphone mobile", game::french, "yn telef'On mob'il"},
    {"une tablette", game::french, "yn tabl'Et"},
    {"un étui de téléphone", game::french, "W~n ety'i d@- telef'On"},
    {"un étui de tablette", game::french, "W~n ety'i d@- tabl'Et"},
    {"Ballon de foot", game::french, "bal'O~ d@- (en)f'Ut(fr)"},
    {"Paire de chaussures", game::french, "p'Er d@- Sos'yr"},
    {"Baskets", game::french, "bask'Et"},
    {"Ballon de volley", game::french, "bal'O~ d@- vOl'E"},
    {"Ballon de basket", game::french, "bal'O~ d@- bask'Et"},
    {"Ballon de hand", game::french, "bal'O~ d@- _|'A~d"},
    {"Chaussures de foot", game::french, "Sos'yr d@- (en)f'Ut(fr)"},
    {"Crosse de hockey", game::french, "kr'Os d@- _|Ok'E"},
    {"Pantalon", game::french, "pA~tal'O~"},
    {"Tee-shirt", game::french, "(en)t'i:S'3:t(fr)"},
    {"Robe", game::french, "r'Ob"},
    {"Gourde", game::french, "g'urd"},
    {"Bouteille", game::french, "but'Ej"},
    {"Bande", game::french, "b'A~d"},
    {"Chevillère", game::french, "S@vij'Er"},
    {"Chaussons", game::french, "Sos'O~"},
    {"Short", game::french, "S'Ort"},
    {"Justaucorps", game::french, "Zystok'Or"},
    {"Gants", game::french, "g'A~"},
    {"Puching ball", game::french, "(en)p'VtSIN b'O:l(fr)"},
    {"Haltères", game::french, "_|alt'Er"},
    {"Tapis de yoga", game::french, "tap'i d@- _|jog'a"},
    {"Veste", game::french, "v'Est"},
    {"Survêtement", game::french, "syrvEtm'A~"},
    {"Pantoufles", game::french, "pA~t'ufl"},
    {"Tablette", game::french, "tabl'Et"},
    {"Ballon de rugby", game::french, "bal'O~ d@- rygb'i"},
};

}  // namespace

// Gives "" for three cases alike: the engine did not start, the language has no voice, or the text
// yields no phonemes. Callers cannot tell these apart and treat them the same.
std::string phonemes(const std::string& text, const std::string& language) {
    // The name of the voice last set with success, kept so that thousands of calls in one language
    // select it only once. It must match the engine's real state: code that calls
    // espeak_SetVoiceByName elsewhere would leave this name stale, and the next text could be read
    // in the wrong language.
    static std::string voice;
    if (!voice_ready()) return "";
    if (voice != language) {
        if (espeak_SetVoiceByName(language.c_str()) != EE_OK) return "";
        // Set only after espeak accepted the name, so a language that failed is tried again on the
        // next call instead of being taken as selected.
        voice = language;
    }
    // espeak moves this pointer through the text itself, so `text` has to stay alive and unchanged
    // until the loop is done.
    const void* p = text.c_str();
    std::string out;
    // Each call translates one clause and moves p past it; after the last clause espeak sets p to
    // null, which is what ends the loop.
    while (p) {
        // Mode 0 asks for espeak's own ASCII phoneme names, the notation in which `names` and the
        // pattern in normal() are written. With IPA output neither would match any more.
        const char* r = espeak_TextToPhonemes(&p, espeakCHARS_UTF8, 0);
        // No result for this clause is not the end of the text: p alone decides that.
        if (!r) continue;
        if (!out.empty()) out += ' ';
        // The result lies in a buffer of espeak's that the next call reuses, so it is copied here.
        // The blank set between clauses does not affect a comparison, since normal() drops it.
        out += r;
    }
    return out;
}

// Both sides are reduced, so a written sound may carry its stress marks just as espeak prints
// them. It also means that a wrongly placed stress is not noticed by either check.
bool same_sound(const std::string& a, const std::string& b) { return normal(a) == normal(b); }

// Makes 20 000 comparisons for the whole numbers and 198 for the amounts, two for each cent value
// from 1 to 99. Without a voice it returns 0, so a caller that needs a real result has to make
// sure first that phonemes() gives something.
int number_mismatches(int taal, const difference_fn& on_difference) {
    const std::string lang = game::language_code(taal);
    int bad = 0;
    auto check = [&](const std::string& d, const std::string& w) {
        const std::string a = phonemes(d, lang), b = phonemes(w, lang);
        // Only the digits' side may be empty without counting. If the voice reads the digits but
        // gives nothing for the words, that is a difference.
        if (a.empty() || same_sound(a, b)) return;
        ++bad;
        // An empty std::function throws when called, and the default argument is an empty one, so
        // it is tested first here and in name_mismatches().
        if (on_difference) on_difference(d, w, a, b);
    };
    for (long n = 0; n < 20000; ++n) check(digits(n, taal), game::voiced_number_words(n, taal));
    const std::string euros = game::number_word_in(game::number_word::euros, taal);
    for (long c = 1; c < 100; ++c) {
        // The singular goes with 1 only: "1 cent" is compared with the words for amount 1, and
        // from 2 on the plural word of the language is used.
        const auto unit = c == 1 ? game::number_word::cent : game::number_word::cents;
        check(std::to_string(c) + " " + game::number_word_in(unit, taal), game::voiced_amount_words(c, taal));
        // Amounts are in cents: for c = 50 the text is 3, the euro word and 50, against the words
        // for 350. Cents below ten get no leading zero, so 305 is compared with a text ending in
        // "5".
        check("3 " + euros + " " + std::to_string(c), game::voiced_amount_words(300 + c, taal));
    }
    return bad;
}

namespace {

// Drops blanks at the end only; doubled blanks inside a name stay, which is why `names` has both
// "pair of socks" and "pair of  socks". The result points into the caller's characters and does
// not copy them.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Every name the game hands the voice: the products of games 3 and 4, the articles of game 5's
// shops in each of their forms, and the receipt's names of game 6.
std::vector<std::pair<std::string_view, int>> names_said() {
    // The entries are views of the game's own strings, so those strings must outlive this list.
    std::vector<std::pair<std::string_view, int>> out;
    auto add = [&](const char* n, int taal) {
        // A null name means there is nothing to say for that form, and it is passed over.
        if (!n) return;
        const std::pair<std::string_view, int> e{trimmed(n), taal};
        // Keeps each pair of name and language once, so that a name shared by several lists is
        // counted once if it is wrong. The text is compared, not the pointer, and case matters:
        // "bal" and "Bal" are two entries, and so is "burger" in English and in French.
        for (const auto& o : out)
            if (o == e) return;
        out.push_back(e);
    };
    for (int taal : {game::dutch, game::english, game::french}) {
        // The cast relies on the product ids running from 0 to product_count - 1 without gaps; the
        // article ids below are used the same way.
        for (int i = 0; i < game::product_count; ++i) {
            const auto& p = game::product_names(static_cast<game::product_id>(i));
            add(p.with_article[taal], taal);
            add(p.for_article[taal], taal);
        }
        for (int i = 0; i < game::article_count; ++i) {
            const auto& a = game::article_names(static_cast<game::article_id>(i)).in[taal];
            for (const char* n : {a.usual, a.with_cents, a.second_pick, a.first_with_cents}) add(n, taal);
        }
        // The lists are numbered from 1 and so run up to and including receipt_lists, while the
        // entries within a list start at 0.
        for (int list = 1; list <= game::receipt_lists; ++list)
            for (int e = 0; e < game::receipt_list_size; ++e) add(game::receipt_name(list, e, taal), taal);
    }
    return out;
}

}  // namespace

// Checks in both directions: first each name the game says against its written sound, then each
// written sound against the names said. A name added to the game therefore needs a row in `names`,
// and a name that is renamed or dropped needs its old row changed or removed.
int name_mismatches(const difference_fn& on_difference) {
    int bad = 0;
    const auto said_names = names_said();
    for (const auto& [name, taal] : said_names) {
        const std::string text(name);
        // The name goes through voiced_text() first, so the sound checked is that of the text
        // handed to the voice, respelling included, while the lookup below uses the name as the
        // game spells it.
        const std::string said = phonemes(game::voiced_text(text, taal), game::language_code(taal));
        const name_sound* written = nullptr;
        // Language and exact spelling must both match. The search does not stop at a hit, so if a
        // pair stood in the table twice, the last row would be the one compared.
        for (const name_sound& n : names)
            if (n.taal == taal && name == n.name) written = &n;
        // A name with a row passes when the sounds agree or when the voice gave nothing. A name
        // without a row always counts, even with no voice installed.
        if (written && (said.empty() || same_sound(said, written->sound))) continue;
        ++bad;
        // The four arguments are used differently than in number_mismatches(): the written sound,
        // the name, nothing, and what the voice said. An empty first argument tells the caller
        // that the name has no row.
        if (on_difference) on_difference(written ? written->sound : "", text, "", said);
    }
    // A written sound for a name the game no longer says is a leftover.
    for (const name_sound& n : names) {
        bool used = false;
        for (const auto& [name, taal] : said_names) used = used || (taal == n.taal && name == n.name);
        if (used) continue;
        ++bad;
        // A leftover row is reported with its written sound and its name but nothing said, which
        // sets it apart from a wrong sound, where the last argument is filled.
        if (on_difference) on_difference(n.sound, n.name, "", "");
    }
    return bad;
}

}  // namespace test
