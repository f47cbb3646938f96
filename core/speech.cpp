#include "core/speech.h"

#include <cctype>
#include <vector>

#include "core/globals.h"
#include "core/words.h"
#include "platform/runtime.h"

namespace game {

namespace {

constexpr std::int64_t thousand = 1000, million = 1000000, billion = 1000000000;

std::string join(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) {
        if (p.empty()) continue;
        if (!s.empty()) s += ' ';
        s += p;
    }
    return s;
}

// ------------------------------------------------------------------ Dutch
// Written as one word up to the thousands, a blank after "duizend" and "miljoen"; the unit
// comes before the tens ("zesenveertig"), with a trema after an e ("tweeëntwintig").

const char* const nl_small[20] = {"nul",    "een",     "twee",    "drie",      "vier",      "vijf",     "zes",
                                  "zeven",  "acht",    "negen",   "tien",      "elf",       "twaalf",   "dertien",
                                  "veertien", "vijftien", "zestien", "zeventien", "achttien", "negentien"};
const char* const nl_tens[10] = {"", "tien", "twintig", "dertig", "veertig", "vijftig", "zestig", "zeventig", "tachtig", "negentig"};

std::string nl_below100(int n) {
    if (n < 20) return nl_small[n];
    const int t = n / 10, u = n % 10;
    if (u == 0) return nl_tens[t];
    const std::string unit = nl_small[u];
    return unit + (unit.back() == 'e' ? "\xC3\xAB" "n" : "en") + nl_tens[t];
}

std::string nl_group(int n) {
    const int h = n / 100, r = n % 100;
    if (h == 0) return nl_below100(r);
    return std::string(h == 1 ? "" : nl_small[h]) + "honderd" + (r ? nl_below100(r) : "");
}

// A lone one is stressed: "één", as against the "een" inside "eenentwintig".
std::string nl_alone(int n) { return n == 1 ? "\xC3\xA9\xC3\xA9n" : nl_group(n); }

std::string nl_words(std::int64_t n) {
    if (n == 0) return "nul";
    const int m = static_cast<int>(n / million), th = static_cast<int>(n / thousand % thousand),
              rest = static_cast<int>(n % thousand);
    std::string thousands = th ? (th == 1 ? "" : nl_group(th)) + "duizend" : "";
    return join({m ? nl_alone(m) + " miljoen" : "", thousands, rest ? nl_alone(rest) : ""});
}

// ------------------------------------------------------------------ English (British "and")

const char* const en_small[20] = {"zero",    "one",     "two",       "three",    "four",    "five",    "six",
                                  "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
                                  "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
const char* const en_tens[10] = {"", "ten", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

std::string en_below100(int n) {
    if (n < 20) return en_small[n];
    const int t = n / 10, u = n % 10;
    return std::string(en_tens[t]) + (u ? std::string("-") + en_small[u] : "");
}

std::string en_group(int n) {
    const int h = n / 100, r = n % 100;
    if (h == 0) return en_below100(r);
    return std::string(en_small[h]) + " hundred" + (r ? " and " + en_below100(r) : "");
}

std::string en_words(std::int64_t n) {
    if (n == 0) return "zero";
    const int m = static_cast<int>(n / million), th = static_cast<int>(n / thousand % thousand),
              rest = static_cast<int>(n % thousand);
    std::string last;
    if (rest) last = (n >= thousand && rest < 100) ? "and " + en_below100(rest) : en_group(rest);
    return join({m ? en_group(m) + " million" : "", th ? en_group(th) + " thousand" : "", last});
}

// ------------------------------------------------------------------ French
// Traditional spelling: hyphens below a hundred, "et un" and "et onze" without them,
// "quatre-vingts" and "deux cents" with their s only at the end of the number.

const char* const fr_small[17] = {"z\xC3\xA9ro", "un",   "deux",  "trois",   "quatre",   "cinq",
                                  "six",         "sept", "huit",  "neuf",    "dix",      "onze",
                                  "douze",       "treize", "quatorze", "quinze", "seize"};
const char* const fr_tens[7] = {"", "dix", "vingt", "trente", "quarante", "cinquante", "soixante"};

std::string fr_below100(int n, bool at_end) {
    if (n < 17) return fr_small[n];
    if (n < 20) return std::string("dix-") + fr_small[n - 10];
    const int t = n / 10, u = n % 10;
    if (t == 7) return u == 1 ? "soixante et onze" : "soixante-" + fr_below100(10 + u, true);
    if (t == 8) return u == 0 ? (at_end ? "quatre-vingts" : "quatre-vingt") : std::string("quatre-vingt-") + fr_small[u];
    if (t == 9) return "quatre-vingt-" + fr_below100(10 + u, true);
    if (u == 0) return fr_tens[t];
    if (u == 1) return std::string(fr_tens[t]) + " et un";
    return std::string(fr_tens[t]) + "-" + fr_small[u];
}

std::string fr_group(int n, bool at_end) {
    const int h = n / 100, r = n % 100;
    if (h == 0) return fr_below100(r, at_end);
    std::string head = h == 1 ? "cent" : std::string(fr_small[h]) + " cent";
    if (r == 0) return head + (h > 1 && at_end ? "s" : "");
    return head + " " + fr_below100(r, at_end);
}

std::string fr_words(std::int64_t n) {
    if (n == 0) return fr_small[0];
    const int m = static_cast<int>(n / million), th = static_cast<int>(n / thousand % thousand),
              rest = static_cast<int>(n % thousand);
    std::string millions = m ? (m == 1 ? "un million" : fr_group(m, true) + " millions") : "";
    std::string thousands = th ? (th == 1 ? "mille" : fr_group(th, false) + " mille") : "";
    return join({millions, thousands, rest ? fr_group(rest, true) : ""});
}

// ------------------------------------------------------------------ shown text to sentence

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) >= 0x80); }

// Reads a run of digits at s[i]; false when there is none or it is too long to say.
bool read_number(const std::string& s, std::size_t& i, std::int64_t& v) {
    std::size_t j = i;
    v = 0;
    while (j < s.size() && is_digit(s[j])) {
        if (j - i >= 15) return false;
        v = v * 10 + (s[j] - '0');
        ++j;
    }
    if (j == i) return false;
    i = j;
    return true;
}

std::string minus_word(int taal) { return taal == 0 ? "min " : taal == 1 ? "minus " : "moins "; }

}  // namespace

std::string number_words(std::int64_t n, int taal) {
    if (n < 0) return minus_word(taal) + number_words(n == INT64_MIN ? INT64_MAX : -n, taal);
    if (n >= billion) return std::to_string(n);
    switch (taal) {
        case 0: return n == 1 ? nl_alone(1) : nl_words(n);
        case 1: return en_words(n);
        case 2: return fr_words(n);
        default: return std::to_string(n);
    }
}

std::string amount_words(cents c, int taal) {
    if (c < 0) return minus_word(taal) + amount_words(c == INT64_MIN ? INT64_MAX : -c, taal);
    const std::int64_t e = c / 100, ct = c % 100;
    auto w = [&](std::int64_t n) { return number_words(n, taal); };
    switch (taal) {
        case 0:
            if (ct == 0) return w(e) + " euro";
            if (e == 0) return w(ct) + " cent";
            return w(e) + " euro " + w(ct);
        case 1:
            if (ct == 0) return w(e) + (e == 1 ? " euro" : " euros");
            if (e == 0) return w(ct) + (ct == 1 ? " cent" : " cents");
            return w(e) + (e == 1 ? " euro " : " euros ") + w(ct);
        case 2:
            if (ct == 0) return w(e) + (e <= 1 ? " euro" : " euros");
            if (e == 0) return w(ct) + (ct == 1 ? " centime" : " centimes");
            return w(e) + (e == 1 ? " euro " : " euros ") + w(ct);
        default: return money_text(c);
    }
}

std::string spoken_text(const std::string& shown, int taal) {
    static const std::string euro_sign = "\xE2\x82\xAC";
    std::string out;
    std::size_t i = 0;
    const std::size_t n = shown.size();
    while (i < n) {
        if (shown.compare(i, euro_sign.size(), euro_sign) == 0) {
            std::size_t j = i + euro_sign.size();
            bool neg = j < n && shown[j] == '-';
            if (neg) ++j;
            std::int64_t whole = 0;
            if (read_number(shown, j, whole)) {
                std::int64_t ct = 0;
                if (j + 2 < n && shown[j] == ',' && is_digit(shown[j + 1]) && is_digit(shown[j + 2])) {
                    ct = (shown[j + 1] - '0') * 10 + (shown[j + 2] - '0');
                    j += 3;
                }
                // The unit written after the amount is said once, by the amount itself.
                std::size_t k = j;
                while (k < n && shown[k] == ' ') ++k;
                for (const char* unit : {"euros", "euro"}) {
                    const std::string u = unit;
                    if (shown.compare(k, u.size(), u) == 0 && (k + u.size() >= n || !is_letter(shown[k + u.size()]))) {
                        j = k + u.size();
                        break;
                    }
                }
                const cents c = whole * 100 + ct;
                out += amount_words(neg ? -c : c, taal);
                i = j;
                continue;
            }
        }
        const bool starts_number = is_digit(shown[i]) || (shown[i] == '-' && i + 1 < n && is_digit(shown[i + 1]));
        if (starts_number && (i == 0 || !is_letter(shown[i - 1]))) {
            std::size_t j = i + (shown[i] == '-' ? 1 : 0);
            std::int64_t v = 0;
            if (read_number(shown, j, v)) {
                std::string w = number_words(shown[i] == '-' ? -v : v, taal);
                // "une erreur": the one noun the game counts that is feminine in French.
                if (taal == 2 && shown.compare(j, 7, " erreur") == 0 && w.size() >= 2 &&
                    w.compare(w.size() - 2, 2, "un") == 0)
                    w += 'e';
                out += w;
                i = j;
                continue;
            }
        }
        out += shown[i];
        ++i;
    }
    // One blank between words: line breaks and the blanks that end pieces of a question.
    std::string tidy;
    for (char c : out) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (blank) {
            if (!tidy.empty() && tidy.back() != ' ') tidy += ' ';
        } else {
            tidy += c;
        }
    }
    if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    return tidy;
}

const char* speech_language(double taal) {
    return language_code(language_of(taal));
}

void say(const std::string& shown) {
    const char* lang = speech_language(g().taal);
    if (g().muziek != 1 || !*lang) return;
    const std::string s = spoken_text(shown, static_cast<int>(g().taal));
    if (!s.empty()) plat::rt().speech().speak(s, lang);
}

void stop_saying() { plat::rt().speech().stop(); }

}  // namespace game
