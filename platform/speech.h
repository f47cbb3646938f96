// SPDX-License-Identifier: GPL-3.0-or-later
// Speech: a sentence read aloud in a language, on a channel of its own beside the sounds.
// One implementation per target: espeak-ng on the desktop, the browser's own voices in the
// web build, a recorder in the headless twin.
#pragma once

#include <string>

namespace plat {

struct speech_backend {
    virtual ~speech_backend() = default;
    // Starts reading `text` (UTF-8) aloud in `language` ("nl", "en" or "fr"); a sentence
    // still playing stops first. Returns at once: the voice is made off the frame thread.
    virtual void speak(const std::string& text, const std::string& language) = 0;
    virtual void stop() = 0;
    // True from speak() until the sentence has been played out or stopped.
    virtual bool is_speaking() const = 0;
};

// For a target without a voice: says nothing.
struct silent_speech : speech_backend {
    void speak(const std::string&, const std::string&) override {}
    void stop() override {}
    bool is_speaking() const override { return false; }
};

}  // namespace plat
