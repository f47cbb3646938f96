// Multiple choice, shared by games 2 to 6: the controller holds the right answer, four answer
// buttons each stand for one amount. A game only names its button kind, its controller kind
// and the font of the amounts (answer_button_for).
#pragma once

#include "core/assets.h"
#include "core/money.h"
#include "exercises/exercises.h"

namespace game {

// The controller side: the right answer and the buttons' image.
class multiple_choice_control : public game_controller {
public:
    cents getal = 0;
    plat::sprite_id imga = spr_button_128_gr;
};

// Where a game's four answer buttons stand: the first one's offset from the centre, each
// next one `step` further right.
struct answer_row {
    double first_dx, step, dy;
    constexpr double dx(int i) const { return first_dx + step * i; }
};

class answer_button : public plat::object {
public:
    answer_button();
    void released_over() override;
    void released_anywhere() override;
    void timer(int n) override;
    void draw(plat::draw_list& d) override;

    cents antwoord = 0;
    int open = 1;  // 1 while it can still be answered; 0 once released as the right answer
    int on = 0;    // cleared in every draw: answer buttons never look pressed

    // The amount text keeps a margin inside the 200 px button, also for "€18999,90"; a
    // wider text is drawn smaller. At 188 px eight characters touched the rim.
    static constexpr double text_width = 168;
    static constexpr int success_delay = 10;
    // The sign of success stands on the chosen button's upper rim, clear of its amount and
    // of the buttons beside it (212 px apart in game 5).
    static constexpr double star_dx = 0, star_dy = -90, star_size = 0.6;

protected:
    virtual multiple_choice_control* control() const = 0;
    virtual plat::font_id font() const = 0;
};

// Binds a button kind to its game's controller; the runtime finds objects by exact kind, so
// every game derives its own final kind from this.
template <class Control>
class answer_button_for : public answer_button {
protected:
    multiple_choice_control* control() const override { return plat::rt().first<Control>(); }
};

}  // namespace game
