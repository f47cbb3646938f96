// What the six games share around one exercise: the game screens' builders, success and
// wrong-answer routines, the fade to the next exercise, progress text, key R, the back button
// and the end-of-series popup.
#pragma once

#include <array>
#include <functional>

#include "core/core.h"
#include "core/hooks.h"

namespace game {

// A right answer: trace "Gehaald", the success sound, one more exercise done.
void gehaald();
// A wrong answer: trace "Wrong", the wrong sound, one more mistake.
void wrong();
void clear_series();

// Darkens the view over 21 frames, then restarts the screen.
class fade : public plat::object {
public:
    void created() override;
    void timer(int n) override;
    void draw(plat::draw_list& d) override;
    int steps = 0;
};

// What every game controller does besides its game: the progress text and key R.
class game_controller : public plat::object {
public:
    void key(int code) override;
    static void draw_progress(plat::draw_list& d);
};

class button_terug1 : public plat::object {
public:
    void created() override;
    void pressed() override;
    void released_over() override;
    void draw(plat::draw_list& d) override;
    int on = 0;
};

class popup_end : public plat::object {
public:
    void created() override;
    void update() override;
    void draw(plat::draw_list& d) override;
};

class close_end : public plat::object {
public:
    void created() override;
    void update() override;
    void pressed() override;
    void released_over() override;
    void released_anywhere() override;
    void draw(plat::draw_list& d) override;
    int on = 0;
};

class replay_end : public close_end {
public:
    void update() override;
    void released_over() override;
    void draw(plat::draw_list& d) override;
};

// The games fill in their controllers: index 0 is game 1.
using controller_maker = std::function<void()>;
std::array<controller_maker, 6>& game_controllers();

void install_exercises(hook_table& h);

}  // namespace game
