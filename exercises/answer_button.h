// SPDX-License-Identifier: GPL-3.0-or-later
// Multiple choice, shared by games 2 to 6: the controller holds the right answer, four answer
// buttons each stand for one amount. A game only names its button kind, its controller kind
// and the font of the amounts (answer_button_for).
#pragma once

#include <cstddef>
#include <vector>

#include "core/assets.h"
#include "core/layers.h"
#include "core/money.h"
#include "exercises/exercises.h"

namespace game {

// The controller side: the right answer and the buttons' image. The speaker reads the
// question and then the answers in the order of the buttons ("… Is het drie euro, vier euro,
// vijf euro of zes euro?"); by itself it waits for the buttons.
class multiple_choice_control : public game_controller {
public:
    cents right_answer() const override { return getal; }
    std::vector<spoken_part> spoken_parts() const override;
    bool ready_to_read() const override;

    cents getal = 0;
    plat::sprite_id imga = spr_button_128_gr;

    // The answer row comes after a wait of two times 10 frames (wait_timer, then
    // buttons_timer), or at once on buttons_timer.
    static constexpr int wait_timer = 0, buttons_timer = 1;
};

class answer_button;
// The answer buttons on the screen, from left to right.
std::vector<const answer_button*> answer_buttons();
// "Is het drie euro, vier euro of zes euro?" for the amounts, each marked with its place.
std::vector<spoken_part> answers_heard(const std::vector<const answer_button*>& buttons);

// Where a game's four answer buttons stand: the first one's offset from the centre, each
// next one `step` further right.
struct answer_row {
    double first_dx, step, dy;
    constexpr double dx(int i) const { return first_dx + step * i; }
};

// Answer buttons never look pressed.
class answer_button : public button {
public:
    answer_button();
    void click() override;
    void timer(int n) override;
    void draw(plat::draw_list& d) override;

    static constexpr int success_timer = 0;  // from the right answer to the fade

    cents antwoord = 0;
    int open = 1;  // 1 while it can still be answered; 0 once released as the right answer
    int idd = 0;   // its place in the row, 0 to 3

    // The amount text keeps a margin inside the 200 px button, also for "€18999,90"; a
    // wider text is drawn smaller. At 188 px eight characters touched the rim.
    static constexpr double text_width = 168;
    static constexpr int success_delay = 10;
    // The sign of success stands above the chosen button, its picture this far clear of the
    // button's top, so it never covers the answer.
    static constexpr double button_half_height = 64, star_gap = 4;
    // While the voice says its amount the button stands out a little, so the child hears
    // which one it is.
    static constexpr double lit_scale = 1.15;
    bool lit() const;

protected:
    virtual multiple_choice_control* control() const = 0;
    virtual plat::font_id font() const = 0;
};

// A game's answer button kind: its controller and the font of its amounts. The runtime finds
// objects by exact kind, so every game gets a kind of its own
// (`using antwoord_game2 = answer_button_for<game2_control, fnt_button2>;`).
template <class Control, const plat::font_id& Font>
class answer_button_for final : public answer_button {
protected:
    multiple_choice_control* control() const override { return plat::rt().first<Control>(); }
    plat::font_id font() const override { return Font; }
};

// A game's four answer buttons of kind K in its row, holding `amounts` from left to right.
template <class K> void make_answer_row(const answer_row& row, const std::vector<cents>& amounts) {
    for (std::size_t i = 0; i < 4; ++i) {
        K& b = plat::rt().create<K>(cx(row.dx(int(i))), cy(row.dy), layer::controls);
        b.antwoord = amounts[i];
        b.idd = int(i);
    }
}

}  // namespace game
