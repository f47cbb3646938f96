// SPDX-License-Identifier: GPL-3.0-or-later
// Images, fonts and sounds shared by every screen, set by the manifest (assets/manifest.h)
// at start. Money images live with the money table (core/money_kinds.h), so the numerals baked
// into them come from the same data as the sums.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"

namespace game {

extern plat::sprite_id bg_1_img, bg_2_img, bg_spel_img;
extern plat::sprite_id spr_button_128_gr, spr_button_128_b, spr_button_rond, spr_button_menu, spr_button_terug;
extern plat::sprite_id spr_icon_menu, spr_popup_panel, spr_popup_end, spr_popup_taal;
// The settings' and credits' panel, which stands a little below their centre.
extern plat::sprite_id spr_popup_hoog;
// The speaker symbol (Twemoji) that reads a question aloud; a finger's room around it.
extern plat::sprite_id spr_luidspreker, spr_button_spreek;
// The star with a check mark that pops up over a solved exercise.
extern plat::sprite_id spr_ster_goed;
// A spark of the star's burst.
extern plat::sprite_id spr_vonk;
// A large star of the results popup.
extern plat::sprite_id spr_ster_uitslag;
// The light band behind a game's question, and the plate under the progress count.
extern plat::sprite_id spr_vraagband, spr_telplaat;
// Game 1's cloth for the laid money.
extern plat::sprite_id spr_kleed;
// The light tile that game tiles and language flags stand on.
extern plat::sprite_id spr_tile;

// The game's name on the main menu's sign board.
extern plat::font_id fnt_naambord;
extern plat::font_id fnt_vraag_goed, fnt_vraag_goed1, fnt_titel_goed, fnt_button, fnt_button1,
    fnt_button2, fnt_button3, fnt_money;

extern plat::sound_id snd_good, snd_wrong, bg_music_1, bg_music_2;
// The results popup's happy tune.
extern plat::sound_id snd_hoera;

// Colours of the game's texts.
inline constexpr plat::colour ink{40, 44, 58, 255};
inline constexpr plat::colour ink_title{196, 84, 30, 255};
inline constexpr plat::colour black{0, 0, 0, 255};

// "name_0.svg", "name_1.svg" ... for a sprite of n frames under img/.
std::vector<std::string> frame_files(const std::string& name, int n);

// An image centred on its position: img/<name>.svg, or img/<name>_<frame>.svg for several
// frames.
plat::sprite_def centred_image(const std::string& name, int frames, double w, double h);

// A square picture of `size` that stands on a light tile and reacts over the whole tile.
struct flag_look { double size, tile_w, tile_h; };
plat::sprite_def picture_on_tile(const std::string& name, std::vector<std::string> files, double size,
                                 double tile_w, double tile_h);

}  // namespace game
