// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/manifest.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/synth.h"
#include "core/money_kinds.h"
#include "menus/game_choice.h"
#include "menus/popup_taal.h"
#include "menus/splash.h"
#include "menus/wie_speelt.h"
#include "settings/numeric_entry.h"
#include "settings/ouder_control.h"
#include "settings/popup_instellingen.h"
#include "settings/settings.h"
#include "settings/toggles.h"

namespace game {

using plat::font_id;
using plat::sound_id;
using plat::sprite_def;
using plat::sprite_id;

// ------------------------------------------------------------------ ids

plat::font_id fnt_naambord, fnt_vraag_goed, fnt_vraag_goed1, fnt_titel_goed, fnt_button, fnt_button1, fnt_button2, fnt_button3,
    fnt_money;

plat::sprite_id bg_1_img, bg_2_img, bg_spel_img;
plat::sprite_id spr_button_128_gr, spr_button_128_b, spr_button_rond, spr_button_menu, spr_button_terug;
plat::sprite_id spr_icon_menu, spr_popup_panel, spr_popup_end, spr_popup_taal, spr_popup_hoog;
plat::sprite_id spr_luidspreker, spr_button_spreek;
plat::sprite_id spr_ster_goed, spr_vonk, spr_ster_uitslag, spr_vraagband, spr_telplaat, spr_kleed;

plat::sound_id snd_good, snd_wrong, snd_hoera, bg_music_1, bg_music_2;


plat::sprite_id spr_tile;

// ------------------------------------------------------------------ descriptions

namespace {

constexpr const char* regular = "Andika-Regular.ttf";
constexpr const char* bold = "Andika-Bold.ttf";

sprite_id sprite(sprite_def d) { return plat::define_sprite(std::move(d)); }
sprite_id centred(const std::string& name, int frames, double w, double h) {
    return sprite(centred_image(name, frames, w, h));
}
font_id font(const char* name, const char* file, double size, double line_step) {
    return plat::define_font({name, file, size, line_step});
}
// The small text of buttons and popups goes by three names in the game; one face serves all
// of them. The answers of games 2 and 5 and of games 3, 4 and 6 come in different names on
// buttons of the same size, and must look alike: bold, as large as the results popup's line
// step lets the other texts in these names be.
struct face { const char* file; double size, line_step; };
constexpr face button_face{bold, 30, 34};
font_id font(const char* name, const face& f) { return font(name, f.file, f.size, f.line_step); }

sprite_def background(const std::string& name, bool covers_view) {
    sprite_def d = centred_image(name, 1, 1920, 1080);
    d.covers_view = covers_view;
    d.opaque = true;
    return d;
}

void fonts() {
    fnt_vraag_goed = font("fnt_vraag_goed", regular, 56, 66);
    fnt_vraag_goed1 = font("fnt_vraag_goed1", regular, 48, 56);
    fnt_titel_goed = font("fnt_titel_goed", bold, 80, 90);
    fnt_naambord = font("fnt_naambord", bold, 64, 72);  // the game's name on the shop's sign
    fnt_button = font("fnt_button", button_face);
    fnt_button1 = font("fnt_button1", button_face);
    fnt_button2 = font("fnt_button2", button_face);
    fnt_button3 = font("fnt_button3", regular, 36, 42);
    fnt_money = font("fnt_money", bold, 40, 46);
}

// Shared by every screen.
void common_sprites() {
    bg_1_img = sprite(background("bg_1", true));
    // The level choice's landscape reaches 210 px beyond the layout on both sides: a 19.5:9
    // screen shows it whole, sky and clouds included, without scaling it up.
    bg_2_img = sprite([] {
        sprite_def d = background("bg_2", true);
        d.width = 2340;
        d.xorig = 1170;
        return d;
    }());
    bg_spel_img = sprite([] {
        sprite_def d = background("bg_spel", false);
        d.frames = 3;  // as drawn, mirrored left-right, upside down: for the margins
        // A copy: assign() may free the old frames before it reads a value that lies in them
        // (the browser build's library does), which left every frame without a file.
        const std::string file = d.files[0];
        d.files.assign(3, file);
        d.mirror = {0, 1, 2};
        return d;
    }());
    spr_button_128_gr = centred("spr_button_128_gr", 1, 200, 128);
    spr_button_128_b = centred("spr_button_128_b", 1, 136, 136);
    spr_button_rond = centred("spr_button_rond", 2, 150, 150);
    spr_button_menu = centred("spr_button_menu", 2, 240, 240);
    // The level choice's way back: a menu button in the colour of every other back button.
    spr_button_terug = centred("spr_button_terug", 2, 240, 240);
    spr_icon_menu = sprite([] {
        sprite_def d = centred_image("spr_icon_menu", 12, 120, 120);
        // The level badges carry their group numbers as text.
        d.texts.resize(12);
        for (const level_info& l : levels())
            d.texts[static_cast<std::size_t>(l.badge)] = {{l.badge_text, bold, 60, 54, ink, 44}};
        return d;
    }());
    spr_popup_panel = centred("spr_popup_panel", 1, 1200, 880);
    // The settings' and credits' panel: from 400 above its centre to 436 below, so that at
    // its height of the screen (y 440) it keeps 40 px of air above and below at every shape.
    spr_popup_hoog = sprite([] {
        sprite_def d = centred_image("spr_popup_hoog", 1, 1200, 852);
        d.yorig = 400;
        return d;
    }());
    // The end popup's panel: from 460 above its centre (covering the question) to 300 below
    // (its buttons).
    spr_popup_end = sprite([] {
        sprite_def d = centred_image("spr_popup_end", 1, 1200, 760);
        d.yorig = 460;
        return d;
    }());
    spr_luidspreker = sprite(picture_on_tile("spr_luidspreker", {"twemoji/1f50a.svg"}, 76, 120, 120));
    // Its plate: light, so the grey speaker stands out; warm yellow while it speaks.
    spr_button_spreek = centred("spr_button_spreek", 2, 120, 120);
    spr_popup_taal = centred("spr_popup_taal", 1, 760, 720);
    spr_ster_goed = centred("spr_ster_goed", 1, 200, 200);
    spr_vonk = centred("spr_vonk", 1, 40, 40);
    spr_ster_uitslag = centred("spr_ster_uitslag", 1, 200, 200);
    // Stretched from the top of the view; its origin is its top edge's middle. As high as
    // the tallest band at 4:3, so it is never made larger than the view is wide.
    spr_vraagband = sprite([] {
        sprite_def d = centred_image("spr_vraagband", 1, 1920, 540);
        d.yorig = 0;
        return d;
    }());
    spr_telplaat = centred("spr_telplaat", 1, 150, 56);
    spr_kleed = centred("spr_kleed", 1, 1720, 420);
    spr_tile = centred("spr_tile", 2, 420, 400);
}

// The music is made as it plays, a little ahead, rather than held whole: 2.8 MB a tune.
class music_stream final : public plat::sound_stream {
public:
    explicit music_stream(std::unique_ptr<synth::loop_stream> s) : s_(std::move(s)) {}
    void read(std::int16_t* out, int frames) override { s_->read(out, frames); }

private:
    std::unique_ptr<synth::loop_stream> s_;
};

template <std::unique_ptr<synth::loop_stream> (*open)()>
std::unique_ptr<plat::sound_stream> music() {
    return std::make_unique<music_stream>(open());
}

void sounds() {
    snd_good = plat::define_sound({"snd_good", synth::snd_good, 0.35});
    snd_wrong = plat::define_sound({"snd_wrong", synth::snd_wrong, 0.3});
    snd_hoera = plat::define_sound({"snd_hoera", synth::snd_hoera, 0.8});
    bg_music_1 = plat::define_sound({"bg_music_1", synth::bg_music_1, 16, music<synth::bg_music_1_stream>});
    bg_music_2 = plat::define_sound({"bg_music_2", synth::bg_music_2, 16, music<synth::bg_music_2_stream>});
}

void game_sprites() {
    // The money's numerals are baked from the money table's values.
    for (int soort = 1; soort <= 15; ++soort) set_money_image(soort, sprite(money_sprite(soort)), sprite(money_sprite(soort)));

    // Each game's own images, as its row names them; a maker two games share is called once.
    std::vector<image_maker> made;
    for (const game_entry& e : registered_games()) {
        const image_maker m = e.sprites;
        if (m && std::find(made.begin(), made.end(), m) == made.end()) {
            m();
            made.push_back(m);
        }
    }
}

// The menus' and popups' own images, each defined by its owner, in the order their ids keep.
void menu_sprites() {
    for (image_maker m : {game_choice_sprites, splash_sprites, language_popup_sprites, dialog_sprites, toggle_sprites,
                          numeric_entry_sprites, gate_sprites, settings_popup_sprites, children_sprites})
        m();
}

}  // namespace

void register_assets() {
    static bool done = false;
    if (done) return;
    done = true;
    fonts();
    common_sprites();
    sounds();
    game_sprites();
    menu_sprites();
}

}  // namespace game
