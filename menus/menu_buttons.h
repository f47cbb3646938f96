// The buttons of the main menu, the level choice and the game choice's back button. Each is a
// two-frame image with an icon of spr_icon_menu over it; `on` is 1 while it is pressed.
#pragma once

#include "core/levels.h"
#include "core/widgets.h"

namespace game {

// The menu and level buttons never look pressed.
class menu_button : public button {
public:
    explicit menu_button(int icon_frame, look l = look::never) : button(l), icon(icon_frame) {}
    void created() override;
    void draw(plat::draw_list& d) override;

    int icon;
};

// Main menu, left to right.
class button_play : public menu_button {
public:
    button_play() : menu_button(2) {}
    void click() override;
};
class button_settings : public menu_button {
public:
    button_settings() : menu_button(3) {}
    void click() override;
};
class button_credits : public menu_button {
public:
    button_credits() : menu_button(1) {}
    void click() override;
};
class button_end : public menu_button {
public:
    button_end() : menu_button(0) {}
    void click() override;
};

// Level choice, left to right.
class button_terug : public menu_button {
public:
    button_terug() : menu_button(4) {}
    void click() override;
};
class button_34 : public menu_button {
public:
    button_34() : menu_button(levels()[0].badge) {}
    void click() override;
};
class button_56 : public menu_button {
public:
    button_56() : menu_button(levels()[1].badge) {}
    void click() override;
};
class button_78 : public menu_button {
public:
    button_78() : menu_button(levels()[2].badge) {}
    void click() override;
};

// The game choice's back button does look pressed, lets go on a release anywhere, and
// carries the chosen level as a badge below it.
class button_terug2 : public menu_button {
public:
    button_terug2() : menu_button(4, look::until_released_anywhere) {}
    void created() override;
    void draw(plat::draw_list& d) override;
    void click() override;
};

// Icon frame of the level badge for `niveau`, or -1 for no level.
int level_icon(double niveau);

}  // namespace game
