// SPDX-License-Identifier: GPL-3.0-or-later
// Headless backends for tests: a drawing recorder, a sound recorder, scripted dialogs and a
// fixed display size. The game cannot tell them from the real ones.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace plat {

class recording_display : public display_backend {
public:
    recording_display(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    // The display changes shape (a tablet turned, a window resized).
    void resize(int w, int h) { w_ = w; h_ = h; }
    void set_view(const rectd& v) override { view_ = v; }
    void present(const draw_list& list, bool changed) override {
        last_ = list;
        ++presents_;
        if (changed) ++renders_;
    }
    void expect(const std::vector<image_use>& uses) override { expected_.push_back({presents_, uses}); }
    const draw_list& last() const { return last_; }
    const rectd& view() const { return view_; }
    // Every naming of images to make ahead, with the number of frames presented before it.
    struct naming { int before_present; std::vector<image_use> uses; };
    const std::vector<naming>& expected() const { return expected_; }
    int renders() const { return renders_; }
    int presents() const { return presents_; }

private:
    int w_, h_;
    rectd view_;
    draw_list last_;
    int renders_ = 0, presents_ = 0;
    std::vector<naming> expected_;
};

class recording_sound : public sound_backend {
public:
    struct event { enum kind_t { play, stop_all } kind; sound_id snd; int priority; bool loop; std::uint64_t frame; };
    void play(sound_id s, int priority, bool loop) override;
    void stop_all() override;
    bool is_playing(sound_id s) const override;
    void tick() override { ++frame_; }
    bool busy() const override;
    void skipped(std::uint64_t n) override { frame_ += n; }
    void soften(bool soft) override { soft_ = soft; }
    bool soft() const { return soft_; }
    const std::vector<event>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    struct voice { sound_id snd; bool loop; std::uint64_t until; };
    std::vector<event> events_;
    std::vector<voice> playing_;
    std::uint64_t frame_ = 0;
    bool soft_ = false;
};

// Keeps every sentence asked to be spoken. A sentence counts as playing for as long as a
// voice would take to read it (about 15 letters a second), or until stopped or replaced; a
// sentence of parts is heard part after part at that pace.
class recording_speech : public speech_backend {
public:
    struct said {
        std::string text, language;
        std::uint64_t frame;
        std::vector<std::string> parts;  // as handed to speak_parts; the whole text for speak
    };
    explicit recording_speech(std::function<std::uint64_t()> clock) : clock_(std::move(clock)) {}
    void speak(const std::string& text, const std::string& language) override;
    void stop() override;
    bool is_speaking() const override;
    void speak_parts(const std::vector<std::string>& parts, const std::string& language) override;
    int heard_part() const override;
    // No voice on the device for `language`.
    void without_voice(const std::string& language) { voiceless_.push_back(language); }
    bool has_voice(const std::string& language) const override;
    const std::vector<said>& sentences() const { return said_; }
    int stops() const { return stops_; }
    void clear() { said_.clear(); stops_ = 0; }

private:
    std::function<std::uint64_t()> clock_;
    std::vector<said> said_;
    std::vector<std::string> voiceless_;
    std::uint64_t until_ = 0;
    std::vector<std::uint64_t> part_from_;  // the frame each part of the last sentence is heard from
    int stops_ = 0;
};

class scripted_dialogs : public dialog_backend {
public:
    struct opened { int id; bool text_entry; std::string prompt, initial; };
    int open_text(const std::string& prompt, const std::string& initial) override;
    int message(const std::string& text) override;
    const std::vector<opened>& opened_dialogs() const { return opened_; }

private:
    std::vector<opened> opened_;
    int next_id_ = 1;
};

}  // namespace plat
