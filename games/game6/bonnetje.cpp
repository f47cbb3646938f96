// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game6/bonnetje.h"

#include "core/money.h"
#include "core/speech.h"
#include "core/words.h"
#include "exercises/exercises.h"
#include "games/game6/game6_control.h"

namespace game {

using plat::rt;

plat::sprite_id spr_bonnetje;

void game6_sprites() { spr_bonnetje = plat::define_sprite(receipt_sprite()); }

void game6_images(std::vector<plat::image_use>& u) {
    if (int l = language_of(g().taal); l >= 0) {
        u.push_back({spr_bonnetje, l});
        u.push_back({spr_bonnetje, l + language_count});  // with the total
    }
}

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
    // One frame per language with "?" in the total box, then one per language with the box
    // left free for the total once it is known.
    d.frames = 2 * language_count;
    d.files.assign(static_cast<std::size_t>(d.frames), "img/spr_bonnetje.svg");
    for (int open = 0; open < 2; ++open)
        for (int l = 0; l < language_count; ++l) {
            std::vector<plat::baked_text> t = {
                {word(text_id::receipt_shop, l), bold_font, 252, 76, white, 36},
                {word(text_id::receipt_kind, l), regular_font, 252, 148, grey, 28},
                {word(text_id::receipt_total, l), bold_font, 30, 492, dark, 36, plat::halign::left},
                {word(text_id::receipt_thanks, l), regular_font, 252, 570, grey, 28}};
            if (open == 0) t.push_back({"?", bold_font, 408, 492, dark, 40});
            d.texts.push_back(std::move(t));
        }
    return d;
}

void bonnetje::created() { sprite = spr_bonnetje; }

void bonnetje::released_over() {
    const int l = current_language();
    const game6_control* c = plat::rt().first<game6_control>();
    if (l < 0 || !c || plat::rt().exists<popup_end>()) return;
    std::vector<spoken_part> v;
    for (auto [naam, prijs] : {std::pair{&c->naam1, c->prijs1}, {&c->naam2, c->prijs2}, {&c->naam3, c->prijs3}})
        v.push_back({text_in(l, text_id::receipt_line, {*naam, money_text(prijs)})});
    say(v);
}

void bonnetje::draw(plat::draw_list& d) {
    const int l = current_language();
    if (l < 0) return;
    const game6_control* c = rt().first<game6_control>();
    d.sprite(spr_bonnetje, l + (c && c->solved() ? language_count : 0), x, y);
}

}  // namespace game
