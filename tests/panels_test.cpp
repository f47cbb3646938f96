// SPDX-License-Identifier: GPL-3.0-or-later
// Every popup's panel, once it stands still, keeps at least 40 layout px of air above and
// below it, at every display shape.
#include <gtest/gtest.h>

#include <string>

#include "menus/menus.h"
#include "tests/drawn_boxes.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

constexpr double air = 40;

struct shape { int w, h; };
const shape shapes[] = {{1920, 1080}, {2048, 1536}, {2340, 1080}, {1280, 800}, {2560, 1600}};

// The box of the panel picture `name` as the last frame drew it.
plat::rectd panel(const harness& h, const std::string& name) {
    for (const test::box& b : test::drawn_boxes(h))
        if (b.what == name) return b.r;
    ADD_FAILURE() << name << " not drawn";
    return {};
}

void expect_air(harness& h, const std::string& name) {
    const plat::rectd p = panel(h, name), &v = h.runtime().view();
    EXPECT_GE(p.top - v.top, air) << name;
    EXPECT_GE(v.bottom() - p.bottom(), air) << name;
}

TEST(PopupPanels, KeepTheirAirAboveAndBelowAtEveryShape) {
    for (const shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        auto options = [&s](const std::string& extra, int taal = 0) {
            harness::options o = test::game_options(taal, 5, extra);
            o.width = s.w;
            o.height = s.h;
            return o;
        };
        {
            harness h{options("popup=0\n")};
            h.until_screen(rm_menu1);
            h.click_c(menu_layout::column_dx[1], menu_layout::row_dy);  // settings, no gate
            h.frames(200);
            expect_air(h, "spr_popup_hoog");
        }
        {
            harness h{options("")};
            h.until_screen(rm_menu1);
            h.click_c(menu_layout::column_dx[2], menu_layout::row_dy);  // credits
            h.frames(200);
            expect_air(h, "spr_popup_hoog");
        }
        {
            harness h{options("")};
            h.until_screen(rm_menu1);
            h.click_c(menu_layout::column_dx[1], menu_layout::row_dy);  // the parental gate
            h.frames(30);
            expect_air(h, "spr_popup_panel");
        }
        {
            harness h{options("", 4)};  // no language yet: the language popup rises
            h.until_screen(rm_menu1);
            h.frames(200);
            expect_air(h, "spr_popup_taal");
        }
        {
            harness h{options("")};
            test::enter_game(h, rm_spel2);
            h.g().gedaan = h.g().goed = h.g().opdrachten;
            h.frames(200);
            expect_air(h, "spr_popup_end");
        }
    }
}

}  // namespace
