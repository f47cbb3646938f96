// SPDX-License-Identifier: GPL-3.0-or-later
// Game 3: change. A product from the catalogue costs a whole number of euros, the child pays
// with as much or more, and four answer buttons offer the change, one of them right.
#pragma once

#include <string>
#include <vector>

#include "core/assets.h"
#include "exercises/answer_button.h"

namespace game {

// Game 3's screen, from the centre.
namespace game3_layout {
// The question's band ends below its last line.
constexpr double band_bottom = -205;
constexpr double question_dy = -330;
constexpr offset product{0, 0};
constexpr answer_row answers{-336, 224, 320};
}  // namespace game3_layout

class game3_control;

// One exercise of game 3: a product of the catalogue (its key), its price and the payment,
// both whole euros.
struct game3_exercise {
    using controller = game3_control;
    cents price = 0, pay = 0;
    std::string product;
};

class game3_control : public multiple_choice_control {
public:
    void created() override;
    double band_bottom() const override { return game3_layout::band_bottom; }
    void timer(int n) override;
    void draw(plat::draw_list& d) override;

    // The largest payment of the level (20, 100 or 200 euros); the settings' maxima of games
    // 1 and 2 do not reach this game.
    static cents level_maximum();
    // The four amounts of the buttons for the change a, in button order.
    static std::vector<cents> options(cents a, plat::rng& r);
    // The three lines of the question in the current language; "" when none is chosen.
    std::string question() const override;
    // The payment less the price.
    std::string exercise() const override { return money_text(betalenmet) + " \u2212 " + money_text(productprijs); }
    std::string products() const override { return varproduct; }
    static plat::font_id question_font();
    // Puts an exercise on the screen, named in every language: the game's own draw and a
    // test's chosen one alike. The product posed stays; the game draws none after it.
    void pose(const game3_exercise& e);

    cents splitstot = 0;     // the exercise's maximum, whole tenths with cents
    cents productprijs = 0;  // whole euros
    cents betalenmet = 0;    // whole euros
    std::string varproduct;  // the product's key, also its Dutch name
    bool named = false;      // its names in the other languages shown, from 5 frames in

    static constexpr int product_timer = 2;  // the product drawn again, then kept
};

using antwoord_game3 = answer_button_for<game3_control, fnt_button>;

}  // namespace game
