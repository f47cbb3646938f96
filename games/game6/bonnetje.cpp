#include "games/game6/bonnetje.h"

#include "core/globals.h"

namespace game {

namespace {
const char* const regular_font = "Andika-Regular.ttf";
const char* const bold_font = "Andika-Bold.ttf";
constexpr plat::colour white{255, 255, 255, 255}, grey{96, 102, 116, 255}, dark{40, 44, 58, 255};

struct receipt_words { const char* shop; const char* kind; const char* total; const char* thanks; };
constexpr receipt_words words[3] = {
    {"Sportwinkel", "Kassabon", "Totaal", "Bedankt!"},
    {"Sports shop", "Receipt", "Total", "Thank you!"},
    {"Magasin de sport", "Ticket de caisse", "Total", "Merci !"},
};

}  // namespace

// 520 x 640, drawn around its centre; the articles go on the middle between the dashed rules,
// the names from 230 left of the centre and the prices from 96 right of it, over the total box.
// The paper keeps the same margin (26 px) outside both columns, and the header, the rules,
// the "Total" label and the total box line up with the columns.
plat::sprite_def receipt_sprite() {
    plat::sprite_def d;
    d.name = "spr_bonnetje";
    d.files.assign(3, "img/spr_bonnetje.svg");
    d.frames = 3;
    d.width = 520;
    d.height = 640;
    d.xorig = 260;
    d.yorig = 320;
    for (const receipt_words& w : words)
        d.texts.push_back({{w.shop, bold_font, 252, 76, white, 36},
                           {w.kind, regular_font, 252, 148, grey, 28},
                           {w.total, bold_font, 30, 492, dark, 36, plat::halign::left},
                           {"?", bold_font, 407, 492, dark, 40},
                           {w.thanks, regular_font, 252, 570, grey, 28}});
    return d;
}

void bonnetje::created() { sprite = spr_bonnetje; }

void bonnetje::draw(plat::draw_list& d) {
    const double t = g().taal;
    if (t == 0 || t == 1 || t == 2) d.sprite(spr_bonnetje, static_cast<int>(t), x, y);
}

}  // namespace game
