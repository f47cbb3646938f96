// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the settings file, the music of each screen, the display set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/core.h"
#include "platform/ini.h"
#include "tests/harness.h"

using game::rm_init;
using game::rm_menu1;
using game::rm_menu2;
using game::rm_menu3;
using game::rm_splash;
using game::rm_spel1;
using test::harness;

namespace {

// The tests compare this with the whole file, so key order, whole numbers without decimals and the
// last newline all count.
const char* const defaults_file =
    "[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\n"
    "muziek=1\npopup=1\nopdrachten=5\ntaal=4\n";

TEST(StartUp, FirstRunCreatesTheFileWithTheTenDefaultsInOrderAndMovesToTheSplash) {
    harness h;
    EXPECT_EQ(h.screen(), rm_splash);
    EXPECT_EQ(h.settings_file(), defaults_file);
    EXPECT_EQ(h.g().taal, 4);
    EXPECT_EQ(h.g().niveau, 0);
    auto t = h.traces();
    // Stops the test here if lines are lacking, since indexing past the end below would be
    // undefined.
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], "Landscape: Other Resolution");
    EXPECT_EQ(t[1], "game_width=1920");
    EXPECT_EQ(t[2], "game_height=1080");
}

// A real window holds the first start's save until its first picture is on the screen; the
// file is then written at once, and a game that ends before that picture writes it at its end.
TEST(StartUp, FirstRunWritesTheFileOnceTheFirstPictureIsShownOrAtAnEarlierEnd) {
    for (bool end_first : {false, true}) {
        SCOPED_TRACE(end_first ? "ended before the first picture" : "first picture shown");
        harness::options o;
        // The harness otherwise boots in its constructor, and the hold set below would then come
        // after the save it is meant to delay.
        o.boot = false;
        harness h(o);
        h.runtime().hold_until_first_picture();
        h.boot();
        EXPECT_EQ(h.screen(), rm_splash);
        h.frames(1);  // the splash's first frame is drawn without waiting for the disk
        EXPECT_EQ(h.settings_file(), "");
        // Either call must release the held save at once; no frame runs between it and the check.
        if (end_first) h.runtime().quit();
        else h.runtime().first_picture_shown();
        EXPECT_EQ(h.settings_file(), defaults_file);
        if (!end_first) {
            ASSERT_TRUE(h.until_screen(rm_menu1));  // and saved as ever at the splash's end
            EXPECT_EQ(h.settings_file(), defaults_file);
        }
    }
}

TEST(StartUp, ReadsAnExistingFileAndSavesAtEveryScreenEnd) {
    harness::options o;
    o.settings = "[settings]\ntaal=1\nopdrachten=7\ntot34=12.5\n";
    harness h(o);
    EXPECT_EQ(h.g().taal, 1);
    EXPECT_EQ(h.g().opdrachten, 7);
    EXPECT_EQ(h.g().tot34, 12.5);
    EXPECT_EQ(h.g().tot56, 0);   // missing keys read as 0
    EXPECT_EQ(h.g().muziek, 0);
    ASSERT_TRUE(h.until_screen(rm_menu1));
    // A key lacking from the file gives no value, which does not equal 0.0, so this passes only if
    // the key was really written.
    EXPECT_EQ(h.setting("tot56"), 0.0);  // the splash's end wrote every key
    h.g().centen56 = 0;
    h.runtime().goto_screen(rm_menu2);
    EXPECT_EQ(h.setting("centen56"), 0.0);
}

TEST(StartUp, ClosingTheWindowSavesTheSettings) {
    harness h;
    h.until_screen(rm_menu1);
    // This changes only the value in memory, after the splash has already saved; the 2 found in
    // the file below must come from quit().
    h.g().taal = 2;
    h.runtime().quit();
    EXPECT_TRUE(h.runtime().quitting());
    EXPECT_EQ(h.setting("taal"), 2.0);
}

// Files a parent or a broken disk might leave; the game must start and run on each.
struct bad_file { const char* name; std::string text; double opdrachten, taal, tot34; };

// A key that is missing or holds no number reads as 0, except taal, which becomes 4. Text after
// the digits spoils a number, so 12abc gives 0, while nan, inf and overflow to infinity are kept
// as values.
TEST(SettingsFile, StrangeFilesStartAndRunAndNumbersAreUsedAsTheyStand) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    // The garbage text needs its explicit length because it holds NUL bytes: built from a plain C
    // string it would end after 8 bytes. In "long comment" the 8 characters of comment= and 191 of
    // x put taal=2 at offset 199, where a reader that cut lines into pieces could mistake it for a
    // key.
    const bad_file files[] = {
        {"empty", "", 0, 4, 0},
        {"garbage", std::string("\x01\xff\xfe[[[=\n\0\0zz\x80=\x90\n", 17), 0, 4, 0},
        {"no section", "tot34=5\nopdrachten=3\n", 0, 4, 0},
        {"other section", "[other]\nopdrachten=3\n", 0, 4, 0},
        {"reordered", "[settings]\ntaal=2\nopdrachten=3\ntot34=9\n", 3, 2, 9},
        {"extra keys", "[settings]\nfoo=1\nopdrachten=3\nbar=x\n", 3, 4, 0},
        {"not numbers", "[settings]\nopdrachten=veel\ntaal=\ntot34=12abc\n", 0, 4, 0},
        {"quoted", "[settings]\nopdrachten=\"6.000000\"\ntaal=\"1\"\n", 6, 1, 0},
        {"nan and inf", "[settings]\nopdrachten=nan\ntaal=inf\ntot34=-inf\n", nan, inf, -inf},
        {"huge", "[settings]\nopdrachten=1e308\ntaal=-1e308\ntot34=1e999\n", 1e308, -1e308, inf},
        {"long line", "[settings]\nopdrachten=" + std::string(5000, '9') + "\n", -1, 4, 0},
        // A line is one line whatever its length: its tail never becomes a key of its own.
        {"long comment", "[settings]\ncomment=" + std::string(191, 'x') + "taal=2\nopdrachten=3\n", 3, 4, 0},
        {"long value", "[settings]\nopdrachten=" + std::string(400, '0') + "7\ntot34=" + std::string(300, ' ') + "8\n", 7, 4, 8},
        {"long section", "[" + std::string(300, 's') + "]\ntaal=1\n[settings]\ntaal=2 ; " + std::string(300, ';') + "\n", 0, 2, 0},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        harness::options o;
        // Even empty text counts as an existing file: the "empty" case expects opdrachten 0, where
        // a first run without a file gets 5.
        o.settings = f.text;
        harness h(o);
        // NaN does not equal itself, so two NaNs have to be matched explicitly or the "nan and
        // inf" case could never pass.
        auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
        // In the table -1 means that the value is not checked, as for the number of 5000 nines.
        if (f.opdrachten != -1) {
            EXPECT_PRED2(same, h.g().opdrachten, f.opdrachten);
        }
        EXPECT_PRED2(same, h.g().taal, f.taal);
        EXPECT_PRED2(same, h.g().tot34, f.tot34);
        ASSERT_TRUE(h.until_screen(rm_menu1));
        h.runtime().goto_screen(rm_spel1);
        h.frames(200);
        // Leaving the game screen saves the settings again, after 200 frames of play with the odd
        // values.
        h.runtime().goto_screen(rm_menu1);
        h.frames(5);
        // What was read goes back as it was read.
        auto back = h.setting("opdrachten");
        ASSERT_TRUE(back.has_value());
        // Compared with the value in memory rather than the table's, so the case marked -1 is
        // covered too.
        EXPECT_PRED2(same, *back, h.g().opdrachten);
    }
}

TEST(SettingsFile, ASaveKilledAtAnyMomentLeavesACompleteFile) {
    std::string dir = test::temp_dir();
    std::string path = dir + "savevostrelin.ini";
    std::vector<std::pair<std::string, double>> keys = {
        {"tot34", 100}, {"tot56", 500}, {"tot78", 2500}, {"centen34", 1}, {"centen56", 1},
        {"centen78", 1}, {"muziek", 1}, {"popup", 1}, {"opdrachten", 5}, {"taal", 0}};
    // A complete file must exist before the first round, because a child may be killed before its
    // first save finishes.
    ASSERT_TRUE(plat::write_ini_atomic(path, "settings", keys));
    // More rounds with CENTJES_KILL_ROUNDS=n.
    const char* env = std::getenv("CENTJES_KILL_ROUNDS");
    // atoi gives 0 for text that is not a number, and then no round is run.
    const int rounds = env ? std::atoi(env) : 25;
    for (int round = 0; round < rounds; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child saves in an endless loop and never gets back to the test framework; only the
        // kill ends it.
        if (pid == 0) {
            auto k = keys;
            for (long i = 0;; ++i) {
                // Index 9 is taal, the one value that differs from save to save, running through
                // 0, 1 and 2.
                k[9].second = static_cast<double>(i % 3);
                plat::write_ini_atomic(path, "settings", k);
            }
        }
        // The delay grows by 997 microseconds a round, from 2000 to 25928 at round 24, and then
        // starts again, so the kills land at different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + 997 * (round % 25)));
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up a save.
        kill(pid, SIGKILL);
        // Waits until the child is really gone; otherwise it might still be writing while the file
        // is read, and dead children would pile up over the rounds.
        waitpid(pid, nullptr, 0);
        auto f = plat::ini_file::load(path);
        for (auto& [name, v] : keys) {
            auto got = f.number("settings", name);
            ASSERT_TRUE(got.has_value()) << name << " missing after kill " << round;
            // Which taal was saved last depends on the moment of the kill, so for that key only
            // its presence is checked.
            if (name != "taal") {
                EXPECT_EQ(*got, v);
            }
        }
    }
    test::remove_tree(dir);
}

// Exact equality is meant: a value such as 0.1 has no exact binary form, so its text needs enough
// digits to lead back to the same double.
TEST(SettingsFile, NumbersWrittenReadBackExactly) {
    for (double v : {0.0, 100.0, 2.5, -3.25, 19000.0, 0.1, 1e308, -1e-300}) {
        auto back = plat::parse_number(plat::format_number(v));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, v);
    }
    // NaN would fail the equality check in the loop, so it is tested by itself.
    EXPECT_TRUE(std::isnan(*plat::parse_number(plat::format_number(std::nan("")))));
    EXPECT_EQ(*plat::parse_number(plat::format_number(-HUGE_VAL)), -HUGE_VAL);
}

// The browser build writes numbers without std::to_chars; its files must read and look the same.
TEST(SettingsFile, NumbersWrittenWithoutToCharsMatchToChars) {
    // The list reaches both ends of the range, 5e-324 being the smallest positive double and
    // 1.7976931348623157e308 the largest, and has neighbours such as 1e-4 and 1e-5 or 1e16 and
    // 1e21, where the choice between plain and exponent notation matters.
    const double cases[] = {0.0, -0.0, 1.0, 100.0, 2.5, -3.25, 19000.0, 0.1, 0.3, 1.0 / 3, 2.0 / 3,
                            1e-4, 1e-5, 0.00123, 123456789.0, 1e15, 1e16, 1.5e17, 1e21, 1e22, 5e-324,
                            1e308, -1e-300, 1.7976931348623157e308, 4503599627370497.0, 0.000999,
                            9.999999999999999e22, 12345.678, -0.5, 1e100, 2.5e-7};
    for (double v : cases) EXPECT_EQ(plat::shortest_number_text(v), plat::format_number(v)) << v;
    // The fixed seed gives the same 20000 patterns on each run, so a failure can be repeated.
    std::mt19937_64 r(7);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = r();
        double v;
        // Copying random bits into the double spreads the cases over all exponents, which drawing
        // from a numeric range would not do; memcpy avoids reading an integer through a double
        // pointer.
        std::memcpy(&v, &bits, sizeof v);
        // About one pattern in 2048 has all exponent bits set and is an infinity or NaN.
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(plat::shortest_number_text(v), plat::format_number(v)) << v;
    }
}

// The missing opdrachten reads as 0, so the series counts as done before any exercise is played.
// The trace count adds up over the run: 1 on the splash, still 1 on the menu, 2 after the game's
// first frame.
TEST(SeriesWatch, AFileWithoutOpdrachtenOpensTheEndPopupOnTheSplashAndInGames) {
    harness::options o;
    o.settings = "[settings]\ntaal=0\n";
    harness h(o);
    h.frames(1);
    EXPECT_EQ(h.screen(), rm_splash);
    EXPECT_EQ(h.count_trace("Create popup end"), 1);
    ASSERT_TRUE(h.until_screen(rm_menu1));
    h.frames(3);
    EXPECT_EQ(h.count_trace("Create popup end"), 1);  // not on menu screens
    h.runtime().goto_screen(rm_spel1);
    h.frames(1);
    EXPECT_EQ(h.count_trace("Create popup end"), 2);
}

TEST(Music, EachScreenGetsItsMusicAndTheMenuMusicRunsOnBetweenMenus) {
    harness::options o;
    o.settings = "[settings]\nmuziek=1\ntaal=0\nopdrachten=5\n";
    harness h(o);
    h.frames(1);
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"stop", "bg_music_2"}));  // the splash
    ASSERT_TRUE(h.until_screen(rm_menu1));
    h.frames(1);
    EXPECT_TRUE(h.playing("bg_music_1"));
    // Emptied here so that the check after both menu changes sees only what those changes caused.
    h.clear_sounds();
    h.runtime().goto_screen(rm_menu2);
    h.frames(2);
    h.runtime().goto_screen(rm_menu3);
    h.frames(2);
    EXPECT_TRUE(h.sounds().empty());  // no break from one menu to the next
    h.runtime().goto_screen(rm_spel1);
    h.frames(1);
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"stop", "bg_music_2"}));
    h.clear_sounds();
    h.runtime().restart_screen();
    h.frames(1);
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"stop", "bg_music_2"}));  // every exercise
    h.clear_sounds();
    h.runtime().goto_screen(rm_menu3);
    h.frames(1);
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"stop", "bg_music_1"}));
}

TEST(Music, WithSoundOffNothingPlaysYetEveryScreenStartStopsAllSounds) {
    harness::options o;
    o.settings = "[settings]\nmuziek=0\ntaal=0\nopdrachten=5\n";
    harness h(o);
    h.until_screen(rm_menu1);
    h.frames(2);
    h.runtime().goto_screen(rm_spel1);
    h.frames(2);
    // This loop would also pass on an empty list; the count below makes sure that the splash, the
    // menu and the game each sent their stop.
    for (auto& s : h.sounds()) EXPECT_EQ(s, "stop");
    EXPECT_GE(h.sounds().size(), 3u);
}

// The view is given in layout units, so a negative left or top is extra room outside the 1920 x
// 1080 layout, with as much again on the opposite side.
struct display_case { int w, h; const char* line; plat::rectd view; double bg_scale; };

TEST(Display, TheViewHoldsTheWholeLayoutAtTheDisplaysAspectAndBg1CoversIt) {
    // At 2048 x 1536 the width stays 1920 and the height becomes 1920 * 1536 / 2048 = 1440; the
    // extra 360 is split in two, so top is -180, and the background grows by 1440 / 1080. At 2340
    // x 1080 the height stays and the width grows, giving left -210 and scale 2340 / 1920 =
    // 1.21875. The trace line follows the layout's direction, so 1080 x 1920 still says Landscape.
    const display_case cases[] = {
        {1920, 1080, "Landscape: Other Resolution", {0, 0, 1920, 1080}, 1},
        {2048, 1536, "Landscape: Other Resolution", {0, -180, 1920, 1440}, 1440.0 / 1080},
        {2560, 1600, "Landscape: Other Resolution", {0, -60, 1920, 1200}, 1200.0 / 1080},
        {2340, 1080, "Landscape: iPhone X Resolution", {-210, 0, 2340, 1080}, 1.21875},
        {1080, 1920, "Landscape: Other Resolution", {0, -1166.6666666666667, 1920, 3413.3333333333335}, 3413.3333333333335 / 1080},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        harness::options o;
        o.width = c.w;
        o.height = c.h;
        o.settings = "[settings]\ntaal=0\nopdrachten=5\n";
        harness h(o);
        EXPECT_EQ(h.traces().at(0), c.line);
        const plat::rectd& v = h.runtime().view();
        EXPECT_NEAR(v.left, c.view.left, 1e-6);
        EXPECT_NEAR(v.top, c.view.top, 1e-6);
        EXPECT_NEAR(v.width, c.view.width, 1e-6);
        EXPECT_NEAR(v.height, c.view.height, 1e-6);
        // Unequal proportions would stretch the picture on the display, so this ratio is held far
        // tighter than the edges above.
        EXPECT_NEAR(v.height / v.width, static_cast<double>(c.h) / c.w, 1e-12);
        ASSERT_TRUE(h.until_screen(rm_menu1));
        h.frames(1);
        auto bg = h.sprites("bg_1");
        ASSERT_EQ(bg.size(), 1u);
        EXPECT_NEAR(bg[0].xscale, c.bg_scale, 1e-9);
        EXPECT_EQ(bg[0].xscale, bg[0].yscale);
        EXPECT_EQ(bg[0].x, 960);
        EXPECT_EQ(bg[0].y, 540);
        // The 1920 x 1080 image at that scale covers every edge of the view.
        EXPECT_LE(960 - 960 * bg[0].xscale, v.left + 1e-9);
        // The slack absorbs rounding, as image and view edges may coincide: at 1920 x 1080 both
        // right edges are at 1920.
        EXPECT_GE(960 + 960 * bg[0].xscale, v.right() - 1e-9);
        EXPECT_LE(540 - 540 * bg[0].yscale, v.top + 1e-9);
        EXPECT_GE(540 + 540 * bg[0].yscale, v.bottom() - 1e-9);
    }
}

TEST(Display, PortraitLayoutsTakeTheirOwnTwoCases) {
    std::string line;
    // The layout here is 1080 x 1920. A 1080 x 2340 display has ratio 2.17, so the width stays and
    // the extra 420 of height puts top at -210.
    auto v = game::view_for(1080, 1920, 1080, 2340, &line);
    EXPECT_EQ(line, "Portrait: iPhone X Resolution");
    EXPECT_NEAR(v.height, 2340, 1e-9);
    EXPECT_NEAR(v.top, -210, 1e-9);
    // The ratio 2048 / 1536 = 1.33 is below the threshold, so the height stays 1920, the width
    // becomes 1920 * 1536 / 2048 = 1440, and left is -(1440 - 1080) / 2 = -180.
    v = game::view_for(1080, 1920, 1536, 2048, &line);
    EXPECT_EQ(line, "Portrait: Other Resolution");
    EXPECT_NEAR(v.width, 1440, 1e-9);
    EXPECT_NEAR(v.left, -180, 1e-9);
    // 16:9 exactly is above the portrait threshold 1.7777.
    game::view_for(1080, 1920, 1080, 1920, &line);
    EXPECT_EQ(line, "Portrait: iPhone X Resolution");
}

// A tablet turned or a window resized: the display set-up runs again for the new shape, with
// its trace lines, and the game goes on where it was (same screen, same question, the
// settings untouched).
TEST(Display, ANewShapeGetsTheDisplaySetUpAgainAndTheGameGoesOn) {
    harness::options o;
    o.settings = "[settings]\ntaal=1\nopdrachten=5\n";
    harness h(o);
    ASSERT_TRUE(h.until_screen(rm_menu1));
    h.frames(2);
    h.clear_traces();
    h.frames(30);
    EXPECT_TRUE(h.traces().empty()) << "an unchanged display sets nothing up again";
    const display_case shapes[] = {
        {2048, 1536, "Landscape: Other Resolution", {0, -180, 1920, 1440}, 1440.0 / 1080},
        {2340, 1080, "Landscape: iPhone X Resolution", {-210, 0, 2340, 1080}, 1.21875},
        {1080, 1920, "Landscape: Other Resolution", {0, -1166.6666666666667, 1920, 3413.3333333333335}, 3413.3333333333335 / 1080},
        {1920, 1080, "Landscape: Other Resolution", {0, 0, 1920, 1080}, 1},
    };
    // All shapes are applied to one running game, so each set-up starts from the view that the
    // previous shape left behind.
    for (const auto& c : shapes) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        h.clear_traces();
        h.resize_display(c.w, c.h);
        h.frames(1);
        std::vector<std::string> want = {c.line, "game_width=1920", "game_height=1080"};
        // The whole list is compared, so a set-up that ran twice for one resize would fail as
        // well.
        EXPECT_EQ(h.traces(), want);
        const plat::rectd& v = h.runtime().view();
        EXPECT_NEAR(v.left, c.view.left, 1e-6);
        EXPECT_NEAR(v.top, c.view.top, 1e-6);
        EXPECT_NEAR(v.width, c.view.width, 1e-6);
        EXPECT_NEAR(v.height, c.view.height, 1e-6);
        // The view is checked after one frame, the background only after this second one.
        h.frames(1);
        auto bg = h.sprites("bg_1");
        ASSERT_EQ(bg.size(), 1u);
        EXPECT_NEAR(bg[0].xscale, c.bg_scale, 1e-9) << "the menu's background covers the new view";
        EXPECT_EQ(h.screen(), rm_menu1);
    }
    // In the middle of an exercise: the same question stays, and so does the series.
    h.runtime().goto_screen(rm_spel1);
    h.frames(40);
    // Returns a copy of the text, or an empty string when no question is shown, so the result
    // stays valid while later frames draw.
    auto question = [&] {
        const auto* t = h.text_containing("Put down");
        return t ? t->text : std::string();
    };
    std::string asked = question();
    // Without this, two empty strings would pass below as the same question.
    ASSERT_FALSE(asked.empty());
    std::string file = h.settings_file();
    h.resize_display(2048, 1536);
    h.frames(5);
    EXPECT_EQ(h.screen(), rm_spel1);
    EXPECT_EQ(question(), asked);
    EXPECT_EQ(h.settings_file(), file);
    // The last shape above had top 0, so -180 proves that the resize took effect and that the
    // question outlived a real change.
    EXPECT_NEAR(h.runtime().view().top, -180, 1e-6);
}

}  // namespace
