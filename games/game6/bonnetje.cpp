// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game6/bonnetje.h"

#include "core/words.h"

namespace game {

namespace {
const char* const regular_font = "Andika-Regular.ttf";
const char* const bold_font = "Andika-Bold.ttf";
constexpr plat::colour white{255, 255, 255, 255}, grey{96, 102, 116, 255}, dark{40, 44, 58, 255};
}  // namespace

// 520 x 640, drawn around its centre; the articles go on the middle between the dashed rules,
// the names from 230 left of the centre and the prices from 96 right of it, over the total box.
// The paper keeps the same margin (26 px) outside both columns, and the header, the rules,
// the "Total" label and the total box line up with the columns.
plat::sprite_def receipt_sprite() {
    plat::sprite_def d;
    d.name = "spr_bonnetje";
    d.width = 520;
    d.height = 640;
    d.xorig = 260;
    d.yorig = 320;
    // One frame per language.
    d.frames = language_count;
    d.files.assign(language_count, "img/spr_bonnetje.svg");
    for (int l = 0; l < language_count; ++l)
        d.texts.push_back({{word(text_id::receipt_shop, l), bold_font, 252, 76, white, 36},
                           {word(text_id::receipt_kind, l), regular_font, 252, 148, grey, 28},
                           {word(text_id::receipt_total, l), bold_font, 30, 492, dark, 36, plat::halign::left},
                           {"?", bold_font, 407, 492, dark, 40},
                           {word(text_id::receipt_thanks, l), regular_font, 252, 570, grey, 28}});
    return d;
}

void bonnetje::created() { sprite = spr_bonnetje; }

void bonnetje::draw(plat::draw_list& d) {
    const int l = current_language();
    if (l >= 0) d.sprite(spr_bonnetje, l, x, y);
}

}  // namespace game
