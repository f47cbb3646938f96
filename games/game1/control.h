// Game 1: lay down an asked amount with coins and notes.
#pragma once

#include "core/money.h"
#include "exercises/exercises.h"
#include "games/level.h"

namespace game {

class control : public game_controller {
public:
    void created() override;
    void update() override;
    void timer(int n) override;
    void draw(plat::draw_list& d) override;
    std::string question() const override;
    // The pieces' first row reaches the right edge: the speaker stands higher, nearer the
    // question.
    double speaker_dx() const override { return 560; }
    double speaker_dy() const override { return -420; }

    // The sign of success beside the laid pieces, the moment they match; a little wider than
    // a slot.
    void show_star();
    static constexpr double star_size = 0.7;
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
