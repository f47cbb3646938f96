#include "core/assets.h"

#include "core/synth.h"

namespace game {

using plat::define_font;
using plat::define_sound;
using plat::define_sprite;
using plat::sprite_def;

std::vector<std::string> frame_files(const std::string& name, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("img/" + name + "_" + std::to_string(i) + ".svg");
    return v;
}

plat::sprite_def centred_image(const std::string& name, int frames, double w, double h) {
    sprite_def d;
    d.name = name;
    d.frames = frames;
    d.files = frames > 1 ? frame_files(name, frames) : std::vector<std::string>{"img/" + name + ".svg"};
    d.width = w;
    d.height = h;
    d.xorig = w / 2;
    d.yorig = h / 2;
    return d;
}

plat::sprite_def picture_on_tile(const std::string& name, std::vector<std::string> files, double size,
                                 double tile_w, double tile_h) {
    sprite_def d;
    d.name = name;
    d.frames = static_cast<int>(files.size());
    d.files = std::move(files);
    d.width = d.height = size;
    d.xorig = d.yorig = size / 2;
    d.bleft = (size - tile_w) / 2;
    d.btop = (size - tile_h) / 2;
    d.bwidth = tile_w;
    d.bheight = tile_h;
    return d;
}

namespace {
const char* const bold_font = "Andika-Bold.ttf";
sprite_def background(const std::string& name, bool covers_view) {
    sprite_def d = centred_image(name, 1, 1920, 1080);
    d.covers_view = covers_view;
    d.opaque = true;
    return d;
}
sprite_def icons() {
    sprite_def d = centred_image("spr_icon_menu", 12, 120, 120);
    // The level badges carry their group numbers as text.
    d.texts.resize(12);
    const char* levels[3] = {"3-4", "5-6", "7-8"};
    for (int i = 0; i < 3; ++i) d.texts[static_cast<std::size_t>(5 + i)] = {{levels[i], bold_font, 60, 54, {40, 44, 58, 255}, 44}};
    return d;
}
}  // namespace

const plat::font_id fnt_vraag_goed = define_font({"fnt_vraag_goed", "Andika-Regular.ttf", 56, 66});
const plat::font_id fnt_vraag_goed1 = define_font({"fnt_vraag_goed1", "Andika-Regular.ttf", 48, 56});
const plat::font_id fnt_titel_goed = define_font({"fnt_titel_goed", "Andika-Bold.ttf", 80, 90});
const plat::font_id fnt_button = define_font({"fnt_button", "Andika-Regular.ttf", 30, 34});
const plat::font_id fnt_button1 = define_font({"fnt_button1", "Andika-Regular.ttf", 30, 34});
const plat::font_id fnt_button2 = define_font({"fnt_button2", "Andika-Bold.ttf", 40, 46});
const plat::font_id fnt_button3 = define_font({"fnt_button3", "Andika-Regular.ttf", 36, 42});
const plat::font_id fnt_money = define_font({"fnt_money", "Andika-Bold.ttf", 40, 46});

const plat::sprite_id bg_1_img = define_sprite(background("bg_1", true));
const plat::sprite_id bg_2_img = define_sprite(background("bg_2", true));
const plat::sprite_id bg_spel_img = define_sprite([] {
    sprite_def d = background("bg_spel", false);
    d.frames = 3;  // as drawn, mirrored left-right, upside down: for the margins
    d.files.assign(3, d.files[0]);
    d.mirror = {0, 1, 2};
    return d;
}());
const plat::sprite_id spr_button_128_gr = define_sprite(centred_image("spr_button_128_gr", 1, 200, 128));
const plat::sprite_id spr_button_128_b = define_sprite(centred_image("spr_button_128_b", 1, 136, 136));
const plat::sprite_id spr_button_rond = define_sprite(centred_image("spr_button_rond", 2, 150, 150));
const plat::sprite_id spr_button_menu = define_sprite(centred_image("spr_button_menu", 2, 240, 240));
const plat::sprite_id spr_icon_menu = define_sprite(icons());
const plat::sprite_id spr_popup_panel = define_sprite(centred_image("spr_popup_panel", 1, 1200, 880));
// The end popup's panel: from 460 above its centre (covering the question) to 300 below
// (its buttons).
const plat::sprite_id spr_popup_end = define_sprite([] {
    sprite_def d = centred_image("spr_popup_end", 1, 1200, 760);
    d.yorig = 460;
    return d;
}());
const plat::sprite_id spr_luidspreker =
    define_sprite(picture_on_tile("spr_luidspreker", {"twemoji/1f50a.svg"}, 76, 120, 120));
// Its plate: light, so the grey speaker stands out; warm yellow while it speaks.
const plat::sprite_id spr_button_spreek = define_sprite(centred_image("spr_button_spreek", 2, 120, 120));
const plat::sprite_id spr_popup_taal = define_sprite(centred_image("spr_popup_taal", 1, 760, 720));

const plat::sound_id snd_good = define_sound({"snd_good", synth::snd_good, 0.35});
const plat::sound_id snd_wrong = define_sound({"snd_wrong", synth::snd_wrong, 0.3});
const plat::sound_id bg_music_1 = define_sound({"bg_music_1", synth::bg_music_1, 16});
const plat::sound_id bg_music_2 = define_sound({"bg_music_2", synth::bg_music_2, 16});

}  // namespace game
