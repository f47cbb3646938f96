// SPDX-License-Identifier: GPL-3.0-or-later
// A child let loose: random taps, drags and key presses over every screen for many frames,
// with ordinary and strange settings files. Nothing may crash or hang, the settings file must
// stay whole, and the screen must never fill up with objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

#include "core/globals.h"
#include "menus/menu_buttons.h"
#include "platform/ini.h"
#include "tests/harness.h"

namespace {

const char* const keys[] = {"tot34", "tot56", "tot78", "centen34", "centen56", "centen78",
                            "muziek", "popup", "opdrachten", "taal"};

struct run { const char* name; std::string settings; };

// The main menu's end button, where a release would end the game; taken from a game booted
// for it, since the splash may hand over to the main menu within the frame a release arrives.
plat::rectd end_button_box() {
    test::harness::options o;
    o.settings = "[settings]\ntaal=0\nopdrachten=5\n";
    test::harness menu(o);
    menu.until_screen(game::rm_menu1);
    const game::button_end* e = menu.first<game::button_end>();
    return e ? e->bounds() : plat::rectd{};
}

bool ends_game(const test::harness& h, const plat::rectd& b, double x, double y) {
    const int s = h.screen();
    if (s != game::rm_init && s != game::rm_splash && s != game::rm_menu1) return false;
    return x >= b.left - 10 && x <= b.right() + 10 && y >= b.top - 10 && y <= b.bottom() + 10;
}

TEST(Monkey, RandomTapsEverywhereNeverBreakTheGame) {
    const run runs[] = {
        {"defaults, first start", ""},
        {"chosen language, short series", "[settings]\ntaal=1\nopdrachten=2\npopup=0\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=0\ncenten78=1\nmuziek=1\n"},
        {"strange values", "[settings]\ntaal=2\nopdrachten=nan\npopup=2\ntot34=-5\ntot56=inf\ntot78=1e308\ncenten34=7\ncenten56=-1\ncenten78=nan\nmuziek=3\n"},
        {"no series", "[settings]\ntaal=0\nopdrachten=0\npopup=0\n"},
    };
    // Other seeds can be tried with CENTJES_MONKEY_SEED=n (runs n, n+1, n+2).
    const char* env = std::getenv("CENTJES_MONKEY_SEED");
    const std::uint64_t first_seed = env ? std::strtoull(env, nullptr, 10) : 1;
    const plat::rectd end_box = end_button_box();
    ASSERT_GT(end_box.width, 0);
    for (std::size_t ri = 0; ri < std::size(runs); ++ri) {
        const run& r = runs[ri];
        for (std::uint64_t seed = first_seed; seed < first_seed + 3; ++seed) {
            SCOPED_TRACE(std::string(r.name) + " seed " + std::to_string(seed));
            test::harness::options o;
            o.seed = seed;
            if (!r.settings.empty()) o.settings = r.settings;
            test::harness h(o);
            std::seed_seq ss{seed, static_cast<std::uint64_t>(ri)};  // every run its own input
            std::mt19937_64 g(ss);
            std::uniform_real_distribution<double> px(-200, 2120), py(-200, 1280), jitter(-40, 40);
            // A child mostly taps on things: half the taps aim at a live object.
            auto aim = [&](double& x, double& y) {
                const auto live = h.runtime().live_objects();
                if (live.empty() || g() % 2) { x = px(g); y = py(g); return; }
                const plat::object* o = live[g() % live.size()];
                x = o->x + jitter(g);
                y = o->y + jitter(g);
            };
            int most = 0;
            std::set<int> seen;
            for (int f = 0; f < 10000; ++f) {
                seen.insert(h.screen());
                const int what = static_cast<int>(g() % 100);
                double x, y;
                aim(x, y);
                if (what < 12) {
                    if (!ends_game(h, end_box, x, y)) h.click(x, y);  // a tap
                } else if (what < 15) {
                    double rx, ry;  // a drag to somewhere else
                    aim(rx, ry);
                    if (!ends_game(h, end_box, rx, ry)) {
                        h.runtime().queue_press(x, y);
                        h.runtime().queue_move(px(g), py(g));
                        h.runtime().queue_release(rx, ry);
                    }
                    h.frames(1);
                } else if (what < 16) {
                    h.key('R');
                } else if (what < 17) {
                    h.runtime().queue_text(std::to_string(g() % 1000));
                    h.frames(1);
                } else {
                    h.frames(1);
                }
                ASSERT_FALSE(h.runtime().quitting()) << "frame " << f;
                most = std::max(most, static_cast<int>(h.runtime().live_objects().size()));
            }
            EXPECT_LT(most, 3000);
            EXPECT_GE(seen.size(), 5u);  // it got past the menus into games
            h.runtime().quit();
            auto f = plat::ini_file::load(h.settings_path());
            for (const char* k : keys) EXPECT_TRUE(f.number("settings", k).has_value()) << k;
        }
    }
}

}  // namespace
