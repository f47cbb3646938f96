// SPDX-License-Identifier: GPL-3.0-or-later
// Game 1: lay down an asked amount with coins and notes.
#pragma once

#include "core/money.h"
#include "exercises/exercises.h"
#include "games/level.h"

namespace game {

// Game 1's screen, from the centre.
namespace game1_layout {
constexpr double question_dy = -400;
// The question's band ends above the first row of pieces.
constexpr double band_bottom = -352;
// The cloth the pieces are laid on: the first four rows, clear of the buttons.
constexpr offset cloth{5, -155};
// The fifteen denomination buttons, a step apart: kinds 1 to 7 above, 8 to 15 below.
constexpr double button_step = 210;
constexpr double upper_dx = -845, upper_dy = 140;  // kind k stands k steps right of upper_dx
constexpr double lower_dx = -950, lower_dy = 364;  // kind k stands k - 7 steps right of lower_dx
constexpr offset button(int soort) {
    return soort <= 7 ? offset{upper_dx + button_step * soort, upper_dy}
                      : offset{lower_dx + button_step * (soort - 7), lower_dy};
}
// The slots the laid pieces fly to, nine to a row; the rows below the first stand a little
// further left.
constexpr int slots_per_row = 9;
constexpr double slot_dx = -730, slot_step = 185, later_rows_dx = -16;
constexpr double slot_dy = -306, row_step = 100;
}  // namespace game1_layout

// Game 1's cloth: marks where the laid money goes; it only draws.
class cloth : public plat::object {
public:
    void draw(plat::draw_list& d) override;
};

class control;

// One exercise of game 1: the amount to lay down.
struct game1_exercise {
    using controller = control;
    cents amount = 0;
};

// What game 1's screen draws of its own: the money's buttons, the laid pieces, the cloth.
void game1_images(std::vector<plat::image_use>& u);

class control : public game_controller {
public:
    void created() override;
    void update() override;
    // Its update acts only on what a handler changed (the amount laid down).
    bool settled() const override { return true; }
    void timer(int n) override;
    void draw(plat::draw_list& d) override;
    std::string question() const override;
    std::string exercise() const override;
    cents right_answer() const override { return bedrag; }
    // Puts an exercise on the screen: the game's own draw and a test's chosen one alike.
    void pose(const game1_exercise& e) { bedrag = e.amount; }

    // The denomination buttons come a frame after the screen; the fade 120 frames after the
    // pieces match.
    static constexpr int buttons_timer = 1, success_timer = 0;
    double band_bottom() const override { return game1_layout::band_bottom; }
    // Once money lies on the table the speaker goes on with how much: "Er ligt drie euro vijftig."
    std::vector<spoken_part> spoken_parts() const override;

    // The sign of success over the denomination buttons, the moment the pieces match: the
    // laid money, the answer, stays in sight, and the buttons have nothing more to do.
    void show_star();
    // The slot handed out last steps back by one (a piece left the table).
    void slot_back();
    // Position of grid slot (row r, column c).
    static double slot_x(int r, int c);
    static double slot_y(int r);

    cents bedrag = 0;
    cents neergelegd = 0;
    int positie = 0, ypos = 0;
    int klaar = 1;     // 1 until the success has been started
    int candel = 1;    // 0 while a piece moves into a gap
    double xxkeep = 0, yykeep = 0;
    int iddkeep = 0;
};

}  // namespace game
