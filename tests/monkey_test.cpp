// A child let loose: random taps, drags and key presses over every screen for many frames,
// with ordinary and strange settings files. Nothing may crash or hang, the settings file must
// stay whole, and the screen must never fill up with objects.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "core/globals.h"
#include "platform/ini.h"
#include "tests/harness.h"

namespace {

const char* const keys[] = {"tot34", "tot56", "tot78", "centen34", "centen56", "centen78",
                            "muziek", "popup", "opdrachten", "taal"};

struct run { const char* name; std::string settings; };

TEST(Monkey, RandomTapsEverywhereNeverBreakTheGame) {
    const run runs[] = {
        {"defaults, first start", ""},
        {"chosen language, short series", "[settings]\ntaal=1\nopdrachten=2\npopup=0\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=0\ncenten78=1\nmuziek=1\n"},
        {"strange values", "[settings]\ntaal=2\nopdrachten=nan\npopup=2\ntot34=-5\ntot56=inf\ntot78=1e308\ncenten34=7\ncenten56=-1\ncenten78=nan\nmuziek=3\n"},
        {"no series", "[settings]\ntaal=0\nopdrachten=0\npopup=0\n"},
    };
    for (const auto& r : runs) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(r.name) + " seed " + std::to_string(seed));
            test::harness::options o;
            o.seed = seed;
            if (!r.settings.empty()) o.settings = r.settings;
            test::harness h(o);
            std::mt19937_64 g(seed * 7919);
            std::uniform_real_distribution<double> px(-200, 2120), py(-200, 1280);
            int most = 0;
            std::set<int> seen;
            for (int f = 0; f < 10000; ++f) {
                const int what = static_cast<int>(g() % 100);
                const double x = px(g), y = py(g);
                // The quit button of the main menu would end the run early.
                if (h.screen() == game::rm_menu1 && std::abs(x - 1440) < 130 && std::abs(y - 640) < 130) continue;
                seen.insert(h.screen());
                if (what < 12) {
                    h.click(x, y);  // a tap
                } else if (what < 15) {
                    h.runtime().queue_press(x, y);  // a drag to somewhere else
                    h.runtime().queue_move(px(g), py(g));
                    h.runtime().queue_release(px(g), py(g));
                    h.frames(1);
                } else if (what < 16) {
                    h.key('R');
                } else if (what < 17) {
                    h.runtime().queue_text(std::to_string(g() % 1000));
                    h.frames(1);
                } else {
                    h.frames(1);
                }
                if (h.runtime().quitting()) break;  // the child found the quit button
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
