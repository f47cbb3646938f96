// SPDX-License-Identifier: GPL-3.0-or-later
// Game 2: count the money shown. The amount is laid out one piece a frame, largest kinds
// first; four answer buttons follow at frame 20.
#pragma once

#include <vector>

#include "core/assets.h"
#include "exercises/answer_button.h"

namespace game {

// Game 2's screen, from the centre.
namespace game2_layout {
constexpr double question_dy = -400;
// The money shown, nine pieces to a row.
constexpr int per_row = 9;
constexpr double money_dx = -740, money_step = 185;
constexpr double money_dy = -180, row_step = 100;
constexpr answer_row answers{-370, 260, 340};
}  // namespace game2_layout

// What game 2's screen draws of its own: the money shown.
void game2_images(std::vector<plat::image_use>& u);

class game2_control;

// One exercise of game 2: the amount shown, to be counted.
struct game2_exercise {
    using controller = game2_control;
    cents amount = 0;
};

class game2_control : public multiple_choice_control {
public:
    std::string exercise() const override { return money_text(getal); }
    void created() override;
    void timer(int n) override;
    void draw(plat::draw_list& d) override;
    std::string question() const override;
    // Puts an exercise on the screen: the game's own draw and a test's chosen one alike. The
    // money is laid out from the next frame on, so pose it before the first piece shows.
    void pose(const game2_exercise& e) { getal = e.amount; }

    // Place of the piece in column c of row r.
    static double place_x(int c) { return cx(game2_layout::money_dx + game2_layout::money_step * c); }
    static double place_y(int r) { return cy(game2_layout::money_dy + game2_layout::row_step * r); }
    // The four amounts of the buttons for the amount a, in button order.
    static std::vector<cents> options(cents a, plat::rng& r);

    cents neergelegd = 0;
    int positie = 0, ypos = 0;

    static constexpr int lay_timer = 2;  // laying out, one piece a frame
};

using antwoord_game2 = answer_button_for<game2_control, fnt_button2>;

}  // namespace game
