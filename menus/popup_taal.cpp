// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/popup_taal.h"

#include <algorithm>

#include "core/assets.h"
#include "core/layers.h"
#include "core/widgets.h"
#include "menus/menus.h"

namespace game {

using plat::rt;

namespace {
constexpr double tile_w = taal_flag_look.tile_w, tile_h = taal_flag_look.tile_h;
}  // namespace

// The code indexes both the offsets and spr_flags, so it must lie in 0 to language_count - 1. The
// image is copied here, so language_popup_sprites() has to run before a flag is made.
taal_flag::taal_flag(int code)
    : button(look::never), taal(code), ox(taal_flag_offsets[code].dx), oy(taal_flag_offsets[code].dy),
      image(spr_flags[code]) {}

// ------------------------------------------------------------------ popup

void popup_taal::created() {
    sprite = spr_popup_taal;
    xscale = taal_popup_xscale;
    yscale = taal_popup_yscale;
    // Made at their places, so they can be chosen in the very first frame.
    for_each_language([&]<int l>() {
        const flag_offset& o = taal_flag_offsets[l];
        rt().create<language_flag<l>>(x + o.dx, y + o.dy, layer::language_flags);
    });
}

void popup_taal::update() {
    if (y > H / 2) y -= taal_popup_rise;
    // A step overshoots when the distance left is no multiple of the rise: from 6 below the centre
    // it lands 4 above, and this puts it back exactly on H / 2.
    if (y <= H / 2) y = H / 2;
}

void popup_taal::draw(plat::draw_list& d) {
    draw_dark_layer(d);
    d.sprite(spr_popup_taal, 0, x, y, xscale, yscale);
    // The same in every language: no language has been chosen yet.
    d.text(fnt_titel_goed, x, y - 300, text_of(text_id::language_title), plat::halign::center, plat::valign::middle, ink_title);
    d.text(fnt_button, x, y - 200, text_of(text_id::language_choose), plat::halign::center, plat::valign::middle, ink);
}

void popup_taal::destroyed() {
    // The flags are objects of their own and would stay behind on the menu; each language is a
    // separate kind, so they are looked up kind by kind.
    for_each_language([]<int l>() { rt().each<language_flag<l>>([](language_flag<l>& f) { f.destroy(); }); });
    plat::trace("Taal:" + std::to_string(static_cast<int>(g().taal)));
}

// ------------------------------------------------------------------ flags

void taal_flag::created() { sprite = image; }

void taal_flag::update() { follow<popup_taal>(*this, ox, oy); }

void taal_flag::click() {
    // A release reaches every flag under the pointer; the first one chooses.
    auto* p = rt().first<popup_taal>();
    if (!p) return;
    // Set before destroy(), since destroyed() writes the chosen language to the trace.
    g().taal = languages[taal].taal;
    p->destroy();
}

void taal_flag::draw(plat::draw_list& d) {
    // The size is passed as a scale: a tile_w of 196 becomes 196 / 420, about 0.47.
    d.sprite(spr_tile, 0, x, y, tile_w / 420, tile_h / 400);
    d.sprite(image, 0, x, y);
}

plat::sprite_id spr_flags[language_count];

void language_popup_sprites() {
    const flag_look f = taal_flag_look;
    for (int l = 0; l < language_count; ++l)
        spr_flags[l] = plat::define_sprite(
            picture_on_tile(languages[l].flag_sprite, {languages[l].flag_file}, f.size, f.tile_w, f.tile_h));
}

void language_popup_images(std::vector<plat::image_use>& u) {
    // The panel has a scale for each direction but is listed with a single one, so the larger of
    // the two counts.
    if (language_of(g().taal) < 0) u.push_back({spr_popup_taal, 0, std::max(taal_popup_xscale, taal_popup_yscale)});
    add_images(u, {spr_tile});
    for (plat::sprite_id f : spr_flags) u.push_back({f});
}

}  // namespace game
