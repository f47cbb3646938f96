// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/practice_page.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "core/assets.h"
#include "core/layers.h"
#include "core/words.h"

namespace game {

using plat::halign;
using plat::rt;
using plat::valign;

namespace {

// The rows of the child's figures, one per game, and the columns the practice takes there;
// the games share the room above the switch (62 px a row for six).
constexpr double head_y = 450, row_y = 510, row_step = 372.0 / game_count;
constexpr double col_game = 200, plot_x = 420, plot_w = 420, list_x = 900, list_w = 860;
constexpr double switch_label_x = 200;
constexpr double bar_top = 48;
constexpr plat::colour bar_colour{150, 190, 230, 255};

// Runs as the switch's job and takes no argument, so it looks the page up itself. The refresh
// afterwards makes the label and the figures follow the stored state.
void flip() {
    practice_page* b = rt().first<practice_page>();
    if (!b) return;
    adaptive::switch_on(b->who, !adaptive::switched_on(b->who));
    b->refresh();
}

}  // namespace

void practice_page::created() {
    // The week is taken once, at opening; refresh() and draw() count back from it, so it must be
    // set before either runs.
    this_week = progress::week_of(static_cast<std::int64_t>(std::time(nullptr)));
    practice_switch& k = rt().create<practice_switch>(switch_x, switch_y, layer::controls);
    k.job = flip;
    k.w = 200;
    k.xscale = k.w / 290;
    k.yscale = k.h / 136;
}

void practice_page::refresh() {
    // Ten weeks with both ends counted: for a this_week of 100 this is 91.
    const std::int64_t from = this_week - (weeks - 1);
    adaptive::practice p = adaptive::read(who);
    for (int g = 1; g <= game_count; ++g) {
        course[static_cast<std::size_t>(g - 1)] = adaptive::course(who, g, from, this_week);
        mastered[static_cast<std::size_t>(g - 1)] = adaptive::mastered_classes(p, g);
    }
    // The label is set here and not in flip, so that it is right on opening as well as after a
    // tap.
    if (practice_switch* k = rt().first<practice_switch>())
        k->label = adaptive::switched_on(who) ? text_id::toggle_on : text_id::toggle_off;
}

bool practice_page::settled() const {
    const teacher_control* c = rt().first<teacher_control>();
    return c && c->shown == who;
}

void practice_page::update() {
    // Another child or the class overview shown: the practice goes with the figures.
    if (!settled()) destroy();
}

// The switch is an object of its own, made in created(); without this it would stay on the screen.
void practice_page::destroyed() {
    rt().each<practice_switch>([](practice_switch& k) { k.destroy(); });
}

void practice_page::draw(plat::draw_list& d) {
    const int l = current_language();
    if (l < 0) return;
    d.text(fnt_button, switch_label_x, switch_y, std::string(word(text_id::practice_mode, l)) + ":", halign::left,
           valign::middle, ink);
    d.text(fnt_button, plot_x + plot_w / 2, head_y, word(text_id::practice_course, l), halign::center, valign::middle,
           ink);
    d.text(fnt_button, list_x, head_y, word(text_id::practice_mastered, l), halign::left, valign::middle, ink);
    // 420 / 10 gives 42 px a week; the 6 px left free on either side makes a bar 30 px wide.
    const double bar_step = plot_w / weeks;
    // Must match the first week refresh() asks for, or the bars shift along the plot.
    const std::int64_t first_week = this_week - (weeks - 1);
    for (int g = 1; g <= game_count; ++g) {
        const std::size_t i = static_cast<std::size_t>(g - 1);
        const double y = row_y + (g - 1) * row_step;
        d.text(fnt_button, col_game, y, text_in(l, text_id::game_number, {std::to_string(g)}), halign::left,
               valign::middle, ink);
        // One bar a week, as high as the ability at the week's end; the line alone for a week
        // without practice.
        const double base = y + 24;
        d.rect(plot_x, base, plot_x + plot_w, base + 2, ink);
        for (const adaptive::week_point& p : course[i]) {
            const double bx = plot_x + static_cast<double>(p.week - first_week) * bar_step + 6;
            // An ability of 2 gives (2 + 2) / 8 = 0.5, a bar of 24 px. The floor of 0.05 keeps 2.4
            // px, so that a week of practice at the bottom of the scale still differs from a week
            // without.
            const double top = base - bar_top * std::clamp((p.ability - lowest) / (highest - lowest), 0.05, 1.0);
            d.rect(bx, top, bx + bar_step - 12, base, bar_colour);
            d.rect(bx, top, bx + bar_step - 12, top + 3, ink);
        }
        const std::vector<int>& m = mastered[i];
        std::string list = m.empty() ? word(text_id::practice_none_mastered, l) : "";
        // Read from the back, where the hardest stand: {3, 8, 12} names 12, then 8, and "; +1"
        // follows. For an empty list the loop does not run and the word for none stays.
        for (std::size_t k = 0; k < std::min(named, m.size()); ++k) {
            if (!list.empty()) list += "; ";
            list += adaptive::describe(g, adaptive::item_class::of(m[m.size() - 1 - k]), l);
        }
        if (m.size() > named) list += "; +" + std::to_string(m.size() - named);
        d.text(fnt_button, list_x, y, list, halign::left, valign::middle, ink, list_w);
    }
}

void open_op_maat(progress::child_id who) {
    if (practice_page* b = rt().first<practice_page>()) {
        b->destroy();
        return;
    }
    // The child is set only after create() has returned, so created() cannot read the record;
    // refresh() must follow the assignment.
    practice_page& b = rt().create<practice_page>(0, 0, layer::controls);
    b.who = who;
    b.refresh();
}

}  // namespace game
