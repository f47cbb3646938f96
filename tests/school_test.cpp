// SPDX-License-Identifier: GPL-3.0-or-later
// A school's defaults.ini as a school's technician uses it: values that start every child's
// file, keys locked against the child's file and the settings popup, and the kiosk that keeps
// the game from being quit on a shared computer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/core.h"
#include "core/school.h"
#include "menus/menu_buttons.h"
#include "menus/menus.h"
#include "menus/popup_taal.h"
#include "platform/ini.h"
#include "settings/numeric_entry.h"
#include "settings/popup_instellingen.h"
#include "settings/toggles.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

const std::string every_key = "[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\n"
                              "muziek=1\npopup=0\nopdrachten=5\ntaal=0\n";

harness::options with(const std::optional<std::string>& school, const std::optional<std::string>& child) {
    harness::options o;
    o.school = school;
    o.settings = child;
    return o;
}

// Where the school's values meet the child's file: a new file, a file without a key, a
// language not chosen yet, a lock over the child's value, a lock without a school value.
struct start_case {
    const char* what;
    std::optional<std::string> school, child;
    std::vector<std::pair<const char*, double>> expect;  // globals after start-up, and in the file
};

TEST(school_defaults, TheSchoolsValuesStartEveryChildsFileAndLocksHoldOverIt) {
    const std::vector<start_case> cases = {
        {"new child", "[settings]\nopdrachten=10\nmuziek=0\ntaal=1\ntot34=20\n", std::nullopt,
         {{"opdrachten", 10}, {"muziek", 0}, {"taal", 1}, {"tot34", 20}, {"tot56", 500}, {"popup", 1}}},
        {"child's own values win an unlocked key", "[settings]\nopdrachten=10\ntaal=1\n", every_key,
         {{"opdrachten", 5}, {"taal", 0}}},
        {"a key the child's file lacks", "[settings]\nopdrachten=10\n", "[settings]\ntaal=0\n",
         {{"opdrachten", 10}, {"tot34", 0}, {"taal", 0}}},
        {"no language chosen yet", "[settings]\ntaal=2\n", "[settings]\ntaal=4\nopdrachten=5\n", {{"taal", 2}}},
        {"locked over the child's value", "[settings]\nmuziek=0\ntot78=50\n[locked]\nmuziek\n tot78 \n", every_key,
         {{"muziek", 0}, {"tot78", 50}, {"opdrachten", 5}}},
        {"locked without a school value", "[locked]\nopdrachten\ncenten34\n",
         "[settings]\nopdrachten=40\ncenten34=0\ntaal=0\n", {{"opdrachten", 5}, {"centen34", 1}}},
        {"no school file", std::nullopt, std::nullopt, {{"opdrachten", 5}, {"taal", 4}, {"muziek", 1}}},
        {"a school file that is no INI", "\x01\x02 garbage\n=\n[locked\n", std::nullopt, {{"opdrachten", 5}, {"taal", 4}}},
    };
    for (const start_case& c : cases) {
        SCOPED_TRACE(c.what);
        harness h{with(c.school, c.child)};
        ASSERT_TRUE(h.until_screen(rm_menu1));
        h.runtime().goto_screen(rm_menu2);  // the main menu's end saves
        h.frames(1);
        const auto file = plat::ini_file::parse(h.settings_file());
        for (auto& [key, want] : c.expect) {
            EXPECT_EQ(file.number("settings", key), want) << key;
        }
    }
}

TEST(school_defaults, APresetLanguageSkipsTheLanguageChooser) {
    harness chosen{with("[settings]\ntaal=2\n", std::nullopt)};
    ASSERT_TRUE(chosen.until_screen(rm_menu1));
    chosen.frames(30);
    EXPECT_FALSE(chosen.runtime().exists<popup_taal>());
    EXPECT_EQ(chosen.g().taal, 2);

    harness none{with("[settings]\nopdrachten=3\n", std::nullopt)};
    ASSERT_TRUE(none.until_screen(rm_menu1));
    EXPECT_TRUE(none.runtime().exists<popup_taal>());
}

TEST(school_defaults, ALockedKeyIsSavedAsTheSchoolHasItWhateverChangedIt) {
    harness h{with("[settings]\nmuziek=0\n[locked]\nmuziek\n", every_key)};
    ASSERT_TRUE(h.until_screen(rm_menu1));
    h.g().muziek = 1;
    h.g().opdrachten = 7;
    h.runtime().goto_screen(rm_menu2);
    h.frames(1);
    EXPECT_EQ(h.setting("muziek"), 0.0);
    EXPECT_EQ(h.setting("opdrachten"), 7.0);
}

TEST(school_defaults, FoldersOfTheSystemInOrderOfImportance) {
    harness h{with(std::nullopt, every_key)};
    const std::string root = h.config_dir();
    auto write = [&](const std::string& dir, const std::string& text) {
        std::filesystem::create_directories(root + dir + "/centjes");
        std::ofstream(root + dir + "/centjes/defaults.ini") << text;
    };
    write("first", "[settings]\nopdrachten=8\n[locked]\nopdrachten\n");
    write("second", "[settings]\nopdrachten=9\ntot56=70\n[locked]\ntot56\n[school]\nkiosk=1\n");
    set_config_dirs(std::vector<std::string>{root + "first", root + "second/"});
    load_school_settings();
    EXPECT_EQ(school().preset.at("opdrachten"), 8);  // the first folder is the more important
    EXPECT_EQ(school().preset.at("tot56"), 70);
    EXPECT_EQ(school().locked, (std::set<std::string>{"opdrachten", "tot56"}));
    EXPECT_TRUE(school().kiosk);

    // $XDG_CONFIG_DIRS: absolute folders only; unset or empty means /etc/xdg.
    set_config_dirs(std::nullopt);
    const char* saved = std::getenv("XDG_CONFIG_DIRS");
    const std::string keep = saved ? saved : "";
    const std::vector<std::pair<const char*, std::vector<std::string>>> env_cases = {
        {"/a:relative::/b/", {"/a", "/b/"}}, {"", {"/etc/xdg"}}, {"relative", {"/etc/xdg"}}, {":", {"/etc/xdg"}}};
    for (auto& [env, want] : env_cases) {
        setenv("XDG_CONFIG_DIRS", env, 1);
        EXPECT_EQ(config_dirs(), want) << env;
    }
    unsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(config_dirs(), std::vector<std::string>{"/etc/xdg"});
    if (saved) setenv("XDG_CONFIG_DIRS", keep.c_str(), 1);
    set_config_dirs(std::vector<std::string>{root});
}

// The settings popup of a school that locked the music, the number of exercises and the
// language.
struct locked_popup : ::testing::Test {
    harness h{with("[settings]\nmuziek=0\ntaal=1\n[locked]\nmuziek\nopdrachten\ntaal\n", every_key)};
    void SetUp() override {
        ASSERT_TRUE(h.until_screen(rm_menu1));
        h.click(cx(menu_layout::column_dx[1]), cy(menu_layout::row_dy));  // popup=0: no gate
        ASSERT_TRUE(h.runtime().exists<popup_instellingen>());
        h.frames(124);
    }
    // The padlocks drawn, as the controls they stand beside.
    int padlocks() { return static_cast<int>(h.sprites("spr_slot").size()); }
};

TEST_F(locked_popup, LockedControlsShowAPadlockAndTakeNoPressOrClick) {
    EXPECT_EQ(padlocks(), 3);
    muziek_aan& m = *h.first<muziek_aan>();
    for (const auto& s : h.sprites("spr_slot")) EXPECT_GT(s.x, m.x - 1000);  // drawn with the popup
    h.clear_sounds();
    h.press(m.x, m.y);
    EXPECT_EQ(m.on, 0);  // no pressed look
    h.release(m.x, m.y);
    EXPECT_EQ(h.g().muziek, 0);
    EXPECT_TRUE(h.sounds().empty());

    h.click_on(*h.first<vlaggen>());
    EXPECT_EQ(h.g().taal, 1);
    h.click_on(*h.first<aantal_opdrachten>());
    h.frames(3);
    EXPECT_EQ(h.first<aantal_opdrachten>()->msg, -1);  // no dialog opened
    // A click on a locked control is a click within its box: the popup stays.
    EXPECT_EQ(h.first<popup_instellingen>()->move, 0);

    // The unlocked ones work as ever, and show no padlock.
    popup_aan& gate = *h.first<popup_aan>();
    h.click_on(gate);
    EXPECT_EQ(h.g().popup, 1);
    h.click_on(*h.first<vragen_34>());
    h.frames(2);
    EXPECT_NE(h.first<vragen_34>()->msg, -1);
}

TEST_F(locked_popup, ThePadlockStandsJustPastEachLockedControlsRightEdge) {
    std::vector<const settings_control*> locked;
    for (plat::object* o : h.runtime().live_objects())
        if (auto* c = dynamic_cast<settings_control*>(o); c && c->locked()) locked.push_back(c);
    ASSERT_EQ(locked.size(), 3u);
    auto seen = h.sprites("spr_slot");
    ASSERT_EQ(seen.size(), 3u);
    for (const settings_control* c : locked) {
        const plat::rectd b = c->bounds();
        bool found = false;
        for (auto& s : seen)
            found = found || (s.y == c->y && s.x > b.right() && s.x - 24 < b.right());
        EXPECT_TRUE(found) << typeid(*c).name();
    }
}

// The kiosk: no end button, and a close of the window only while the settings are open.
TEST(kiosk, TheMainMenuHasNoEndButtonAndItsOtherThreeCloseUp) {
    for (bool from_file : {false, true}) {
        SCOPED_TRACE(from_file ? "[school] kiosk=1" : "--kiosk");
        harness::options o = with(from_file ? std::optional<std::string>("[school]\nkiosk=1\n") : std::nullopt, every_key);
        o.kiosk = !from_file;
        harness h{o};
        ASSERT_TRUE(h.until_screen(rm_menu1));
        EXPECT_FALSE(h.runtime().exists<button_end>());
        EXPECT_EQ(h.first<button_play>()->x, cx(-320));
        EXPECT_EQ(h.first<button_settings>()->x, cx(0));
        EXPECT_EQ(h.first<button_credits>()->x, cx(320));
    }
    harness plain{with("[school]\nkiosk=0\n", every_key)};
    ASSERT_TRUE(plain.until_screen(rm_menu1));
    EXPECT_TRUE(plain.runtime().exists<button_end>());
}

TEST(kiosk, TheWindowClosesOnlyWhileTheSettingsAreOpen) {
    harness::options o = with(std::nullopt, every_key);
    o.kiosk = true;
    harness h{o};
    ASSERT_TRUE(h.until_screen(rm_menu1));
    EXPECT_FALSE(h.runtime().request_close());
    h.frames(1);
    EXPECT_FALSE(h.runtime().quitting());
    EXPECT_EQ(h.count_trace("Close refused"), 1);
    test::enter_game(h, rm_spel2);
    EXPECT_FALSE(h.runtime().request_close());
    h.frames(1);
    EXPECT_FALSE(h.runtime().quitting());

    h.runtime().goto_screen(rm_menu1);
    h.frames(1);
    h.g().opdrachten = 9;
    h.click(cx(0), cy(menu_layout::row_dy));  // settings, straight in (popup=0)
    ASSERT_TRUE(h.runtime().exists<popup_instellingen>());
    EXPECT_TRUE(h.runtime().request_close());
    EXPECT_TRUE(h.runtime().quitting());
    EXPECT_EQ(h.setting("opdrachten"), 9.0);  // saved at game end

    harness free{with(std::nullopt, every_key)};
    ASSERT_TRUE(free.until_screen(rm_menu1));
    EXPECT_TRUE(free.runtime().request_close());
    EXPECT_TRUE(free.runtime().quitting());
}

}  // namespace
