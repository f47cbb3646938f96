// SPDX-License-Identifier: GPL-3.0-or-later
// Game 4: two products together. Two different products from the catalogue each get a
// whole-euro price; four answer buttons offer their total, one of them right.
#pragma once

#include <string>

#include "core/assets.h"
#include "exercises/answer_button.h"

namespace game {

// Game 4's screen, from the centre.
namespace game4_layout {
// The question's band ends below its last line.
constexpr double band_bottom = -222;
constexpr double question_dy = -330;
// The product named first stands on the right.
constexpr offset first_product{256, 0}, second_product{-256, 0};
constexpr answer_row answers{-336, 224, 260};
}  // namespace game4_layout

class game4_control;

// One exercise of game 4: two products of the catalogue (their keys), each with its price in
// whole euros, in the order the question names them.
struct game4_exercise {
    using controller = game4_control;
    cents first_price = 0, second_price = 0;
    std::string first, second;
};

class game4_control : public multiple_choice_control {
public:
    void created() override;
    double band_bottom() const override { return game4_layout::band_bottom; }
    void timer(int n) override;
    void draw(plat::draw_list& d) override;

    // The largest maximum of either price at the level (30, 150 or 250 euros); the settings'
    // maxima of games 1 and 2 do not reach this game.
    static cents level_maximum();
    // The three lines of the question in the current language; "" when none is chosen.
    std::string question() const override;
    std::string exercise() const override { return money_text(prijs1) + " + " + money_text(prijs2); }
    std::string products() const override { return varproduct + ", " + varproduct1; }
    // Puts an exercise on the screen, named in every language: the game's own draw and a
    // test's chosen one alike. The products posed stay; the game draws none after them.
    void pose(const game4_exercise& e);

    cents splitstot = 0, splitstot1 = 0;  // the two prices' maxima, whole tenths with cents
    cents prijs1 = 0, prijs2 = 0;         // whole euros
    std::string varproduct;               // first product's key (its Dutch name)
    std::string varproduct1;              // second product's key, drawn a frame later
    bool named = false;                   // the first's names in the other languages shown, then too

    static constexpr int second_product_timer = 3;  // drawn again until it differs from the first
};

using antwoord_game4 = answer_button_for<game4_control, fnt_button>;

}  // namespace game
