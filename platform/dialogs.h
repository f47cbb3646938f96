// SPDX-License-Identifier: GPL-3.0-or-later
// The in-game dialogs: the real window's text entry and message box, drawn by the game itself
// (a tablet has no dialog of its own), modal, answering through the runtime's dialog events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace plat {

// How the in-game dialogs look. The game sets it at start-up: images, fonts, colours and the
// words on the buttons (read when drawn, so they follow the current language).
struct dialog_style {
    sprite_id panel = no_sprite;          // the text entry's panel, stretched to fit
    sprite_id message_panel = no_sprite;  // the message box's panel, stretched to fit
    sprite_id field = no_sprite;          // behind the entered text
    sprite_id key = no_sprite;            // keypad keys: frame 0 normal, 1 pressed
    sprite_id ok_key = no_sprite;         // OK: frame 0 normal, 1 pressed
    sprite_id cancel_key = no_sprite;     // Cancel and backspace: frame 0 normal, 1 pressed
    sprite_id backspace_icon = no_sprite;
    font_id prompt_font = -1, entry_font = -1, key_font = -1;
    colour ink{0, 0, 0, 255}, key_ink{0, 0, 0, 255};
    colour selected{170, 205, 240, 255};  // behind the whole text until the first edit
    double pressed_shift = 6;             // how far the pressed frame's face moves down
    std::function<std::string()> ok_text, cancel_text;
};
void set_dialog_style(dialog_style s);
const dialog_style& current_dialog_style();

// One dialog on the screen, modal and persistent, centred on the view: a text entry (prompt,
// the entered text, a keypad of digits, ".", "-" and backspace, OK and Cancel) or a message
// box (the text and OK). A key acts when it is released over after a press on it; typed text,
// Backspace, Return (OK) and Escape (Cancel; OK on a message) work too. The initial text stands
// selected: the first key typed replaces it, backspace clears it. The answer is queued for the
// next frame, as a scripted one would be, and the dialog goes.
class in_game_dialog : public object {
public:
    enum action { put, erase, ok, cancel };
    struct button {
        action act;
        std::string label, insert;  // insert: what `put` adds ("-" under the label "−")
        double x, y, w, h;          // centre and size, layout px
        sprite_id look;
    };
    in_game_dialog(int request, bool text_entry, std::string prompt, std::string initial);
    void created() override;
    void timer(int n) override;
    void pressed() override;
    void released_over() override;
    void released_anywhere() override;
    void key(int code) override;
    void typed(const std::string& utf8) override;
    void draw(draw_list& d) override;

    std::vector<button> buttons() const;  // at their places this frame
    int button_at(double px, double py) const;
    void press_button(const button& b);

    const int id;
    const bool entry;
    const std::string prompt;
    std::string text;
    bool fresh = true;  // the initial text is still selected
    int down = -1;      // the button being pressed
    // The caret blinks by a timer, not by counting frames, so that a dialog waiting for the
    // next key lets the frames between two blinks pass unrun.
    bool caret_on = true;
    static constexpr int blink_timer = 0;

private:
    void caret_from_now();
    void answer(bool confirmed);
    void add(const std::string& s);
};

// The real window's dialog backend: each dialog is an in_game_dialog of the running game.
class in_game_dialogs : public dialog_backend {
public:
    int open_text(const std::string& prompt, const std::string& initial) override;
    int message(const std::string& text) override;

private:
    int next_ = 1;
};

// Breaks a text into lines of at most about `width` layout px in `font` (at explicit line
// breaks and between words), measured with the font (see text_measure.h) and balanced so that
// the lines of a paragraph are about as long as each other.
std::vector<std::string> wrap_text(const std::string& text, font_id font, double width);

}  // namespace plat
