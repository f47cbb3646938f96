// SPDX-License-Identifier: GPL-3.0-or-later
// The road of the real-window play-through (bench/playthrough.sh), headless: splash, language,
// credits, level and game choice, every game with its end popup (`rounds` times, as a class
// plays them one child after the other), and the settings behind the gate. `w` runs the frames
// and taps (frames(n), click(x, y)) and watches what each of them shows.
#pragma once

#include <gtest/gtest.h>

#include "menus/menus.h"
#include "menus/popup_credits.h"
#include "menus/popup_taal.h"
#include "settings/ouder_control.h"
#include "settings/popup_instellingen.h"
#include "tests/game_fixture.h"
#include "tests/harness.h"

namespace test {

// The frames and taps a watcher runs on the road, each followed by its own look at what that
// frame or tap showed (Watch::after_step()).
template <class Watch> class road_watch {
public:
    explicit road_watch(harness& h) : h_(h) {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            h_.frames(1);
            static_cast<Watch&>(*this).after_step();
        }
    }
    void click(double x, double y) {
        h_.click(x, y);
        static_cast<Watch&>(*this).after_step();
    }

protected:
    harness& h_;
};

// A display shape the road is played at, and game 4's options at that shape.
struct display_shape {
    int w, h;
};
inline harness::options shaped_options(const display_shape& s) {
    harness::options o = game_options(4, 1);
    o.width = s.w;
    o.height = s.h;
    return o;
}

template <class Watch> void childs_road(harness& h, Watch& w, int rounds = 1) {
    using namespace game;
    w.frames(200);  // the splash, then the language popup rising
    ASSERT_EQ(h.screen(), rm_menu1);
    ASSERT_NE(h.first<popup_taal>(), nullptr);
    w.frames(100);
    w.click(960, 540);  // Nederlands
    w.frames(40);
    ASSERT_EQ(h.first<popup_taal>(), nullptr);
    w.click(960 + menu_layout::column_dx[2], 540 + menu_layout::row_dy);  // credits
    w.frames(150);
    ASSERT_NE(h.first<popup_credits>(), nullptr);
    w.click(960, 200);
    w.frames(60);
    for (int round = 0; round < rounds; ++round)
        for (int s = rm_spel1; s <= rm_spel6; ++s) {
            h.runtime().goto_screen(rm_menu2);
            w.frames(30);
            h.g().niveau = 34;
            h.runtime().goto_screen(rm_menu3);
            w.frames(30);
            h.runtime().goto_screen(s);
            w.frames(60);
            h.g().gedaan = h.g().opdrachten;  // the series is done: the end popup comes
            w.frames(90);
            h.runtime().goto_screen(rm_menu3);
            w.frames(30);
        }
    h.runtime().goto_screen(rm_menu1);
    w.frames(30);
    w.click(960 + menu_layout::column_dx[1], 540 + menu_layout::row_dy);  // settings: the gate first
    w.frames(30);
    ouder_control* gate = h.first<ouder_control>();
    ASSERT_NE(gate, nullptr);
    const offset ok = ouder_ok_offset(gate->antwoord);
    w.click(960 + ok.dx, 440 + ok.dy);
    w.frames(90);
    EXPECT_NE(h.first<popup_instellingen>(), nullptr);
}

}  // namespace test
