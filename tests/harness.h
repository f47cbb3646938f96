// SPDX-License-Identifier: GPL-3.0-or-later
// Boots the whole game headless and drives it frame by frame, as a child would: taps, keys,
// and what is seen (sprites, texts), heard (sounds) and stored (the settings file).
// Every input call runs exactly one frame; queue_* calls only queue.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/headless.h"
#include "platform/runtime.h"

namespace test {

struct sprite_seen {
    std::string name;
    int frame;
    double x, y, xscale, yscale, alpha;
};
struct text_seen {
    std::string text, font;
    double x, y;
    plat::halign ha;
    plat::valign va;
};

class harness {
public:
    struct options {
        int width = 1920, height = 1080;
        std::uint64_t seed = 1;
        std::optional<std::string> settings;  // settings file written before start-up
        std::optional<std::string> school;    // the school's centjes/defaults.ini
        bool kiosk = false;                   // as --kiosk
        bool boot = true;
        bool game_dialogs = false;  // the real window's in-game dialogs instead of scripted ones
        bool no_storage = false;    // no folder for the settings, as on a machine without a home
    };
    harness();
    explicit harness(options o);
    ~harness();
    harness(const harness&) = delete;

    void boot();  // rm_init: start-up; ends on rm_splash
    void frames(int n = 1);
    // Until the screen is s (at most `limit` frames); false when it never came.
    bool until_screen(int s, int limit = 600);

    // Layout pixels (1920 x 1080, centre 960, 540); the _c forms take offsets from the centre.
    void click(double x, double y);
    void press(double x, double y);
    void release(double x, double y);
    void click_c(double dx, double dy) { click(960 + dx, 540 + dy); }
    void press_c(double dx, double dy) { press(960 + dx, 540 + dy); }
    void release_c(double dx, double dy) { release(960 + dx, 540 + dy); }
    void key(char c);
    void queue_click(double x, double y) { r_->queue_press(x, y); r_->queue_release(x, y); }

    // What the last frame drew, in drawing order.
    std::vector<sprite_seen> sprites() const;
    std::vector<sprite_seen> sprites(const std::string& name) const;
    std::vector<text_seen> texts() const;
    bool shows_text(const std::string& s) const;
    const text_seen* text_containing(const std::string& part) const;

    // Sounds started (names) since the last clear; "stop" marks a stop of all sounds.
    std::vector<std::string> sounds() const;
    void clear_sounds() { sound_.clear(); }
    bool playing(const std::string& sound_name) const;
    // The music is played softer (a sentence is being spoken).
    bool music_soft() const { return sound_.soft(); }

    // Sentences asked to be read aloud since the last clear, as the voice gets them.
    std::vector<std::string> spoken() const;
    // Language of the last sentence ("nl", "en", "fr"), "" when none.
    std::string spoken_language() const;
    void clear_spoken() { speech_.clear(); }
    const plat::recording_speech& speech() const { return speech_; }
    // The device has no voice for `language` ("nl", "en", "fr").
    void without_voice(const std::string& language) { speech_.without_voice(language); }

    std::vector<std::string> traces() const { return plat::trace_log(); }
    int count_trace(const std::string& line) const;
    void clear_traces() { plat::clear_trace_log(); }

    std::string settings_path() const;
    std::string settings_file() const;  // "" when missing
    std::optional<double> setting(const std::string& key) const;
    void write_settings_file(const std::string& text) const;
    // The configuration folder this game reads the school's defaults.ini from.
    std::string config_dir() const { return dir_ + "xdg/"; }
    // The home folder the game sees: the teacher's exports and imports go here, never into
    // the home of whoever runs the tests.
    std::string home_dir() const { return home_; }

    plat::runtime& runtime() { return *r_; }
    int screen() const { return r_->screen(); }
    game::globals& g() const;
    template <class T> T* first() const { return r_->first<T>(); }
    template <class T> int count() const { return r_->count<T>(); }
    // Every live object of kind T, in creation order.
    template <class T> std::vector<T*> all() const {
        std::vector<T*> v;
        r_->each<T>([&](T& o) { v.push_back(&o); });
        return v;
    }
    // The first live object of kind T that `pick` accepts; nullptr when there is none.
    template <class T, class Pick> T* find(Pick pick) const {
        T* found = nullptr;
        r_->each<T>([&](T& o) {
            if (!found && pick(o)) found = &o;
        });
        return found;
    }
    // Puts an exercise of the game on the screen in place of the one it drew, the way the game
    // poses its own (game1_exercise ... game6_exercise); runs no frame. Pose it in the
    // exercise's first frame (after key R or a restart): the answer buttons and game 2's money
    // come later from it, and stay as they came.
    template <class Exercise> void pose(const Exercise& e) {
        auto* c = first<typename Exercise::controller>();
        if (!c) throw std::logic_error("an exercise posed with no screen of its game");
        c->pose(e);
    }
    // A tap where an object stands, as a child taps a button they see.
    void click_on(const plat::object& o) { click(o.x, o.y); }
    const plat::recording_display& display() const { return display_; }
    // The display changes shape, as a tablet turned or a window resized.
    void resize_display(int w, int h) { display_.resize(w, h); }

private:
    options opt_;
    std::string dir_;
    std::string home_;  // beside the data folder, so that folder holds only the game's own files
    plat::recording_display display_;
    plat::recording_sound sound_;
    plat::scripted_dialogs dialogs_;
    plat::in_game_dialogs game_dialogs_;
    plat::recording_speech speech_;
    std::unique_ptr<plat::runtime> r_;
    std::optional<std::string> old_home_, old_config_home_;
};

std::string temp_dir();
void remove_tree(const std::string& dir);

}  // namespace test
