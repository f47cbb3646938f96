// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/wie_speelt.h"

#include <algorithm>
#include <cmath>

#include "core/assets.h"
#include "core/blocking.h"
#include "core/layers.h"
#include "core/speech.h"
#include "menus/leraar.h"
#include "menus/menus.h"
#include "progress/children.h"
#include "settings/settings.h"

namespace game {

using plat::rt;

namespace {
// The pictures fill the screen below the title.
constexpr double area_w = 1800, area_h = 820, area_dy = 60;
constexpr double title_dy = -450;
constexpr double largest_cell = 330;
constexpr offset verder_place{800, 420};
// With more than one page: the arrows left and right of the pictures, which keep this width
// between them, and the page's number at the title's right.
constexpr double paged_area_w = 1560, arrow_dx = 870, arrow_w = 130, arrow_h = 170;
constexpr offset page_number_place{860, -450};
// The picture takes the upper part of a child's square, the name the rest.
constexpr double picture_part = 0.7;
}  // namespace

// Tries one to nine columns and keeps the split with the largest square. For 36 children unpaged,
// nine columns need four rows and give min(1800 / 9, 820 / 4, 330) = 200, while eight columns need
// five rows and give 164.
kind_grid grid_for(int n, bool paged) {
    kind_grid best;
    // No children counts as one, so that there is at least one row to divide the height by.
    n = std::clamp(n, 1, kinds_per_screen);
    const double width = paged ? paged_area_w : area_w;
    for (int c = 1; c <= 9; ++c) {
        const int r = (n + c - 1) / c;
        const double cell = std::min({width / c, area_h / r, largest_cell});
        // Strictly larger, so a tie keeps the fewer columns: five children reach 330 with three,
        // four or five columns and get three.
        if (cell > best.cell) best = {c, r, cell};
    }
    return best;
}

// Counted from the middle of the grid: with nine columns of 200, child 0 stands 800 left of the
// centre and child 8 as far right. The 2.0 keeps the half cell for an even number of columns.
double kind_grid::x(int i) const { return cx((i % columns - (columns - 1) / 2.0) * cell); }
double kind_grid::y(int i) const { return cy(area_dy + (i / columns - (rows - 1) / 2.0) * cell); }

void child_tile::click() {
    who_plays_control* k = rt().first<who_plays_control>();
    if (!k) return;
    // The first tap reads the name (for those who cannot read it yet); a second one goes on.
    if (k->picked == who.id) {
        play_as(who.id);
        return;
    }
    // Picking another child only changes this value; the play button reads it when tapped, so one
    // button serves for later picks too.
    k->picked = who.id;
    if (!rt().exists<go_on_button>()) rt().create<go_on_button>(cx(verder_place.dx), cy(verder_place.dy), layer::controls);
    say(who.name);
}

void child_tile::draw(plat::draw_list& d) {
    const who_plays_control* k = rt().first<who_plays_control>();
    const bool picked = k && k->picked == who.id;
    const double s = size / kind_look::tile;
    d.sprite(spr_tile, picked ? 1 : 0, x, y, size / 420, size / 400);
    // For a tile of 200 the picture is centred 30 above the middle and fills the upper 140; the
    // name, centred 70 below the middle, falls halfway down the 60 that remain.
    d.sprite(spr_dieren, who.picture, x, y - size * (1 - picture_part) / 2 + 8 * on, s * picture_part,
             s * picture_part);
    d.text(fnt_button, x, y + size * picture_part / 2, who.name, plat::halign::center, plat::valign::middle, ink,
           size - 12);
}

void go_on_button::click() {
    if (const who_plays_control* k = rt().first<who_plays_control>(); k && k->picked != progress::no_child) play_as(k->picked);
}

void go_on_button::draw(plat::draw_list& d) { draw_with_icon(d, spr_button_menu, spr_icon_menu, 2); }

void who_plays_control::draw(plat::draw_list& d) {
    if (const char* t = text_of(text_id::who_plays))
        d.text(fnt_titel_goed, cx(0), cy(title_dy), t, plat::halign::center, plat::valign::middle, ink_title);
    if (pages > 1)
        d.text(fnt_titel_goed, cx(page_number_place.dx), cy(page_number_place.dy),
               std::to_string(page + 1) + "/" + std::to_string(pages), plat::halign::right, plat::valign::middle,
               ink_title);
}

void who_plays_control::show_page(int p) {
    // The old tiles go first, or two pages would lie over each other. The pick stays, so the play
    // button keeps working on another page.
    rt().each<child_tile>([](child_tile& t) { t.destroy(); });
    const std::vector<progress::child> kids = progress::class_list();
    const int all = static_cast<int>(kids.size());
    // Rounded up, so 80 children make 3 pages. An empty class still has one, which keeps the
    // remainder below from dividing by zero.
    pages = std::max(1, (all + kinds_per_screen - 1) / kinds_per_screen);
    // In C++ the remainder of a negative number is negative or zero, so the pages are added before
    // the second one: page -1 of 3 becomes 2.
    page = (p % pages + pages) % pages;  // round at the ends
    const int first = page * kinds_per_screen, n = std::min(all - first, kinds_per_screen);
    const kind_grid g = grid_for(n, pages > 1);
    for (int i = 0; i < n; ++i) {
        child_tile& t = rt().create<child_tile>(g.x(i), g.y(i), layer::controls);
        t.who = kids[static_cast<std::size_t>(first + i)];
        t.size = g.cell * 0.92;
        t.sprite = spr_dieren;
        t.xscale = t.yscale = t.size / kind_look::tile;
    }
}

void page_arrow::created() {
    sprite = spr_dialog_ok;
    xscale = arrow_w / 290;
    yscale = arrow_h / 136;
}

void page_arrow::click() {
    if (who_plays_control* k = rt().first<who_plays_control>()) k->show_page(k->page + step);
}

void page_arrow::draw(plat::draw_list& d) {
    d.sprite(spr_dialog_ok, on, x, y, xscale, yscale);
    d.text(fnt_titel_goed, x, y - 4 + 6 * on, step < 0 ? "<" : ">", plat::halign::center, plat::valign::middle, ink);
}

// ------------------------------------------------------------------ the badge

void child_badge::created() {
    // Keeps the badge across screen changes; play_as makes one only when there is none.
    persistent = true;
    sprite = spr_dieren;
    xscale = yscale = scale;
}

bool child_badge::shown() const {
    const int s = rt().screen();
    return progress::current() != progress::no_child && s != rm_init && s != rm_splash && s != rm_kies &&
           s != rm_leraar;
}

child_badge::spot child_badge::place() const {
    const plat::rectd& v = rt().view();
    // Off the screen while hidden, so that it takes no taps.
    return {v.left + margin, shown() ? v.bottom() - margin : v.bottom() + 1000};
}

void child_badge::update() {
    // Placed anew at each update, since both the view and whether the badge is shown can change;
    // settled() compares with this same place.
    const spot p = place();
    x = p.x;
    y = p.y;
}

void child_badge::released_over() {
    // "Switch child": only from the main menu, never in the middle of a series.
    if (shown() && rt().screen() == rm_menu1 && !blocked(blocks::menu)) rt().goto_screen(rm_kies);
}

void child_badge::draw(plat::draw_list& d) {
    if (!shown()) return;
    const auto c = progress::db().find_child(progress::current());
    if (!c) return;
    d.sprite(spr_tile, 0, x, y, kind_look::tile * scale / 420, kind_look::tile * scale / 400);
    d.sprite(spr_dieren, c->picture, x, y, scale * 0.8, scale * 0.8);
}

// ------------------------------------------------------------------ the screen

void play_as(progress::child_id id) {
    // Chosen before the screen changes, so that the main menu and the badge find the new child.
    // The badge is made at 0, 0 and gets its real place in its own update.
    progress::choose(id);
    if (!rt().exists<child_badge>()) rt().create<child_badge>(0, 0, layer::success_sign - 50);
    rt().goto_screen(rm_menu1);
}

void create_kies() {
    rt().create<bg_2>(cx(0), cy(0), layer::menu_background);
    who_plays_control& k = rt().create<who_plays_control>(0, 0, layer::controls);
    const std::vector<progress::child> kids = progress::class_list();
    // A switch of child opens on the page of the one who played last.
    int at = 0;
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i].id == progress::current()) at = static_cast<int>(i) / kinds_per_screen;
    // Sets k.pages, which decides below whether there are arrows, so it must come first.
    k.show_page(at);
    // The inner edge of an arrow is 870 - 130 / 2 = 805 from the centre, clear of the paged grid,
    // which ends at most 780 from it.
    if (k.pages > 1)
        for (int step : {-1, 1}) rt().create<page_arrow>(cx(step * arrow_dx), cy(area_dy), layer::controls).step = step;
}

void after_splash() {
    if (progress::has_children()) rt().goto_screen(rm_kies);
    else rt().goto_next();
}

void install_children(hook_table& h) {
    progress::reset();
    h.builders[rm_kies] = create_kies;
    h.builders[rm_leraar] = create_leraar;
}

plat::sprite_id spr_dieren, spr_klas;

void children_sprites() {
    // A child's picture is the frame number in this sprite, so another order of the files would
    // give children another animal.
    std::vector<std::string> files(progress::animal_files.begin(), progress::animal_files.end());
    spr_dieren =
        plat::define_sprite(picture_on_tile("spr_dieren", files, kind_look::picture, kind_look::tile, kind_look::tile));
    spr_klas = plat::define_sprite(picture_on_tile("spr_klas", {"twemoji/1f4ca.svg"}, 76, 120, 120));
}

void who_plays_images(std::vector<plat::image_use>& u) {
    add_images(u, {bg_2_img, spr_tile, spr_button_menu});
    u.push_back({spr_icon_menu, 2});
    const progress::store& s = progress::db();
    const kind_grid k = grid_for(s.is_open() ? static_cast<int>(s.child_count()) : 0);
    // 0.92 and 0.7 repeat the tile's share of its square and picture_part; they must change
    // together with show_page and child_tile::draw.
    u.push_back({spr_dieren, -1, k.cell * 0.92 / kind_look::tile * 0.7});
}

void child_badge_images(std::vector<plat::image_use>& u) {
    if (progress::current() != progress::no_child) u.push_back({spr_dieren, -1, child_badge::scale});
}

}  // namespace game
