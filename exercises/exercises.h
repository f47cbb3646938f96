// SPDX-License-Identifier: GPL-3.0-or-later
// What the six games share around one exercise: the game screens' builders, success and
// wrong-answer routines, the fade to the next exercise, progress text, key R, the back button
// and the end-of-series popup.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "core/image_lists.h"
#include "core/core.h"
#include "core/hooks.h"
#include "core/layers.h"
#include "core/money.h"
#include "core/speech.h"
#include "core/widgets.h"

namespace game {

// A right answer: trace "Gehaald", the success sound, one more exercise done.
void gehaald();
// A wrong answer: trace "Wrong", the wrong sound, one more mistake.
void wrong();
void clear_series();
// What every game screen draws, whatever the game.
void game_screen_images(std::vector<plat::image_use>& u);
// The results popup's stars, 1 to 3, by the share of the series' exercises solved without a
// wrong answer: three from 80 %, two from 50 %, one for every finished series.
int result_stars();

// Darkens the view over 21 frames, then restarts the screen.
class fade : public plat::object {
public:
    void created() override;
    void timer(int n) override;
    void draw(plat::draw_list& d) override;
    int steps = 0;

    static constexpr int step_timer = 0;  // one step darker every 3 frames
};

// The sign that an exercise is solved: a star with a check mark (a shape, not a colour alone)
// that pops up the moment the child is right, with a small burst of sparks, over everything
// the game draws, the fade included, so it shines at full strength while the screen darkens.
// When the restart of a solved exercise comes before it has shone for bright_frames, it goes
// on over the next exercise until then, and fades away. It only draws: no bounds, so taps
// reach the pieces and buttons under it as before; no timers, sound or trace, so the success
// keeps its own timing.
class success_star : public plat::object {
public:
    void created() override;
    void screen_start() override;
    void screen_end() override;
    void update() override;
    // Past its pop, burst and fade it only counts frames no one reads any more.
    bool settled() const override { return age >= burst_frames && age >= bright_frames + fade_frames; }
    void draw(plat::draw_list& d) override;
    // Its size as drawn in frame `age`: it grows past its full size and settles.
    double scale() const;
    // Its opacity in frame `age`: whole while it shines, then fading.
    double opacity() const;
    // Its full height in layout px: a quarter of the view's height, so the star itself (four
    // fifths of its picture) is more than a fifth of the screen at every shape.
    static double full_height();
    int age = 0;         // frames since it appeared
    double grootte = 1;  // full scale of its 200 px picture
    bool carried = false;  // going on over the next exercise
    int home = -1;         // the screen it was made on
    static constexpr int layer_depth = layer::success_sign;
    static constexpr int pop_frames = 8;
    static constexpr int bright_frames = 40;  // two thirds of a second at 60 frames a second
    static constexpr int fade_frames = 12;
    static constexpr int burst_frames = 24;
    static constexpr int sparks = 10;
};
// Shows the sign of success centred on (x, y), at full_height().
success_star& show_success_star(double x, double y);

// Where the parts that every game screen shows stand, from the centre.
namespace game_layout {
constexpr offset progress{800, -450};  // the progress text, top right, on its plate
// The speaker, in line with the count and just left of its plate, the same on every game
// screen: above game 1's first row of pieces and clear of every question.
constexpr offset speaker{650, -450};
// The question's light band reaches from the top of the view to this far below the centre
// unless a game needs more (several lines) or less (game 1's first row of pieces).
constexpr double band_bottom = -343;
}  // namespace game_layout

// What every game controller does besides its game: the progress text and key R.
class game_controller : public plat::object {
public:
    void key(int code) override;
    static void draw_progress(plat::draw_list& d);
    // The count stays inside its plate ("100/100" too).
    static constexpr double progress_width = 126;
    // The question as it stands on the screen, "" while none is shown; the speaker beside it
    // reads it aloud. Every game has one.
    virtual std::string question() const = 0;
    // What the speaker reads: the question and what the game says after it (the answers to
    // choose from, the money laid so far). Read by itself only once ready_to_read().
    virtual std::vector<spoken_part> spoken_parts() const { return {{question()}}; }
    virtual bool ready_to_read() const { return true; }
    // Where the speaker stands, as an offset from the screen centre: beside the question,
    // clear of everything else the game places.
    virtual double speaker_dx() const { return game_layout::speaker.dx; }
    virtual double speaker_dy() const { return game_layout::speaker.dy; }

    // For the child's record (exercises/record.h): the exercise in a form that reads the same
    // in every language ("€0,50 + €1,20"), the products it names as shown, the right answer.
    virtual std::string exercise() const = 0;
    virtual std::string products() const { return ""; }
    virtual cents right_answer() const = 0;
    // When the exercise was posed, how many answers it has had, and whether it has been
    // read aloud.
    std::uint64_t posed_frame = plat::rt().frame_count();
    int answers_given = 0;
    bool read_aloud = false;
    // Where the question's band ends, as an offset from the screen centre: below the
    // question's last line with a margin.
    virtual double band_bottom() const { return game_layout::band_bottom; }
};

// The light band behind the question, from the top of the view (its margin too, at 4:3) to
// the controller's band_bottom, over the table and under everything else.
class question_band : public plat::object {
public:
    void draw(plat::draw_list& d) override;
};

// The controller of the game screen, whichever game it is; nullptr elsewhere.
game_controller* screen_controller();

// What a game's row may name as its controller: a game controller that gives everything the
// screen and the child's record ask of it (no piece left abstract).
template <class C>
concept controller_kind = std::derived_from<C, game_controller> && !std::is_abstract_v<C> &&
                          std::default_initializable<C>;

// A game's controller at the screen's centre, at its depth: what most rows make.
template <controller_kind C, int depth> void make_controller() {
    plat::rt().create<C>(cx(0), cy(0), depth);
}

// The speaker beside the question: a tap reads the question aloud (again). In groups 3 and 4
// it also reads it once by itself, as soon as the question has settled. Under the end popup
// it does nothing and does not look pressed.
class speaker_button : public button {
public:
    speaker_button() : button(look::until_released_anywhere) {}
    void created() override;
    void update() override;
    // Nothing waits to be read: it no longer counts the frames the question stands.
    bool settled() const override;
    void pressed() override;
    void click() override;
    void screen_end() override;
    void draw(plat::draw_list& d) override;
    void timer(int n) override;
    // A tap on the progress text says how far the series is: "Gedaan: 2 van de 5."
    void released_anywhere() override;
    // After a wrong answer's sound: "Nog een keer".
    void try_again();
    bool asked = false;      // tapped; read once the screen's music has started
    bool read_once = false;  // the reading by itself has been done (groups 3 and 4)
    std::string last;        // the question as last seen, and for how many frames unchanged
    int steady = 0;
    // Frames a question must stand unchanged before it is read by itself: games 3 to 5 still
    // change a name in their first frames.
    static constexpr int settle_frames = 6;
    // The wrong answer's sound lasts 0.3 s; the voice comes after it.
    static constexpr int try_again_delay = 20;
};

// Where the back button stands on the game screens and the game choice, from the centre.
constexpr double back_button_dx = -740, back_button_dy = -365;

// The game screens' back button; under the end popup it does nothing and does not look pressed.
class button_terug1 : public button {
public:
    button_terug1() : button(look::until_released_over) {}
    void created() override;
    void pressed() override;
    void click() override;
    void draw(plat::draw_list& d) override;
};

class popup_end : public plat::object {
public:
    void created() override;
    void update() override;
    // Standing, it counts the tune's frames until it reads; sliding, its move is seen.
    bool settled() const override { return x != W / 2 || (rested && since_rest > tune_frames); }
    void draw(plat::draw_list& d) override;
    // Its texts as drawn, top to bottom; empty in a language not chosen.
    struct line { std::string text; double dy; };
    static std::vector<line> lines();
    // The texts as one passage to read aloud.
    static std::string passage();
    bool rested = false;
    int since_rest = 0;  // frames since it came to stand (counted until the tune is over)
    // The lines below the title start this far left of the centre.
    static constexpr double text_dx = -520;
    // Star i of n of the result, as drawn once it has popped in.
    plat::rectd star_box(int i, int n) const;
    static constexpr double stars_dx = 330, stars_dy = -150, star_px = 150, star_step = 160;
    static constexpr int star_interval = 10, star_pop = 8;
    static constexpr int tune_frames = 50;  // the happy tune, then the voice
};

// The speaker on the end popup, beside its title: a tap reads the popup's texts.
class speaker_button_end : public button {
public:
    speaker_button_end() : button(look::until_released_anywhere) {}
    void created() override;
    void update() override;
    bool settled() const override { return true; }  // it only follows its popup
    void click() override;
    void draw(plat::draw_list& d) override;
};

// The end popup's buttons stand below its centre, close on the right (side 1), replay on the
// left (side -1).
class end_button : public button {
public:
    end_button(int side, int icon_frame, job on_click)
        : button(look::until_released_anywhere, on_click), ox(side * dx), icon(icon_frame) {}
    void created() override;
    void update() override;
    bool settled() const override { return true; }  // it only follows its popup
    void draw(plat::draw_list& d) override;
    static constexpr double dx = 200, dy = 150;
    double ox;
    int icon;  // frame of spr_icon_menu
};

namespace end_click {
void close();   // to the game choice
void replay();  // a new series of this game
}  // namespace end_click

using close_end = kind_with<end_button, 1, 0, &end_click::close>;
using replay_end = kind_with<end_button, -1, 11, &end_click::replay>;

void install_exercises(hook_table& h);

}  // namespace game
