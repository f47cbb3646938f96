// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons of the main menu, the level choice and the game choice's back button. Each is a
// two-frame image with an icon of spr_icon_menu over it; `on` is 1 while it is pressed.
#pragma once

#include <cstddef>

#include "core/levels.h"
#include "core/widgets.h"

namespace game {

// The menu and level buttons never look pressed.
class menu_button : public button {
public:
    explicit menu_button(int icon_frame, job on_click = nullptr, look l = look::never)
        : button(l, on_click), icon(icon_frame) {}
    void created() override;
    void draw(plat::draw_list& d) override;

    int icon;

protected:
    // Its image: the main style's orange, or the blue of the way back.
    virtual plat::sprite_id image() const;
};

// The level choice's back button: a menu button in the colour of every back button.
class back_menu_button : public menu_button {
public:
    explicit back_menu_button(job on_click) : menu_button(4, on_click) {}

protected:
    plat::sprite_id image() const override;
};

// The jobs of the main menu's buttons and of the way back from the level choice.
namespace menu_click {
void play();
void settings();
void credits();
void end();
void back_to_main_menu();
}  // namespace menu_click

// Main menu, left to right.
using button_play = kind_with<menu_button, 2, &menu_click::play>;
using button_settings = kind_with<menu_button, 3, &menu_click::settings>;
using button_credits = kind_with<menu_button, 1, &menu_click::credits>;
using button_end = kind_with<menu_button, 0, &menu_click::end>;

// A level button shows its level's badge and chooses that level: index 0 to 2 of the level
// table.
class level_button : public menu_button {
public:
    explicit level_button(std::size_t index) : menu_button(levels()[index].badge), level(index) {}
    void click() override;
    std::size_t level;
};

// Level choice, left to right.
using button_terug = kind_with<back_menu_button, &menu_click::back_to_main_menu>;
using button_34 = kind_with<level_button, std::size_t{0}>;
using button_56 = kind_with<level_button, std::size_t{1}>;
using button_78 = kind_with<level_button, std::size_t{2}>;

// The game choice's back button does look pressed, lets go on a release anywhere, and
// carries the chosen level as a badge below it.
class button_terug2 : public menu_button {
public:
    button_terug2() : menu_button(4, nullptr, look::until_released_anywhere) {}
    void created() override;
    void draw(plat::draw_list& d) override;
    void click() override;
};

// Icon frame of the level badge for `niveau`, or -1 for no level.
int level_icon(double niveau);

}  // namespace game
