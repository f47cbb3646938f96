// SPDX-License-Identifier: GPL-3.0-or-later
// Speech: a sentence read aloud in a language, on a channel of its own beside the sounds.
// One implementation per target: espeak-ng on the desktop, the browser's own voices in the
// web build, a recorder in the headless twin.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct speech_backend {
    virtual ~speech_backend() = default;
    // Starts reading `text` (UTF-8) aloud in `language` ("nl", "en" or "fr"); a sentence
    // still playing stops first. Returns at once: the voice is made off the frame thread.
    virtual void speak(const std::string& text, const std::string& language) = 0;
    virtual void stop() = 0;
    // True from speak() until the sentence has been played out or stopped.
    virtual bool is_speaking() const = 0;
    // Reads the parts one after another as one sentence (each part's text holds its own
    // blanks and stops), so that heard_part() can say which one the listener hears now.
    virtual void speak_parts(const std::vector<std::string>& parts, const std::string& language) {
        std::string s;
        for (const std::string& p : parts) s += p;
        speak(s, language);
    }
    // The part of the last speak_parts() sentence being heard now: 0 for the first; -1 before
    // the first is heard, once the sentence is over, and for a voice that cannot tell.
    virtual int heard_part() const { return -1; }
    // Whether there is a voice for `language` on this device: where there is none (a browser
    // whose only voice sends the text out to be spoken) nothing is said and no speaker shown.
    virtual bool has_voice(const std::string& /*language*/) const { return true; }
};

// For a target without a voice: says nothing.
struct silent_speech : speech_backend {
    void speak(const std::string&, const std::string&) override {}
    void stop() override {}
    bool is_speaking() const override { return false; }
};

// A voice opened only when `open` is called (the desktop's espeak speaks into the mixer, which
// opens after the first picture): until then a sentence asked for waits and counts as spoken,
// as it does while a voice makes its first words.
class later_speech : public speech_backend {
public:
    explicit later_speech(std::function<std::unique_ptr<speech_backend>()> make) : make_(std::move(make)) {}
    void open() {
        if (real_) return;
        real_ = make_();
        if (waiting_) real_->speak_parts(parts_, language_);
        waiting_ = false;
    }
    // The voice itself once opened, else nullptr.
    const speech_backend* opened() const { return real_.get(); }
    void speak(const std::string& text, const std::string& language) override {
        if (real_) { real_->speak(text, language); return; }
        speak_parts({text}, language);
    }
    void speak_parts(const std::vector<std::string>& parts, const std::string& language) override {
        if (real_) { real_->speak_parts(parts, language); return; }
        parts_ = parts;
        language_ = language;
        waiting_ = true;
    }
    void stop() override {
        if (real_) real_->stop();
        waiting_ = false;
    }
    bool is_speaking() const override { return real_ ? real_->is_speaking() : waiting_; }
    int heard_part() const override { return real_ ? real_->heard_part() : -1; }
    // Known once opened (by then the child has touched the game: before any game screen).
    bool has_voice(const std::string& language) const override { return !real_ || real_->has_voice(language); }

private:
    std::function<std::unique_ptr<speech_backend>()> make_;
    std::unique_ptr<speech_backend> real_;
    std::vector<std::string> parts_;
    std::string language_;
    bool waiting_ = false;
};

}  // namespace plat
