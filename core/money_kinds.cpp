// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/money_kinds.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

const char* const numeral_font = "Andika-Bold.ttf";

struct coin_look { int soort; cents value; const char* file; double diameter; plat::colour ink; };
struct note_look { int soort; cents value; const char* file; double w, h; plat::colour ink; };

// Diameters at 4.2 layout px per mm of the real coin, notes at 1.35 px per mm; both then shrunk
// so that the largest of each (2 euro, 500 euro) keeps a margin inside its button's rim.
constexpr plat::colour copper_ink{92, 42, 16, 255}, gold_ink{104, 72, 8, 255}, silver_ink{58, 60, 70, 255};
constexpr coin_look coins[] = {
    {1, 1, "spr_1cent", 68, copper_ink},    {2, 2, "spr_2cent", 79, copper_ink},
    {3, 5, "spr_5cent", 89, copper_ink},    {4, 10, "spr_10cent", 83, gold_ink},
    {5, 20, "spr_20cent", 93, gold_ink},    {6, 50, "spr_50cent", 102, gold_ink},
    {7, 100, "spr_1euro", 98, silver_ink},  {8, 200, "spr_2euro", 108, gold_ink},
};
constexpr note_look notes[] = {
    {9, 500, "spr_5euro", 162, 84, {52, 56, 62, 255}},
    {10, 1000, "spr_10euro", 171, 90, {120, 22, 18, 255}},
    {11, 2000, "spr_20euro", 180, 97, {18, 48, 110, 255}},
    {12, 5000, "spr_50euro", 189, 104, {122, 58, 6, 255}},
    {13, 10000, "spr_100euro", 198, 104, {18, 74, 36, 255}},
    {14, 20000, "spr_200euro", 207, 104, {104, 76, 16, 255}},
    {15, 50000, "spr_500euro", 216, 111, {70, 30, 92, 255}},
};

constexpr double coin_fit = 0.89, note_fit = 0.85;
constexpr double coin_table_scale = 0.9, note_table_scale = 0.8;

// The numeral is baked from the coin's value, so picture and sum can never disagree.
std::string numeral(cents v) { return std::to_string(v >= 100 ? v / 100 : v); }

// The word on a coin, as a share of its diameter; a note's "EURO" is set as large as its room
// allows.
constexpr double coin_word = 0.21;
double note_word(const note_look& n) {
    const note_marks m = note_marks_of(n.w * note_fit, n.h * note_fit);
    return std::min(0.2 * n.h * note_fit, (m.euro_right - m.euro_left) / 2.75);
}
// The corner numeral fills the strip left of the window.
double note_corner(const note_look& n) {
    const double w = n.w * note_fit, h = n.h * note_fit;
    const note_marks m = note_marks_of(w, h);
    return std::min(0.3 * h, (m.window_left - m.edge) / (0.62 * static_cast<double>(numeral(n.value).size())));
}

// The smallest display on which every coin's (every note's) word is drawn at least
// legible_px high where the piece is smallest, on the table; below it every coin (note)
// is drawn more simply, without the word, the same for all.
double coins_word_scale() {
    double s = 0;
    for (const coin_look& c : coins)
        s = std::max(s, legible_px / (cap_height * coin_word * c.diameter * coin_fit * coin_table_scale));
    return s;
}
double notes_word_scale() {
    double s = 0;
    for (const note_look& n : notes)
        s = std::max(s, legible_px / (cap_height * std::min(note_word(n), note_corner(n)) * note_table_scale));
    return s;
}

plat::sprite_def coin_sprite(const coin_look& c) {
    plat::sprite_def d;
    d.name = c.file;
    d.files = {std::string("img/") + c.file + ".svg"};
    // The picture (with its shadow) scales as a whole.
    const double dia = c.diameter * coin_fit;
    double size = (c.diameter + 8) * coin_fit, centre = size / 2 - 2 * coin_fit;
    d.width = d.height = size;
    d.xorig = d.yorig = centre;
    d.bleft = d.btop = centre - dia / 2;
    d.bwidth = d.bheight = dia;
    const std::string n = numeral(c.value);
    const bool two = n.size() > 1;
    const double words_from = coins_word_scale();
    // With the word: the numeral above it, clear of it. Without: the numeral alone, larger,
    // in the middle.
    plat::baked_text big{n, numeral_font, centre, centre - 0.12 * dia, c.ink, dia * (two ? 0.46 : 0.55)};
    big.max_width = 0.7 * dia;
    big.min_display_scale = words_from;
    plat::baked_text word{c.value >= 100 ? "EURO" : "CENT", numeral_font, centre, centre + 0.25 * dia, c.ink, coin_word * dia};
    word.max_width = 0.62 * dia;
    word.min_display_scale = words_from;
    plat::baked_text alone{n, numeral_font, centre, centre + 0.04 * dia, c.ink, dia * (two ? 0.52 : 0.62)};
    alone.max_width = 0.74 * dia;
    alone.below_display_scale = words_from;
    d.texts = {{big, word, alone}};
    return d;
}

plat::sprite_def note_sprite(const note_look& n) {
    plat::sprite_def d;
    d.name = n.file;
    d.files = {std::string("img/") + n.file + ".svg"};
    // The picture (with its shadow) scales as a whole.
    const double w = n.w * note_fit, h = n.h * note_fit;
    d.width = (n.w + 6) * note_fit;
    d.height = (n.h + 6) * note_fit;
    d.xorig = w / 2;
    d.yorig = h / 2;
    d.bwidth = w;
    d.bheight = h;
    const std::string s = numeral(n.value);
    const double digits = static_cast<double>(s.size());
    const note_marks m = note_marks_of(w, h);
    // The corner numeral fills the strip left of the window; "EURO" stands between the window
    // and the circle of stars; the big numeral below them, right of the window. Each keeps
    // the margin from the edges, the window and the stars. Drawn simply, the big numeral
    // stands alone.
    plat::baked_text corner{s, numeral_font, (m.edge + m.window_left) / 2, 0.24 * h, n.ink, note_corner(n)};
    corner.max_width = m.window_left - m.edge;
    corner.min_display_scale = notes_word_scale();
    plat::baked_text middle{s, numeral_font, (m.window_right + w - m.edge) / 2, 0.64 * h, n.ink,
                            std::min(0.42 * h, (w - m.edge - m.window_right) / (0.62 * digits))};
    middle.max_width = w - m.edge - m.window_right;
    plat::baked_text euro{"EURO", numeral_font, (m.euro_left + m.euro_right) / 2, m.stars_y, n.ink, note_word(n)};
    euro.max_width = m.euro_right - m.euro_left;
    euro.min_display_scale = notes_word_scale();
    d.texts = {{corner, middle, euro}};
    return d;
}

// Made from this file's own tables only; the images are set by the manifest at start.
std::array<money_kind, 15> make_kinds() {
    std::array<money_kind, 15> a{};
    for (const auto& c : coins)
        a[static_cast<std::size_t>(c.soort - 1)] = {c.soort, c.value, plat::no_sprite, plat::no_sprite, 1, coin_table_scale, false};
    for (const auto& n : notes)
        a[static_cast<std::size_t>(n.soort - 1)] = {n.soort, n.value, plat::no_sprite, plat::no_sprite, 0.9, note_table_scale, true};
    return a;
}

std::array<money_kind, 15>& the_kinds() {
    static std::array<money_kind, 15> a = make_kinds();
    return a;
}

std::size_t index(int soort) { return static_cast<std::size_t>(soort < 1 || soort > 15 ? 0 : soort - 1); }

}  // namespace

note_marks note_marks_of(double w, double h) {
    note_marks m;
    m.edge = 0.03 * w;
    // The window (the arch) and the circle of stars as every note's picture draws them, with
    // a smaller margin than the edges.
    const double gap = 0.02 * w;
    m.window_left = 0.255 * w - gap;
    m.window_right = 0.475 * w + gap;
    m.stars_x = 0.885 * w;
    m.stars_y = 0.235 * h;
    m.stars_r = 0.178 * h;
    m.euro_left = m.window_right;
    m.euro_right = m.stars_x - m.stars_r - gap;
    return m;
}

const std::array<money_kind, 15>& money_kinds() { return the_kinds(); }

const money_kind& kind(int soort) { return the_kinds()[index(soort)]; }

plat::sprite_def money_sprite(int soort) {
    for (const auto& c : coins)
        if (c.soort == soort) return coin_sprite(c);
    for (const auto& n : notes)
        if (n.soort == soort) return note_sprite(n);
    return coin_sprite(coins[0]);
}

void set_money_image(int soort, plat::sprite_id img, plat::sprite_id table_img) {
    the_kinds()[index(soort)].img = img;
    the_kinds()[index(soort)].table_img = table_img;
}

}  // namespace game
