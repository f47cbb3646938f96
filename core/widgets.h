// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's buttons and popups share: the pressed look, the slide of a popup and a
// control that stands at its popup's centre plus an offset.
#pragma once

#include "core/core.h"
#include "platform/runtime.h"

namespace game {

// A button: frame 0 of its image normally, frame 1 while `on`, its icon 8 px lower while
// pressed. A press sets `on`; how long the pressed look lasts is the kind's own rule.
class button : public plat::object {
public:
    enum class look {
        never,                    // holding it changes nothing: `on` stays 0
        until_released_over,      // until a release over it (a release elsewhere keeps it)
        until_released_anywhere,  // until any release
    };
    // What a click does, for a kind that does just one thing and is made with kind_with; a
    // kind with more to do overrides click().
    using job = void (*)();
    explicit button(look l, job on_click = nullptr) : pressed_look(l), does(on_click) {}
    void pressed() override {
        if (pressed_look != look::never) on = 1;
    }
    // A click: a release over the button, wherever the press began.
    void released_over() override {
        on = 0;
        click();
    }
    void released_anywhere() override {
        if (pressed_look == look::until_released_anywhere) on = 0;
    }
    virtual void click() {
        if (does) does();
    }

    // The button's image and an icon over it, as every round or square button draws them.
    void draw_with_icon(plat::draw_list& d, plat::sprite_id image, plat::sprite_id icon, int icon_frame) {
        d.sprite(image, on, x, y);
        d.sprite(icon, icon_frame, x, y + 8 * on);
    }

    look pressed_look;
    job does;
    int on = 0;
};

// A kind of its own made from a base kind and the arguments of its constructor: the runtime
// finds objects by exact kind, and this gives each variant its own kind without a class of
// its own (`using game_1 = kind_with<game_tile, 1, true, 0>;`).
template <class Base, auto... Args> class kind_with final : public Base {
public:
    kind_with() : Base(Args...) {}
};

// Puts `o` at the live `Parent`'s centre plus (dx, dy); false when there is none.
template <class Parent> bool follow(plat::object& o, double dx, double dy) {
    const Parent* p = plat::rt().first<Parent>();
    if (!p) return false;
    o.x = p->x + dx;
    o.y = p->y + dy;
    return true;
}

// One frame of a popup's slide: in from the left until it stands in the middle, or, once
// leaving, on to the right until it is past exit_x and is destroyed. False once destroyed.
inline bool slide_popup(plat::object& o, bool leaving, double exit_x) {
    if (!leaving) {
        if (o.x < W / 2) o.x += popup_slide;
        if (o.x >= W / 2) o.x = W / 2;
        return true;
    }
    if (o.x >= exit_x) {
        o.destroy();
        return false;
    }
    o.x += popup_slide;
    return true;
}

}  // namespace game
