// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/phonemes.h"

#include <espeak-ng/speak_lib.h>

#include <iterator>
#include <mutex>

#include "core/speech.h"
#include "core/words.h"

namespace test {

namespace {

bool voice_ready() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        ready = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    });
    return ready;
}

std::string normal(std::string s) {
    for (std::size_t k; (k = s.find("e:g@nt@x")) != std::string::npos;) s.replace(k, 8, "e:Q@nt@x");
    std::string o;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '_' && i + 1 < s.size() && (s[i + 1] == '!' || s[i + 1] == '|')) {
            ++i;
            continue;
        }
        if (c == '\'' || c == ',' || c == '%' || c == '=' || c == ' ') continue;
        o += c;
    }
    return o;
}

// The digits as a text in the language writes them: a thousands point, comma or blank, so that
// the voice reads 1900 as a number and not as a year.
std::string digits(long n, int taal) {
    if (n < 1000) return std::to_string(n);
    const std::string low = std::to_string(1000 + n % 1000);  // its three digits, with their zeros
    return std::to_string(n / 1000) + (taal == game::dutch ? "." : taal == game::english ? "," : " ") + low.substr(1);
}

// Written down once, from how a Dutch or French child says these names.
constexpr name_sound names[] = {
    {"gameboy", game::dutch, "Q'e:mbOj"},
    {"gameboy", game::french, "gEmb'Oj"},
    {"burger", game::french, "bWrg'Wr"},
};

}  // namespace

std::string phonemes(const std::string& text, const std::string& language) {
    static std::string voice;
    if (!voice_ready()) return "";
    if (voice != language) {
        if (espeak_SetVoiceByName(language.c_str()) != EE_OK) return "";
        voice = language;
    }
    const void* p = text.c_str();
    std::string out;
    while (p) {
        const char* r = espeak_TextToPhonemes(&p, espeakCHARS_UTF8, 0);
        if (!r) continue;
        if (!out.empty()) out += ' ';
        out += r;
    }
    return out;
}

bool same_sound(const std::string& a, const std::string& b) { return normal(a) == normal(b); }

int number_mismatches(int taal, const difference_fn& on_difference) {
    const std::string lang = game::language_code(taal);
    int bad = 0;
    auto check = [&](const std::string& d, const std::string& w) {
        const std::string a = phonemes(d, lang), b = phonemes(w, lang);
        if (a.empty() || same_sound(a, b)) return;
        ++bad;
        if (on_difference) on_difference(d, w, a, b);
    };
    for (long n = 0; n < 20000; ++n) check(digits(n, taal), game::voiced_number_words(n, taal));
    const std::string euros = game::number_word_in(game::number_word::euros, taal);
    for (long c = 1; c < 100; ++c) {
        const auto unit = c == 1 ? game::number_word::cent : game::number_word::cents;
        check(std::to_string(c) + " " + game::number_word_in(unit, taal), game::voiced_amount_words(c, taal));
        check("3 " + euros + " " + std::to_string(c), game::voiced_amount_words(300 + c, taal));
    }
    return bad;
}

int name_mismatches(const difference_fn& on_difference) {
    int bad = 0;
    for (const name_sound& n : names) {
        const std::string said = phonemes(game::voiced_text(n.name, n.taal), game::language_code(n.taal));
        if (said.empty() || same_sound(said, n.sound)) continue;
        ++bad;
        if (on_difference) on_difference(n.sound, n.name, n.sound, said);
    }
    return bad;
}

}  // namespace test
