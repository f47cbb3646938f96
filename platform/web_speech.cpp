// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's voice: window.speechSynthesis with a Dutch, English or French voice, in
// place of the desktop's espeak-ng (platform/sdl_speech.cpp), behind the same open_speech.
// Only voices that run on the device itself: a network voice would send the child's question
// out, and fails offline. Where the device has none for the language the game shows no
// speaker and says nothing.
#include "platform/sdl_speech.h"

#include <emscripten.h>

namespace plat {

namespace {

// The device's own voices, looked up again when the browser's list changes (it often fills
// it only after the page has started).
EM_JS(void, web_watch_voices, (), {
    var s = window.speechSynthesis;
    Module.centjesVoices = [];
    if (!s || typeof SpeechSynthesisUtterance === 'undefined') return;
    var look = function() {
        var all = [];
        try { all = s.getVoices() || []; } catch (e) {}
        Module.centjesVoices = all.filter(function(v) { return v && v.localService === true && v.lang; });
    };
    look();
    if (s.addEventListener) s.addEventListener('voiceschanged', look);
});

EM_JS(int, web_voice_index, (const char* lang), {
    var language = UTF8ToString(lang);
    var voices = Module.centjesVoices || [];
    for (var i = 0; i < voices.length; ++i)
        if (String(voices[i].lang).toLowerCase().replace('_', '-').indexOf(language) === 0) return i;
    return -1;
});

// A sentence in the device voice `voice` of the language. The parts come separated by U+001F;
// the voice's word boundaries say which part is heard.
EM_JS(void, web_speak, (const char* text, const char* lang, int voice), {
    var s = window.speechSynthesis;
    var v = (Module.centjesVoices || [])[voice];
    Module.centjesParts = [];
    Module.centjesHeard = -1;
    if (!s || !v) return;
    var language = UTF8ToString(lang);
    var parts = UTF8ToString(text).split(String.fromCharCode(31));
    var starts = [], at = 0;
    for (var p = 0; p < parts.length; ++p) { starts.push(at); at += parts[p].length; }
    var u = new SpeechSynthesisUtterance(parts.join(String()));
    if (parts.length > 1) {
        Module.centjesParts = starts;
        u.onstart = function() { Module.centjesHeard = 0; };
        u.onboundary = function(e) { if (Module.centjesParts === starts) Module.centjesHeard = e.charIndex; };
        u.onend = function() { if (Module.centjesParts === starts) Module.centjesHeard = -1; };
    }
    u.lang = ({nl : 'nl-NL', en : 'en-GB', fr : 'fr-FR'})[language] || language;
    u.voice = v;
    s.cancel();
    s.speak(u);
});

EM_JS(void, web_stop_speaking, (), {
    if (window.speechSynthesis) window.speechSynthesis.cancel();
});

EM_JS(int, web_heard_part, (), {
    var starts = Module.centjesParts || [], at = Module.centjesHeard, part = -1;
    if (at === undefined || at < 0) return -1;
    for (var i = 0; i < starts.length; ++i) if (starts[i] <= at) part = i;
    return part;
});

EM_JS(int, web_speaking, (), {
    var s = window.speechSynthesis;
    return s && (s.speaking || s.pending) ? 1 : 0;
});

class web_speech : public speech_backend {
public:
    web_speech() { web_watch_voices(); }
    void speak(const std::string& text, const std::string& language) override {
        int v = web_voice_index(language.c_str());
        if (v >= 0) web_speak(text.c_str(), language.c_str(), v);  // never a voice off the device
    }
    void speak_parts(const std::vector<std::string>& parts, const std::string& language) override {
        std::string joined;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) joined += '\x1f';
            joined += parts[i];
        }
        int v = web_voice_index(language.c_str());
        if (v >= 0) web_speak(joined.c_str(), language.c_str(), v);
    }
    int heard_part() const override { return is_speaking() ? web_heard_part() : -1; }
    void stop() override { web_stop_speaking(); }
    bool is_speaking() const override { return web_speaking() != 0; }
    bool has_voice(const std::string& language) const override { return web_voice_index(language.c_str()) >= 0; }
};

}  // namespace

std::unique_ptr<speech_backend> open_speech() { return std::make_unique<web_speech>(); }

double speech_onset_ms(const speech_backend&) { return -1; }  // the browser does not tell

}  // namespace plat
