// SPDX-License-Identifier: GPL-3.0-or-later
// "Wie speelt er?": once a child has been added, the screen after the splash shows every
// child's picture with the name under it. A tap reads the name aloud and picks the child; a
// second tap (or the play button) goes on to the main menu. The chosen child's picture then
// stays in a corner of every screen; on the main menu a tap on it comes back here.
#pragma once

#include <vector>

#include "core/image_lists.h"
#include "core/hooks.h"
#include "core/widgets.h"
#include "progress/progress.h"

namespace game {

extern plat::sprite_id spr_dieren, spr_klas;
// Defines the animals and the way to the teacher's page; what "Wie speelt er?" draws; the
// chosen child's picture in the corner of every screen.
void children_sprites();
void who_plays_images(std::vector<plat::image_use>& u);
void child_badge_images(std::vector<plat::image_use>& u);

// The animals are square pictures on a light tile; sizes in layout px at scale 1.
namespace kind_look {
constexpr double picture = 160, tile = 200;
}

// Up to 36 children on one screen: the grid that makes them as large as the screen allows
// (a little narrower when the page arrows stand beside it).
struct kind_grid {
    int columns = 1, rows = 1;
    double cell = 0;  // the side of one child's square, layout px
    double x(int i) const;
    double y(int i) const;
};
kind_grid grid_for(int children, bool paged = false);
constexpr int kinds_per_screen = 36;

// One child on "Wie speelt er?".
class child_tile : public button {
public:
    child_tile() : button(look::until_released_anywhere) {}
    void click() override;
    void draw(plat::draw_list& d) override;
    progress::child who;
    double size = kind_look::tile;  // the tile's side
};

// Goes on as the chosen child; there only while one is picked.
class go_on_button : public button {
public:
    go_on_button() : button(look::until_released_anywhere) {}
    void click() override;
    void draw(plat::draw_list& d) override;
};

// A class merged from several tablets can pass 36: the pictures then come 36 to a page, with
// an arrow either side (going round at the ends) and the page's number by the title.
class page_arrow : public button {
public:
    page_arrow() : button(look::until_released_anywhere) {}
    void created() override;
    void click() override;
    void draw(plat::draw_list& d) override;
    int step = 1;  // -1 the page before, 1 the page after
};

// The title over the pictures, who is picked, and which page of the class is shown.
class who_plays_control : public plat::object {
public:
    void draw(plat::draw_list& d) override;
    void show_page(int p);
    progress::child_id picked = progress::no_child;
    int page = 0, pages = 1;
};

// The chosen child's picture in the corner of every screen (it lives for the run).
class child_badge : public plat::object {
public:
    void created() override;
    void update() override;
    bool settled() const override { return x == place().x && y == place().y; }
    void released_over() override;
    void draw(plat::draw_list& d) override;
    bool shown() const;
    // Where it stands on the view as it is now (far below it while hidden).
    struct spot { double x, y; };
    spot place() const;
    static constexpr double scale = 0.55;
    static constexpr double margin = 70;  // from the view's bottom-left corner to its centre
};

// Picks `id` as the one playing and goes on to the main menu.
void play_as(progress::child_id id);
void create_kies();

// After the splash: "Wie speelt er?" once a child exists, else the main menu as always.
void after_splash();

void install_children(hook_table& h);

}  // namespace game
