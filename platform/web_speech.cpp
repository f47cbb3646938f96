// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's voice: window.speechSynthesis with a Dutch, English or French voice, in
// place of the desktop's espeak-ng (platform/sdl_speech.cpp), behind the same open_speech.
#include "platform/sdl_speech.h"

#include <emscripten.h>

namespace plat {

namespace {

// A voice of the language when the browser has one (a Dutch voice for Dutch, not the default
// English one reading Dutch words); without speech synthesis the game stays silent.
EM_JS(void, web_speak, (const char* text, const char* lang), {
    var s = window.speechSynthesis;
    if (!s || typeof SpeechSynthesisUtterance === 'undefined') return;
    var language = UTF8ToString(lang);
    var u = new SpeechSynthesisUtterance(UTF8ToString(text));
    u.lang = ({nl : 'nl-NL', en : 'en-GB', fr : 'fr-FR'})[language] || language;
    var voices = s.getVoices() || [];
    for (var i = 0; i < voices.length; ++i) {
        if (voices[i].lang && voices[i].lang.toLowerCase().indexOf(language) === 0) { u.voice = voices[i]; break; }
    }
    s.cancel();
    s.speak(u);
});

EM_JS(void, web_stop_speaking, (), {
    if (window.speechSynthesis) window.speechSynthesis.cancel();
});

EM_JS(int, web_speaking, (), {
    var s = window.speechSynthesis;
    return s && (s.speaking || s.pending) ? 1 : 0;
});

class web_speech : public speech_backend {
public:
    void speak(const std::string& text, const std::string& language) override {
        web_speak(text.c_str(), language.c_str());
    }
    void stop() override { web_stop_speaking(); }
    bool is_speaking() const override { return web_speaking() != 0; }
};

}  // namespace

std::unique_ptr<speech_backend> open_speech() { return std::make_unique<web_speech>(); }

double speech_onset_ms(const speech_backend&) { return -1; }  // the browser does not tell

}  // namespace plat
