// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the settings file, the music of each screen and the display set-up.
#pragma once

#include <string>

#include "platform/runtime.h"
#include "core/globals.h"
#include "core/words.h"

namespace game {

// Plays a sound through the sound switch: nothing happens unless `muziek` is 1.
void audio_play(plat::sound_id s, int priority, bool loop);

// The settings file and its ten keys, in the order every save writes them.
constexpr const char* settings_file_name = "savevostrelin.ini";
std::string settings_path();
// Reads an existing file, or creates it with the defaults. With no folder for the settings
// (an empty storage folder) or a file that cannot be read, the game plays with the defaults
// in memory and saves nothing: that file is left as it is.
void load_settings();
bool save_settings();
// True when the school has locked the setting (core/school.h): neither the child's file nor
// the settings popup may change it.
bool setting_locked(double globals::*field);

// Display set-up: computes the camera view holding the gw x gh layout for a w x h display,
// widened or heightened to the display's aspect ratio. `case_line` gets the trace line.
plat::rectd view_for(double gw, double gh, double w, double h, std::string* case_line = nullptr);
void set_resolution(double gw, double gh);
// Runs the display set-up again when the display's shape no longer fits the view.
void follow_display();

// The persistent object that owns the run.
class gamecontrol : public plat::object {
public:
    void created() override;
    void screen_start() override;
    void timer(int n) override;
    void update() override;
    // Its update acts only on what a handler changed (the series done): nothing of its own.
    bool settled() const override { return true; }
    void screen_end() override;
    void game_end() override;

    // The screen's music starts a frame after the screen (and after the sound switch).
    static constexpr int music_timer = 0;
};

// Runs the display set-up at game start, then moves on.
class set_view : public plat::object {
public:
    void game_start() override;
};

// Backgrounds. bg_1 and bg_2 cover the whole view; bg_spel fills it too, mirrored into the
// margins, so a 4:3 tablet shows no black bands around the table.
class bg_1 : public plat::object {
public:
    void created() override;
    void draw(plat::draw_list& d) override;
    double aa = 1, bb = 1, scalew = 1, scaleh = 1;
};
class bg_2 : public plat::object {
public:
    void created() override;
    void draw(plat::draw_list& d) override;
};
class bg_spel : public plat::object {
public:
    void created() override;
    void draw(plat::draw_list& d) override;
};

// The darkening that every popup draws over the view.
void draw_dark_layer(plat::draw_list& d);

// Layout helpers: the layout is 1920 x 1080 with its centre at (960, 540).
constexpr double W = 1920, H = 1080;
constexpr double cx(double dx) { return W / 2 + dx; }
constexpr double cy(double dy) { return H / 2 + dy; }
// A place given as its offset from the centre, as the screens' layouts give them.
struct offset { double dx, dy; };

// The settings, credits and end popups start with their centre left of the view and slide
// right by popup_slide a frame until they stand in the middle.
constexpr double popup_start_x = -900;
constexpr double popup_slide = 15;

bool is_menu_screen(int s);

// True from a screen's start until the music rule has run for it.
bool music_rule_pending();

// The builder of rm_init; the other screens are made by the layers above (core/hooks.h).
void create_init();

}  // namespace game
