// SPDX-License-Identifier: GPL-3.0-or-later
// Game 5: a shop's price list, and the question what two of its articles cost together. The
// question names the articles only; the child reads their prices from the list.
#pragma once

#include "core/assets.h"
#include "exercises/answer_button.h"
#include "games/shop.h"

namespace game {

// Game 5's screen, from the centre.
namespace game5_layout {
// The question's band ends below its last line.
constexpr double band_bottom = -310;
constexpr double question_dy = -400;
// The question keeps clear of the back button and of the speaker beside the count.
constexpr double question_width = 1160;
constexpr offset price_list{-324, 80};
// Beside the price list, to its right.
constexpr answer_row answers{96, 212, 176};
}  // namespace game5_layout

class game5_control;

// One exercise of game 5: the shop (1 or 2) and its two picks, articles 1 to 8 of its list.
// The first pick is named last in the question.
struct game5_exercise {
    using controller = game5_control;
    int shop = 1;
    int first = 1, second = 1;
};

// The picks' names and prices (itemnaam, prijs; itemnaam1, prijs1) are filled by the shop's
// lookup routines.
class game5_control : public multiple_choice_control, public shop_picks {
public:
    void created() override;
    double band_bottom() const override { return game5_layout::band_bottom; }
    void timer(int n) override;
    void draw(plat::draw_list& d) override;
    // A tap on a card of the price list reads its name and price.
    void released_anywhere() override;
    // "kroket: €2,50.", as a card reads: the name a question gives it first, and its price.
    std::string price_line(int artikel) const;

    // The four amounts for the answer a, in the order they are shuffled from.
    static std::vector<cents> options(cents a);
    // The question as drawn, "" in a language the game does not speak.
    std::string question() const override;
    // In the order the question names the picks.
    std::string exercise() const override { return money_text(prijs1) + " + " + money_text(prijs); }
    std::string products() const override { return itemnaam1 + ", " + itemnaam; }
    // Puts an exercise on the screen: the game's own draw and a test's chosen one alike. The
    // first pick is looked up at once; the second, as the game's own, at the product timer,
    // which first draws it again while it equals the first; posed after that timer, at once.
    void pose(const game5_exercise& e);

    int winkel = 1;  // the shop, 1 or 2
    int item1 = 1;   // article of the first pick, 1 to 7
    int item = 1;    // article of the second pick, 1 to 7
    // The second pick has been looked up; the buttons wait for it, since their amounts are
    // made of both prices.
    bool item_gezocht = false;

    static constexpr int product_timer = 3, name_check = 4;
};

using antwoord_game5 = answer_button_for<game5_control, fnt_button2>;

}  // namespace game
