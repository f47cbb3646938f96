// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/popup_credits.h"

#include "core/assets.h"
#include "core/widgets.h"
#include "menus/menus.h"

namespace game {

using plat::rt;

namespace {
struct group {
    text_id heading;
    std::vector<text_id> lines;
};
// What the shipped game is made of: the music by the game's own synthesiser (so its source is
// named, not linked), the libraries it links, and the pictures and typeface with their licences.
const group groups[] = {
    {text_id::credits_developer, {text_id::credits_team}},
    {text_id::credits_music, {text_id::credits_music_source}},
    {text_id::credits_programming, {text_id::credits_libraries, text_id::credits_pictures, text_id::credits_typeface}},
    {text_id::credits_translation, {text_id::credits_team, text_id::credits_languages}},
};
constexpr double exit_x = 3000;
}  // namespace

namespace {
struct line { std::string text; bool heading; };
std::vector<line> body() {
    std::vector<line> v;
    for (const group& gr : groups) {
        if (!v.empty()) v.push_back({"", false});
        const char* heading = text_of(gr.heading);
        v.push_back({heading ? heading : "", true});
        for (text_id l : gr.lines) v.push_back({text_of(l), false});
    }
    return v;
}
}  // namespace

std::vector<std::string> credits_lines() {
    std::vector<std::string> v;
    for (const line& l : body()) v.push_back(l.text);
    return v;
}

void popup_credits::created() { sprite = spr_popup_hoog; }

void popup_credits::update() { slide_popup(*this, move != 0, exit_x); }

void popup_credits::released_over() {
    // Once leaving it goes on to the right; a click cannot stop it in the middle.
    if (move == 0) move = 1;
}

void popup_credits::draw(plat::draw_list& d) {
    using plat::halign;
    using plat::valign;
    draw_dark_layer(d);
    d.sprite(spr_popup_hoog, 0, x, y);
    d.text(fnt_titel_goed, x, y + credits_layout::title_dy, text_of(text_id::credits_title), halign::center, valign::middle, ink_title);
    // Line by line, so the headings can stand out in the title's colour; a little more air
    // between the lines than the font's own step, to fill the panel.
    const std::vector<line> lines = body();
    const double step = credits_layout::line_step;
    const double first = y + credits_layout::lines_dy - step * static_cast<double>(lines.size() - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.empty()) continue;
        d.text(fnt_button1, x, first + step * static_cast<double>(i), lines[i].text, halign::center,
               valign::middle, lines[i].heading ? ink_title : ink);
    }
}

void credits_images(std::vector<plat::image_use>& u) { add_images(u, {spr_popup_hoog}); }

}  // namespace game
