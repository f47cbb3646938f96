// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless.h"

#include <algorithm>

#include <algorithm>
#include <cmath>

namespace plat {

// Takes the place of sound, speech and dialogs in a run without a window: each request is
// recorded, and how long a sound or a spoken text lasts is worked out in frames instead of being
// heard. Sounds are timed against frame_, speech against clock_(). Dialogs just get a number and
// are kept as asked.
void recording_sound::play(sound_id s, int priority, bool loop) {
    events_.push_back({event::play, s, priority, loop, frame_});
    double secs = sound_info(s).seconds;
    // Rounded up at 60 frames a second: 0.51 s is 30.6, so 31 frames.
    auto frames = static_cast<std::uint64_t>(std::ceil(secs * 60.0));
    // At least one frame, so that even a sound of no length is playing in the frame that starts
    // it.
    playing_.push_back({s, loop, frame_ + std::max<std::uint64_t>(frames, 1)});
}

void recording_sound::stop_all() {
    events_.push_back({event::stop_all, -1, 0, false, frame_});
    playing_.clear();
}

bool recording_sound::is_playing(sound_id s) const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const voice& v) { return v.snd == s && (v.loop || v.until > frame_); });
}

bool recording_sound::busy() const {
    // Loops are left out, since one would keep this true until stop_all.
    return std::any_of(playing_.begin(), playing_.end(), [&](const voice& v) { return !v.loop && v.until > frame_; });
}

namespace {
constexpr std::uint64_t frames_per_letter = 4;
}

void recording_speech::speak(const std::string& text, const std::string& language) {
    const std::uint64_t now = clock_();
    said_.push_back({text, language, now, {text}});
    // The length is in bytes, so a letter of two bytes in UTF-8 takes 8 frames. The extra frame
    // lets an empty text count as spoken for one frame.
    until_ = now + frames_per_letter * static_cast<std::uint64_t>(text.size()) + 1;
    part_from_.clear();
}

void recording_speech::speak_parts(const std::vector<std::string>& parts, const std::string& language) {
    std::string text;
    std::vector<std::uint64_t> from;
    const std::uint64_t now = clock_();
    for (const std::string& p : parts) {
        // Parts "ab" and "cde" begun at frame 100 start at 100 and 108, and the speech ends at
        // 121.
        from.push_back(now + frames_per_letter * static_cast<std::uint64_t>(text.size()));
        text += p;
    }
    // Has to come before the next two lines: speak records the text as a single part and clears
    // part_from_.
    speak(text, language);
    said_.back().parts = parts;
    part_from_ = std::move(from);
}

int recording_speech::heard_part() const {
    if (!is_speaking()) return -1;
    const std::uint64_t now = clock_();
    int heard = -1;
    // The last part whose start has been reached wins, so an empty part gives way to the one after
    // it.
    for (std::size_t i = 0; i < part_from_.size(); ++i)
        if (part_from_[i] <= now) heard = static_cast<int>(i);
    return heard;
}

void recording_speech::stop() {
    ++stops_;
    until_ = 0;
    part_from_.clear();
}

bool recording_speech::is_speaking() const { return clock_() < until_; }

int scripted_dialogs::open_text(const std::string& prompt, const std::string& initial) {
    opened_.push_back({next_id_, true, prompt, initial});
    return next_id_++;
}

int scripted_dialogs::message(const std::string& text) {
    opened_.push_back({next_id_, false, text, ""});
    return next_id_++;
}

}  // namespace plat

namespace plat {
bool recording_speech::has_voice(const std::string& language) const {
    return std::find(voiceless_.begin(), voiceless_.end(), language) == voiceless_.end();
}
}  // namespace plat
