// SPDX-License-Identifier: GPL-3.0-or-later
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

// The words of one language, as its grammar below asks for them.
struct vocabulary {
    int language;
    std::string operator()(number_word w) const { return number_word_in(w, language); }
    // 0 to 19
    std::string small(int n) const { return (*this)(at(number_word::zero, n)); }
    // twenty, thirty, ... for a tens digit of 2 to 9
    std::string tens(int t) const { return (*this)(at(number_word::twenty, t - 2)); }
    static number_word at(number_word first, int n) { return static_cast<number_word>(static_cast<int>(first) + n); }
};

// ------------------------------------------------------------------ Dutch
// Written as one word up to the thousands, a blank after "duizend" and "miljoen"; the unit
// comes before the tens ("zesenveertig"), with a trema after an e ("tweeëntwintig").

std::string nl_below100(const vocabulary& nl, int n) {
    if (n < 20) return nl.small(n);
    const int t = n / 10, u = n % 10;
    if (u == 0) return nl.tens(t);
    const std::string unit = nl.small(u);
    return unit + nl(unit.back() == 'e' ? number_word::joint_after_e : number_word::joint) + nl.tens(t);
}

std::string nl_group(const vocabulary& nl, int n) {
    const int h = n / 100, r = n % 100;
    if (h == 0) return nl_below100(nl, r);
    return (h == 1 ? "" : nl.small(h)) + nl(number_word::hundred) + (r ? nl_below100(nl, r) : "");
}

// A lone one is stressed: "één", as against the "een" inside "eenentwintig".
std::string nl_alone(const vocabulary& nl, int n) { return n == 1 ? nl(number_word::one_alone) : nl_group(nl, n); }

// What the Dutch voice is handed, before the words table's respellings: the joins get
// hyphens ("zes-en-veertig", or it reads "zeezen-veertig"), a blank follows "honderd" and a
// hyphen "duizend" (or the next number loses its vowel), and "acht-honderd" keeps its h.
std::string nl_voiced_small(const vocabulary& nl, int n) { return n == 1 ? nl(number_word::one_alone) : nl.small(n); }

std::string nl_voiced_below100(const vocabulary& nl, int n) {
    if (n < 20) return nl_voiced_small(nl, n);
    const int t = n / 10, u = n % 10;
    if (u == 0) return nl.tens(t);
    return nl_voiced_small(nl, u) + "-" + nl(number_word::joint) + "-" + nl.tens(t);
}

std::string nl_voiced_group(const vocabulary& nl, int n) {
    const int h = n / 100, r = n % 100;
    if (h == 0) return nl_voiced_below100(nl, r);
    std::string head = h == 1 ? "" : nl.small(h);
    if (h >= 7) head += "-";
    head += nl(number_word::hundred);
    return r ? head + " " + nl_voiced_below100(nl, r) : head;
}

std::string nl_voiced(const vocabulary& nl, std::int64_t n) {
    if (n == 0) return nl.small(0);
    const int m = static_cast<int>(n / million), th = static_cast<int>(n / thousand % thousand),
              rest = static_cast<int>(n % thousand);
    const std::string duizend = nl(number_word::thousand);
    std::string s = m ? nl_voiced_group(nl, m) + " " + nl(number_word::million) : "";
    if (th) s = join({s, th == 1 ? duizend : nl_voiced_group(nl, th) + " " + duizend});
    if (rest) {
        if (!s.empty()) s += th ? "-" : " ";
        s += nl_voiced_group(nl, rest);
    }
    return s;
}

std::string nl_words(const vocabulary& nl, std::int64_t n) {
    if (n == 0) return nl.small(0);
    if (n == 1) return nl_alone(nl, 1);
    const int m = static_cast<int>(n / million), th = static_cast<int>(n / thousand % thousand),
              rest = static_cast<int>(n % thousand);
    std::string thousands = th ? (th == 1 ? "" : nl_group(nl, th)) + nl(number_word::thousand) : "";
    return join({m ? nl_alone(nl, m) + " " + nl(number_word::million) : "", thousands, rest ? nl_alone(nl, rest) : ""});
}

// ------------------------------------------------------------------ English (British "and")

std::string en_below100(const vocabulary& en, int n) {
    if (n < 20) return en.small(n);
    const int t = n / 10, u = n % 10;
    std::string s = en.tens(t);
    if (u) (s += "-") += en.small(u);
    return s;
}

std::string en_group(const vocabulary& en, int n) {
    const int h = n / 100, r = n % 100;
    if (h == 0) return en_below100(en, r);
    const std::string hundreds = en.small(h) + " " + en(number_word::hundred);
    return r ? join({hundreds, en(number_word::joint), en_below100(en, r)}) : hundreds;
}


std::string en_words(const vocabulary& en, std::int64_t n) {
    if (n == 0) return en.small(0);
    const int m = static_cast<int>(n / million), th = static_cast<int>(n / thousand % thousand),
              rest = static_cast<int>(n % thousand);
    std::string last;
    if (rest) last = (n >= thousand && rest < 100) ? join({en(number_word::joint), en_below100(en, rest)}) : en_group(en, rest);
    return join({m ? join({en_group(en, m), en(number_word::million)}) : "",
                 th ? join({en_group(en, th), en(number_word::thousand)}) : "", last});
}

// ------------------------------------------------------------------ French
// Traditional spelling: hyphens below a hundred, "et un" and "et onze" without them,
// "quatre-vingts" and "deux cents" with their s only at the end of the number.

std::string fr_below100(const vocabulary& fr, int n, bool at_end) {
    if (n < 20) return fr.small(n);
    const int t = n / 10, u = n % 10;
    if (u == 0) return fr.tens(t) + (t == 8 && at_end ? "s" : "");
    // Seventy and ninety count on from sixty and eighty: "soixante-douze", "quatre-vingt-dix-sept".
    const bool on_from_ten = t == 7 || t == 9;
    const std::string head = fr.tens(on_from_ten ? t - 1 : t);
    const int rest = on_from_ten ? 10 + u : u;
    // "vingt et un", "soixante et onze", but "quatre-vingt-un".
    if (u == 1 && t != 8 && t != 9) return join({head, fr(number_word::joint), fr.small(rest)});
    return head + "-" + fr.small(rest);
}

std::string fr_group(const vocabulary& fr, int n, bool at_end) {
    const int h = n / 100, r = n % 100;
    if (h == 0) return fr_below100(fr, r, at_end);
    std::string head = h == 1 ? fr(number_word::hundred) : join({fr.small(h), fr(number_word::hundred)});
    if (r == 0) return head + (h > 1 && at_end ? "s" : "");
    return head + " " + fr_below100(fr, r, at_end);
}

std::string fr_words(const vocabulary& fr, std::int64_t n) {
    if (n == 0) return fr.small(0);
    const int m = static_cast<int>(n / million), th = static_cast<int>(n / thousand % thousand),
              rest = static_cast<int>(n % thousand);
    std::string millions = m ? (m == 1 ? join({fr.small(1), fr(number_word::million)})
                                       : join({fr_group(fr, m, true), fr(number_word::millions)}))
                             : "";
    std::string thousands =
        th ? (th == 1 ? fr(number_word::thousand) : join({fr_group(fr, th, false), fr(number_word::thousand)})) : "";
    return join({millions, thousands, rest ? fr_group(fr, rest, true) : ""});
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

// ------------------------------------------------------------------ amounts

// How a language's numbers are read; none for a language that is none.
bool reads_as(int taal, number_grammar g) { return is_language(taal) && languages[taal].grammar == g; }

// The unit after a count: French takes zero as one ("zéro euro"), English as many.
bool singular(std::int64_t n, int taal) { return n == 1 || (reads_as(taal, number_grammar::french) && n == 0); }

std::string unit_word(std::int64_t n, int taal, number_word one, number_word many) {
    return number_word_in(singular(n, taal) ? one : many, taal);
}
}  // namespace

// The words table's respellings of number words, in their order, wherever they stand.
std::string respelled(std::string s, int taal) {
    for (const spoken_name& r : number_respellings()) {
        if (r.language != taal) continue;
        const std::string_view from = r.written, to = r.spoken;
        for (std::size_t k = 0; (k = s.find(from, k)) != std::string::npos; k += to.size()) s.replace(k, from.size(), to);
    }
    return s;
}

std::string voiced_number_words(std::int64_t n, int taal) {
    if (n < 0 || n >= billion) return number_words(n, taal);
    return respelled(reads_as(taal, number_grammar::dutch) ? nl_voiced(vocabulary{taal}, n) : number_words(n, taal), taal);
}

std::string number_words(std::int64_t n, int taal) {
    if (!is_spoken(taal)) return std::to_string(n);
    const std::string minus = number_word_in(number_word::minus, taal);
    if (n < 0) return join({minus, number_words(n == INT64_MIN ? INT64_MAX : -n, taal)});
    if (n >= billion) return std::to_string(n);
    const vocabulary words{taal};
    switch (languages[taal].grammar) {
        case number_grammar::dutch: return nl_words(words, n);
        case number_grammar::english: return en_words(words, n);
        case number_grammar::french: return fr_words(words, n);
    }
    return std::to_string(n);
}

namespace {
std::string amount_in(cents c, int taal, bool voiced) {
    if (!is_spoken(taal)) return money_text(c);
    const std::string minus = number_word_in(number_word::minus, taal);
    if (c < 0) return join({minus, amount_in(c == INT64_MIN ? INT64_MAX : -c, taal, voiced)});
    const std::int64_t e = c / 100, ct = c % 100;
    auto w = [&](std::int64_t n) { return voiced ? voiced_number_words(n, taal) : number_words(n, taal); };
    const std::string euros = unit_word(e, taal, number_word::euro, number_word::euros);
    if (ct == 0) return join({w(e), euros});
    if (e == 0) return join({w(ct), unit_word(ct, taal, number_word::cent, number_word::cents)});
    return join({w(e), euros, w(ct)});
}

// The sentence of a shown text, in the written words or as the voice is handed them.
std::string sentence(const std::string& shown, int taal, bool voiced);
}  // namespace

std::string amount_words(cents c, int taal) { return amount_in(c, taal, false); }
std::string voiced_amount_words(cents c, int taal) {
    std::string s = amount_in(c, taal, true);
    // "cent euros" is said with its liaison, as the voice says "100 euros".
    const bool french_grammar = reads_as(taal, number_grammar::french);
    if (french_grammar && s.size() >= 11 && s.compare(s.size() - 11, 11, " cent euros") == 0)
        s.replace(s.size() - 6, 6, "teuros");
    else if (french_grammar && s == "cent euros")
        s = "cent teuros";
    return s;
}

std::string spoken_text(const std::string& shown, int taal) { return sentence(shown, taal, false); }

std::string voiced_text(const std::string& shown, int taal) {
    std::string s = sentence(shown, taal, true);
    // Names the voice would misread are handed to it respelled, whole words only.
    for (const spoken_name& n : spoken_names()) {
        if (n.language != taal) continue;
        const std::string w = n.written;
        for (std::size_t k = 0; (k = s.find(w, k)) != std::string::npos;) {
            const bool starts = k == 0 || !is_letter(s[k - 1]);
            const bool ends = k + w.size() >= s.size() || !is_letter(s[k + w.size()]);
            if (starts && ends) {
                s.replace(k, w.size(), n.spoken);
                k += std::string_view(n.spoken).size();
            } else {
                k += w.size();
            }
        }
    }
    return s;
}

namespace {

std::string sentence(const std::string& shown, int taal, bool voiced) {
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
                out += voiced ? voiced_amount_words(neg ? -c : c, taal) : amount_words(neg ? -c : c, taal);
                i = j;
                continue;
            }
        }
        const bool starts_number = is_digit(shown[i]) || (shown[i] == '-' && i + 1 < n && is_digit(shown[i + 1]));
        if (starts_number && (i == 0 || !is_letter(shown[i - 1]))) {
            std::size_t j = i + (shown[i] == '-' ? 1 : 0);
            std::int64_t v = 0;
            if (read_number(shown, j, v)) {
                const std::int64_t signed_v = shown[i] == '-' ? -v : v;
                std::string w = voiced ? voiced_number_words(signed_v, taal) : number_words(signed_v, taal);
                // "une erreur": the one noun the game counts that is feminine in French.
                if (reads_as(taal, number_grammar::french) && shown.compare(j, 7, " erreur") == 0 && w.size() >= 2 &&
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
}  // namespace

const char* speech_language(double taal) {
    const int l = language_of(taal);
    return l >= 0 ? languages[l].voice : "";
}

namespace {
// The marks of the pieces of the sentence last said, in order.
std::vector<int>& said_marks() {
    static std::vector<int> marks;
    return marks;
}
bool ends_piece(char c) { return c == ',' || c == '?' || c == '.' || c == '!' || c == ':' || c == ';'; }
}  // namespace

bool can_say() {
    const char* lang = speech_language(g().taal);
    return *lang && plat::rt().speech().has_voice(lang);
}

void say(const std::string& shown) {
    const char* lang = speech_language(g().taal);
    if (g().muziek != 1 || !can_say()) return;
    const std::string s = voiced_text(shown, current_language());
    said_marks().clear();
    if (!s.empty()) plat::rt().speech().speak(s, lang);
}

std::vector<std::string> voiced_parts(const std::vector<spoken_part>& parts, int taal) {
    std::vector<std::string> v;
    bool any = false;
    for (const spoken_part& p : parts) {
        std::string w = voiced_text(p.shown, taal);
        if (any && !w.empty() && !ends_piece(w.front())) w.insert(w.begin(), ' ');
        any = any || !w.empty();
        v.push_back(std::move(w));
    }
    return v;
}

void say(const std::vector<spoken_part>& parts) {
    const char* lang = speech_language(g().taal);
    if (g().muziek != 1 || !can_say()) return;
    const std::vector<std::string> v = voiced_parts(parts, current_language());
    said_marks().clear();
    std::size_t letters = 0;
    for (const spoken_part& p : parts) said_marks().push_back(p.mark);
    for (const std::string& w : v) letters += w.size();
    if (letters > 0) plat::rt().speech().speak_parts(v, lang);
}

int heard_mark() {
    const int part = plat::rt().speech().heard_part();
    const std::vector<int>& m = said_marks();
    return part >= 0 && static_cast<std::size_t>(part) < m.size() ? m[static_cast<std::size_t>(part)] : -1;
}

void stop_saying() {
    said_marks().clear();
    plat::rt().speech().stop();
}

}  // namespace game
