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

// The numeral is baked from the coin's value, so picture and sum can never disagree.
std::string numeral(cents v) { return std::to_string(v >= 100 ? v / 100 : v); }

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
    std::string n = numeral(c.value);
    double fs = dia * (n.size() > 1 ? 0.5 : 0.6);
    d.texts = {{{n, numeral_font, centre, centre - 0.1 * dia, c.ink, fs},
                {c.value >= 100 ? "EURO" : "CENT", numeral_font, centre, centre + 0.25 * dia, c.ink, 0.17 * dia}}};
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
    std::string s = numeral(n.value);
    double digits = static_cast<double>(s.size());
    // Corner numeral and "EURO" stay left of the window (which starts at a quarter of the width).
    const double left = 0.1275 * w;
    double corner = std::min(0.43 * h, 0.22 * w / (0.56 * digits));
    // The big numeral keeps clear of the window on the left and the stars above it.
    double middle = std::min(0.56 * h, 0.36 * w / (0.56 * digits));
    d.texts = {{{s, numeral_font, left, 0.24 * h, n.ink, corner},
                {s, numeral_font, 0.70 * w, 0.54 * h, n.ink, middle},
                {"EURO", numeral_font, left, 0.80 * h, n.ink, std::min(0.19 * h, 0.1 * w)}}};
    return d;
}

// Made from this file's own tables only; the images are set by the manifest at start.
std::array<money_kind, 15> make_kinds() {
    std::array<money_kind, 15> a{};
    for (const auto& c : coins)
        a[static_cast<std::size_t>(c.soort - 1)] = {c.soort, c.value, plat::no_sprite, 1, 0.9, false};
    for (const auto& n : notes)
        a[static_cast<std::size_t>(n.soort - 1)] = {n.soort, n.value, plat::no_sprite, 0.9, 0.8, true};
    return a;
}

std::array<money_kind, 15>& the_kinds() {
    static std::array<money_kind, 15> a = make_kinds();
    return a;
}

std::size_t index(int soort) { return static_cast<std::size_t>(soort < 1 || soort > 15 ? 0 : soort - 1); }

}  // namespace

const std::array<money_kind, 15>& money_kinds() { return the_kinds(); }

const money_kind& kind(int soort) { return the_kinds()[index(soort)]; }

plat::sprite_def money_sprite(int soort) {
    for (const auto& c : coins)
        if (c.soort == soort) return coin_sprite(c);
    for (const auto& n : notes)
        if (n.soort == soort) return note_sprite(n);
    return coin_sprite(coins[0]);
}

void set_money_image(int soort, plat::sprite_id img) { the_kinds()[index(soort)].img = img; }

}  // namespace game
