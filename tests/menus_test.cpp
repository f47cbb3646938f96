// SPDX-License-Identifier: GPL-3.0-or-later
// The menus as a child meets them: the splash, the language choice on first start, the main
// menu with its popups, the level and game choice, and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/assets.h"
#include "core/blocking.h"
#include "core/layers.h"
#include "exercises/exercises.h"
#include "games/game1/control.h"
#include "menus/game_choice.h"
#include "menus/menu_buttons.h"
#include "menus/menus.h"
#include "menus/popup_credits.h"
#include "menus/popup_taal.h"
#include "menus/splash.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// Main menu and level choice buttons, as offsets from the centre.
constexpr double row = menu_layout::row_dy, first_x = menu_layout::column_dx[0], second_x = menu_layout::column_dx[1],
                 third_x = menu_layout::column_dx[2], fourth_x = menu_layout::column_dx[3];
void click_play(harness& h) { h.click_c(first_x, row); }
void click_settings(harness& h) { h.click_c(second_x, row); }
void click_credits(harness& h) { h.click_c(third_x, row); }
void click_end(harness& h) { h.click_c(fourth_x, row); }
// The game choice's tile of a game.
tile_place tile(int game) { return registered_game(game).tile; }

// On the main menu with a chosen language.
harness::options chosen(int taal = 0, const std::string& extra = "") { return test::game_options(taal, 5, extra); }
// The ASSERT_ macros need a function that returns void, and a failing one leaves only that
// function. The harness starts on the splash, so this runs frames until the main menu is there.
void to_menu1(harness& h) { ASSERT_TRUE(h.until_screen(rm_menu1)); }

// The settings popup and the parental gate come from the settings layer; these stand in.
struct fake_gate : plat::object {};
struct fake_settings : plat::object {};
void plug_fake_settings() {
    auto& s = menu_settings();
    s.create_gate = [](double x, double y, int d) { plat::rt().create<fake_gate>(x, y, d); };
    s.create_settings = [](double x, double y, int d) { plat::rt().create<fake_settings>(x, y, d); };
    block_while_open<fake_gate>(blocks::menu);
    block_while_open<fake_settings>(blocks::menu);
}

// While a blocker exists, none of the four buttons acts; only "Settings" is still written.
// (A click on settings also sends a credits popup away: `with_settings` leaves it out.)
void expect_buttons_do_nothing(harness& h, bool with_settings = true) {
    // The blocker may itself be one of the objects counted, so the checks compare with the numbers
    // from before the clicks and not with zero.
    const int credits = h.count<popup_credits>();
    const int gates = h.count<fake_gate>(), settings = h.count<fake_settings>();
    // Drops the line of the click that opened the blocker. Otherwise the counts below would
    // include it.
    h.clear_traces();
    click_play(h);
    click_credits(h);
    click_end(h);
    if (with_settings) click_settings(h);
    EXPECT_EQ(h.screen(), rm_menu1);
    EXPECT_FALSE(h.runtime().quitting());
    // Counts cannot be negative, so a sum of zero means that none of the three buttons wrote its
    // line.
    EXPECT_EQ(h.count_trace("Play") + h.count_trace("Credits") + h.count_trace("End"), 0);
    // The settings button writes its line before it looks whether it is blocked, so one line is
    // right here even though nothing opens.
    EXPECT_EQ(h.count_trace("Settings"), with_settings ? 1 : 0);
    // At most as many as before: a popup that is leaving may vanish during these frames, but a
    // second one must not appear.
    EXPECT_LE(h.count<popup_credits>(), credits);
    EXPECT_EQ(h.count<fake_gate>(), gates);
    EXPECT_EQ(h.count<fake_settings>(), settings);
}

// Looks in the last drawn frame for the half-transparent rectangle that dims the screen behind a
// popup. It is recognised by its alpha and by reaching 500 beyond the view on every side, so a
// change to either in the drawing code must be made here too.
bool dark_layer_drawn(harness& h) {
    const plat::rectd& v = h.runtime().view();
    for (auto& c : h.display().last().cmds())
        if (c.kind == plat::draw_cmd::rect && c.alpha == 0.5 && c.x == -500 && c.y == -500 &&
            c.x2 == v.right() + 500 && c.y2 == v.bottom() + 500)
            return true;
    return false;
}

// The frames the splash stands after start-up: the next one is the main menu's first.
int splash_frames() {
    harness h;
    int n = 0;
    while (h.screen() == rm_splash && n < 1000) {
        h.frames(1);
        ++n;
    }
    EXPECT_EQ(h.screen(), rm_menu1);
    return n;
}

// A type_info cannot be copied, hence the pointer. What typeid refers to lives until the program
// ends, so the pointer stays valid. The offsets are from the centre of the screen.
struct placed { const std::type_info* kind; double dx, dy; int depth; };
// The screen's own objects in the order they were made, against what the builder must make.
void expect_built(harness& h, const std::vector<placed>& want) {
    // Persistent objects outlive a change of screen and are not the builder's work, so they are
    // left out before the order is compared.
    std::vector<plat::object*> mine;
    for (plat::object* o : h.runtime().live_objects()) if (!o->persistent) mine.push_back(o);
    // More objects than wanted are accepted, as long as they come after the listed ones. Fewer
    // must stop here, because the loop indexes mine by the length of want.
    ASSERT_GE(mine.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].kind->name());
        // typeid gives the type of the real object only through a reference or a dereferenced
        // pointer. On the pointer itself it would give plat::object* for each entry.
        const plat::object& got = *mine[i];
        EXPECT_EQ(typeid(got), *want[i].kind);
        EXPECT_EQ(mine[i]->xprevious, cx(want[i].dx));
        EXPECT_EQ(mine[i]->yprevious, cy(want[i].dy));
        EXPECT_EQ(mine[i]->depth, want[i].depth);
    }
}

// ------------------------------------------------------------------ screens

TEST(MenuScreens, EachBuilderMakesItsObjectsInOrderAtTheirPlaces) {
    harness h(chosen());
    to_menu1(h);
    h.runtime().goto_screen(rm_menu1);  // built again, outside a frame: nothing has moved yet
    using layer::controls;
    // bg_1 puts itself behind everything.
    expect_built(h, {{&typeid(bg_1), 0, 0, layer::backdrop}, {&typeid(button_settings), -160, 100, controls},
                     {&typeid(button_play), -480, 100, controls}, {&typeid(button_credits), 160, 100, controls},
                     {&typeid(button_end), 480, 100, controls}});
    EXPECT_FALSE(h.runtime().exists<popup_taal>());
    h.runtime().goto_screen(rm_menu2);
    expect_built(h, {{&typeid(bg_2), 0, 0, layer::menu_background}, {&typeid(button_34), -160, 100, controls},
                     {&typeid(button_terug), -480, 100, controls}, {&typeid(button_56), 160, 100, controls},
                     {&typeid(button_78), 480, 100, controls}});
    h.g().niveau = 34;
    h.runtime().goto_screen(rm_menu3);
    expect_built(h, {{&typeid(button_terug2), -740, -365, controls}, {&typeid(bg_spel), 0, 0, layer::table},
                     {&typeid(game_1), -346, -237, controls}, {&typeid(game_6), -346, 237, controls},
                     {&typeid(game_2), 124, -237, controls}, {&typeid(game_5), 124, 237, controls},
                     {&typeid(game_4), 594, -237, controls}, {&typeid(game_3), 594, 237, controls}});
}

// One walk through the real buttons, there and back. It checks that each back button leads one
// screen up and that the level survives both the game and the return.
TEST(MenuScreens, PlayALevelAGameAndAllTheWayBack) {
    harness h(chosen());
    to_menu1(h);
    h.clear_traces();
    click_play(h);
    EXPECT_EQ(h.screen(), rm_menu2);
    // Compares the whole list, so any extra line written while changing screens fails as well.
    EXPECT_EQ(h.traces(), std::vector<std::string>{"Play"});
    h.click_c(third_x, row);
    EXPECT_EQ(h.screen(), rm_menu3);
    EXPECT_EQ(h.g().niveau, 56);
    h.click_c(tile(1).dx, tile(1).dy);
    ASSERT_EQ(h.screen(), rm_spel1);
    EXPECT_TRUE(h.runtime().exists<control>());
    h.click_c(back_button_dx, back_button_dy);  // the game's back button
    EXPECT_EQ(h.screen(), rm_menu3);
    EXPECT_EQ(h.g().niveau, 56);
    h.click_c(back_button_dx, back_button_dy);  // button_terug2, in the same place
    EXPECT_EQ(h.screen(), rm_menu2);
    h.click_c(first_x, row);  // button_terug
    EXPECT_EQ(h.screen(), rm_menu1);
    EXPECT_EQ(h.g().niveau, 56);  // kept until another level is chosen
    EXPECT_FALSE(h.runtime().exists<popup_taal>());
}

// Each case gets a new harness, so a level or screen left by one case cannot make the next one
// pass.
TEST(MenuScreens, EveryLevelButtonSetsItsLevelAndEveryTileOpensItsGame) {
    // The first column is missing because on this screen it holds the back button.
    const std::pair<double, double> levels[] = {{second_x, 34}, {third_x, 56}, {fourth_x, 78}};
    for (auto [x, niveau] : levels) {
        harness h(chosen());
        to_menu1(h);
        h.runtime().goto_screen(rm_menu2);
        h.click_c(x, row);
        EXPECT_EQ(h.screen(), rm_menu3);
        EXPECT_EQ(h.g().niveau, niveau);
    }
    // This local type hides the function tile() of the same name. The offsets are written out
    // instead of taken from game_choice_layout, so moving a tile in that table makes this test
    // fail.
    struct tile { double dx, dy; int screen; };
    const tile tiles[] = {{-346, -237, rm_spel1}, {124, -237, rm_spel2}, {594, -237, rm_spel4},
                          {-346, 237, rm_spel6},  {124, 237, rm_spel5},  {594, 237, rm_spel3}};
    for (const tile& t : tiles) {
        SCOPED_TRACE(t.screen);
        harness h(chosen());
        to_menu1(h);
        h.g().niveau = 78;
        h.runtime().goto_screen(rm_menu3);
        // Its far corner still counts: the whole tile is the target.
        h.click_c(t.dx + 205, t.dy + 195);
        // For game 1 the click falls at 960 - 346 + 205 = 819 and 540 - 237 + 195 = 498, still
        // left of the next column, whose tile at the same reach begins at 1084 - 205 = 879.
        EXPECT_EQ(h.screen(), t.screen);
        EXPECT_EQ(h.g().niveau, 78);
    }
}

// ------------------------------------------------------------------ main menu

TEST(MainMenu, EndQuitsAndTheSettingsFileHoldsTheCurrentSettings) {
    harness h(chosen(2));
    to_menu1(h);
    // Changed after the start, straight in the game's state, so these values can only reach the
    // file if ending the game saves them.
    h.g().tot34 = 42;
    h.g().popup = 0;
    click_end(h);
    EXPECT_EQ(h.count_trace("End"), 1);
    EXPECT_TRUE(h.runtime().quitting());
    EXPECT_EQ(h.setting("tot34"), 42.0);
    EXPECT_EQ(h.setting("popup"), 0.0);
    EXPECT_EQ(h.setting("taal"), 2.0);
}

TEST(MainMenu, CreditsBlocksTheButtonsFromItsCreationUntilItIsDestroyed) {
    harness h(chosen());
    to_menu1(h);
    click_credits(h);
    EXPECT_EQ(h.count_trace("Credits"), 1);
    ASSERT_EQ(h.count<popup_credits>(), 1);
    EXPECT_EQ(h.first<popup_credits>()->depth, layer::credits);
    // Sliding in, left of the buttons.
    expect_buttons_do_nothing(h, false);
    EXPECT_EQ(h.count<popup_credits>(), 1);  // no second one
    // Standing over the buttons: the first of the clicks lands on it and sends it away.
    h.frames(130);
    popup_credits* c = h.first<popup_credits>();
    ASSERT_EQ(c->x, 960);
    expect_buttons_do_nothing(h, false);
    EXPECT_EQ(c->move, 1);
    // Leaving, right of the buttons, until it is gone.
    while (h.runtime().exists<popup_credits>() && c->x < 2900) h.frames(1);
    ASSERT_TRUE(h.runtime().exists<popup_credits>());
    expect_buttons_do_nothing(h);  // settings too: it is leaving already
    h.frames(20);
    ASSERT_FALSE(h.runtime().exists<popup_credits>());
    click_play(h);
    EXPECT_EQ(h.screen(), rm_menu2);
}

TEST(MainMenu, SettingsSendsTheCreditsAwayAndOpensNothingInThatClick) {
    harness h(chosen());
    plug_fake_settings();
    to_menu1(h);
    // With this value the settings button would open the gate, so finding no gate after the click
    // shows that the credits took precedence.
    h.g().popup = 1;
    click_credits(h);
    // The opening click put it at -885, and 19 steps of 15 make -600.
    h.frames(19);
    // Still far left: the click lands on the settings button only, not on the panel.
    popup_credits* c = h.first<popup_credits>();
    ASSERT_EQ(c->x, -600);
    h.clear_traces();
    click_settings(h);
    EXPECT_EQ(h.traces(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(c->move, 1);
    EXPECT_EQ(c->x, -585);
    EXPECT_FALSE(h.runtime().exists<fake_gate>());
    EXPECT_FALSE(h.runtime().exists<fake_settings>());
    // 110 steps of 15 from -585 give 1065, past the 960 where a popup that was not sent away would
    // stand still.
    h.frames(110);
    EXPECT_EQ(c->x, 1065);  // it did not stop in the middle
    click_settings(h);     // still there: nothing opens
    EXPECT_FALSE(h.runtime().exists<fake_gate>());
    // The click above left it at 1080. It needs 128 frames to reach 3000 and one more to go, so
    // 150 are enough.
    h.frames(150);
    ASSERT_FALSE(h.runtime().exists<popup_credits>());
    click_settings(h);
    ASSERT_TRUE(h.runtime().exists<fake_gate>());
}

TEST(MainMenu, SettingsOpensTheGateOnlyWhenPopupIsOneAndBothBlockTheMenu) {
    struct k { double popup; bool gate; };
    // The value 2 is there to show that the gate asks for exactly one: any other value, not just
    // zero, goes straight to the settings.
    for (const k& c : {k{1, true}, k{0, false}, k{2, false}}) {
        SCOPED_TRACE(c.popup);
        harness h(chosen());
        plug_fake_settings();
        to_menu1(h);
        h.g().popup = c.popup;
        h.clear_traces();
        click_settings(h);
        EXPECT_EQ(h.traces(), std::vector<std::string>{"Settings"});
        ASSERT_EQ(h.count<fake_gate>(), c.gate ? 1 : 0);
        ASSERT_EQ(h.count<fake_settings>(), c.gate ? 0 : 1);
        // The two branches have different pointer types, so one is cast to the shared base to give
        // the conditional expression a common type.
        plat::object* p = c.gate ? static_cast<plat::object*>(h.first<fake_gate>()) : h.first<fake_settings>();
        // The gate is made in the centre, the settings popup at the place where popups begin their
        // slide. The fake has no motion, so x is still what the menu passed.
        EXPECT_EQ(p->x, c.gate ? cx(0) : popup_start_x);
        EXPECT_EQ(p->y, menu_layout::popup_y);
        EXPECT_EQ(p->depth, c.gate ? layer::gate : layer::settings);
        expect_buttons_do_nothing(h);
        // From here p must not be used. The click that follows shows that the block ends with the
        // object and leaves nothing behind in the menu.
        p->destroy();
        click_play(h);
        EXPECT_EQ(h.screen(), rm_menu2);
    }
}

TEST(MainMenu, WithoutTheSettingsLayerTheSettingsButtonOnlyWritesItsLine) {
    harness h(chosen());
    to_menu1(h);
    menu_settings() = {};  // as before the settings layer is installed
    h.clear_traces();
    click_settings(h);
    EXPECT_EQ(h.traces(), std::vector<std::string>{"Settings"});
    EXPECT_FALSE(blocked(blocks::menu));
    click_play(h);
    EXPECT_EQ(h.screen(), rm_menu2);
}

// ------------------------------------------------------------------ first start

TEST(FirstStart, TheLanguagePopupRisesTheButtonsWaitAndAFlagChooses) {
    // Walks through a first start from the rising popup to a chosen and stored language. The popup
    // starts at 1880 and rises 10 a frame until 540, and the frames of the clicks count too.
    harness h;  // no settings file: popup is 1, so settings would open the gate
    plug_fake_settings();
    to_menu1(h);
    popup_taal* p = h.first<popup_taal>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->depth, layer::language_popup);
    EXPECT_EQ(p->x, cx(0));
    EXPECT_EQ(p->y, 1870);  // the first frame has moved it once
    EXPECT_TRUE(dark_layer_drawn(h));
    EXPECT_TRUE(h.shows_text("Language"));
    EXPECT_TRUE(h.shows_text("Choose your language:"));
    // The game's name stands on the shop's sign from the first frame, beneath the popup.
    {
        // Keeps one copy of the texts in drawing order. The iterators that at() returns can be
        // compared only because they all point into this same vector.
        const auto seen = h.texts();
        auto at = [&](const std::string& s) {
            return std::find_if(seen.begin(), seen.end(), [&](const test::text_seen& t) { return t.text == s; });
        };
        ASSERT_NE(at("Centjes"), seen.end());
        // Drawn earlier means lying beneath. A missing "Language" would give end() and pass here,
        // but its presence was already checked above.
        EXPECT_LT(at("Centjes"), at("Language"));
    }
    expect_buttons_do_nothing(h);  // four frames
    // The first frame, four clicks and these 128 make 133 frames: 1880 - 1330 = 550, one step
    // short of the resting place.
    h.frames(128);
    EXPECT_EQ(p->y, 550);
    h.frames(1);  // the 134th frame
    EXPECT_EQ(p->y, 540);
    // More frames at the resting place, to show that it stops there and does not rise on.
    h.frames(30);
    EXPECT_EQ(p->y, 540);
    expect_buttons_do_nothing(h);
    EXPECT_EQ(h.count<popup_NL>(), 1);
    EXPECT_EQ(h.count<popup_ENG>(), 1);
    EXPECT_EQ(h.count<popup_FR>(), 1);
    h.clear_traces();
    // The English flag lies over the hidden settings button: that click reaches both, and the
    // button, still blocked when it hears it, only writes its line.
    h.click_c(taal_flag_offsets[1].dx, taal_flag_offsets[1].dy);
    EXPECT_EQ(h.g().taal, 1);
    // The order is tested as well: the button hears the click before the flag does. The other way
    // round, the popup would be gone by then and the button would open the gate.
    EXPECT_EQ(h.traces(), (std::vector<std::string>{"Settings", "Taal:1"}));
    EXPECT_FALSE(h.runtime().exists<fake_gate>());
    EXPECT_FALSE(h.runtime().exists<popup_taal>());
    EXPECT_EQ(h.count<popup_NL>() + h.count<popup_ENG>() + h.count<popup_FR>(), 0);
    EXPECT_FALSE(dark_layer_drawn(h));
    EXPECT_TRUE(h.shows_text("Centjes"));
    click_play(h);  // the next click acts at once
    EXPECT_EQ(h.screen(), rm_menu2);
    EXPECT_EQ(h.setting("taal"), 1.0);
    // Goes back to the main menu by the level choice's back button. With a language chosen,
    // building the menu again must not make a popup.
    h.click_c(first_x, row);
    ASSERT_EQ(h.screen(), rm_menu1);
    h.frames(5);
    EXPECT_FALSE(h.runtime().exists<popup_taal>());
}

TEST(FirstStart, TheLanguagePopupComesBackOnEveryEntryUntilALanguageIsChosen) {
    harness h;
    to_menu1(h);
    h.runtime().goto_screen(rm_menu2);
    // Called outside a frame, so the new popup has not moved and still stands at its start. The
    // count of one shows that the earlier popup went away with its screen.
    h.runtime().goto_screen(rm_menu1);
    EXPECT_EQ(h.count<popup_taal>(), 1);
    EXPECT_EQ(h.first<popup_taal>()->y, taal_popup_start_y);
    EXPECT_EQ(h.count<popup_NL>(), 1);
}

TEST(LanguagePopup, EachFlagChoosesItsLanguageAlsoWhileRisingAndFromTheFirstFrame) {
    struct k { int frame; int flag; double taal; };
    const k cases[] = {{0, 0, 0}, {0, 2, 2}, {110, 0, 0}, {110, 1, 1}, {110, 2, 2}, {200, 2, 2}, {200, 0, 0}};
    const int splash = splash_frames();
    for (const k& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " " + std::to_string(c.flag));
        harness h;
        // Up to the last frame of the splash: the next frame is the main menu's first.
        h.frames(splash - 1);
        ASSERT_EQ(h.screen(), rm_splash);
        double py = taal_popup_start_y;  // where the popup stands when the clicks of the next frame come
        if (c.frame > 0) {
            h.frames(c.frame);
            ASSERT_EQ(h.screen(), rm_menu1);
            py = h.first<popup_taal>()->y;
            EXPECT_EQ(py, std::max(H / 2, taal_popup_start_y - taal_popup_rise * c.frame));
        }
        const flag_offset& f = taal_flag_offsets[c.flag];
        h.clear_traces();
        // A release is enough; the press may be anywhere.
        h.runtime().queue_press(100, 100);
        h.runtime().queue_release(cx(f.dx), py + f.dy);
        h.frames(1);
        ASSERT_EQ(h.screen(), rm_menu1);
        EXPECT_EQ(h.g().taal, c.taal);
        EXPECT_EQ(h.count_trace("Taal:" + std::to_string(static_cast<int>(c.taal))), 1);
        EXPECT_FALSE(h.runtime().exists<popup_taal>());
        EXPECT_EQ(h.count<popup_NL>() + h.count<popup_ENG>() + h.count<popup_FR>(), 0);
    }
}

TEST(LanguagePopup, AReleaseBesideTheFlagsChangesNothing) {
    harness h;
    to_menu1(h);
    // The popup is at rest after 134 frames, so the fixed spots below keep the same distance to
    // the flags during all the clicks.
    h.frames(140);
    for (auto [x, y] : {std::pair{960.0, 300.0}, {960.0, 752.0}, {100.0, 100.0}, {1500.0, 900.0}, {960.0, 640.0}}) {
        h.click(x, y);
        // 4 is the value as long as no language has been chosen.
        EXPECT_EQ(h.g().taal, 4);
        EXPECT_TRUE(h.runtime().exists<popup_taal>());
    }
    EXPECT_EQ(h.count<popup_NL>(), 1);
}

// ------------------------------------------------------------------ credits

TEST(Credits, SlidesInIn124FramesAndLeavesIn136AfterAClickThenIsGoneInThe137th) {
    // Pins the motion to the frame: from -900 to 960 is 124 steps of 15, from 960 to 3000 is 136.
    // Reaching 3000 does not remove the popup yet. That happens in the next frame, and until then
    // it blocks.
    harness h(chosen());
    to_menu1(h);
    click_credits(h);  // frame 1 of its motion
    popup_credits* c = h.first<popup_credits>();
    EXPECT_EQ(c->x, -885);
    EXPECT_EQ(c->y, menu_layout::popup_y);
    // -885 + 122 * 15 = 945, one step before it stands still.
    h.frames(122);
    EXPECT_EQ(c->x, 945);
    h.frames(1);
    EXPECT_EQ(c->x, 960);
    h.frames(40);
    EXPECT_EQ(c->x, 960);
    EXPECT_EQ(c->move, 0);
    // Beside the panel: nothing.
    h.click(200, 1000);
    EXPECT_EQ(c->move, 0);
    h.click(c->x, c->y);  // frame 1 of its exit
    EXPECT_EQ(c->move, 1);
    EXPECT_EQ(c->x, 975);
    // With the click these are 135 frames of leaving: 960 + 135 * 15 = 2985.
    h.frames(134);
    ASSERT_TRUE(h.runtime().exists<popup_credits>());
    EXPECT_EQ(c->x, 2985);
    click_play(h);  // the 136th frame: still there, still blocking
    EXPECT_EQ(h.screen(), rm_menu1);
    ASSERT_TRUE(h.runtime().exists<popup_credits>());
    EXPECT_EQ(c->x, 3000);
    EXPECT_TRUE(dark_layer_drawn(h));
    h.frames(1);  // the 137th
    EXPECT_FALSE(h.runtime().exists<popup_credits>());
    EXPECT_FALSE(dark_layer_drawn(h));
    click_play(h);
    EXPECT_EQ(h.screen(), rm_menu2);
}

TEST(Credits, AClickWhileItSlidesInSendsItOnWithoutStoppingAndAClickWhileLeavingChangesNothing) {
    harness h(chosen());
    to_menu1(h);
    click_credits(h);
    // The opening click is the first of 60 steps: -900 + 60 * 15 = 0.
    h.frames(59);
    popup_credits* c = h.first<popup_credits>();
    ASSERT_EQ(c->x, 0);
    h.click(c->x + 500, c->y);  // its right part
    EXPECT_EQ(c->move, 1);
    double last = c->x;
    int frames = 1;
    // After n frames x is 15 * n, so the second click comes at 1050. A stop in the middle, a
    // restart or a double step would each break the steady 15 a frame checked below.
    while (h.runtime().exists<popup_credits>()) {
        if (frames == 70) h.click(c->x, c->y);  // over it again, while it passes the middle
        else h.frames(1);
        ++frames;
        // The frame just run may have removed the popup, so this must come before c is read again.
        if (!h.runtime().exists<popup_credits>()) break;
        EXPECT_EQ(c->x, last + 15);
        last = c->x;
        // Ends the test if the popup never leaves, since the loop has no other limit.
        ASSERT_LT(frames, 300);
    }
    EXPECT_EQ(last, 3000);
    EXPECT_EQ(frames, 201);  // from x 0 to 3000 in 200 frames, gone in the next
}

// Builds the expected list once and compares it twice: with the text that credits_lines() gives,
// and with what is really drawn and where.
TEST(Credits, TheTitleAndFourteenLinesInFourGroupsInEachLanguage) {
    struct k { int taal; std::vector<std::string> headings; };
    const k cases[] = {
        {0, {"Ontwikkelaar:", "Muziek:", "Programmeren:", "Vertalen:"}},
        {1, {"Developer:", "Music:", "Programming:", "Translate:"}},
        {2, {"Développeur:", "Musique:", "Programmation:", "Traduction:"}},
    };
    const std::vector<std::string> under[] = {
        {"The Centjes team"},
        {"Made by our own synthesiser"},
        {"The Centjes team, with SDL2 and eSpeak NG", "Pictures: Twemoji by Twitter, Inc and others, CC-BY 4.0",
         "Typeface: Andika by SIL International, SIL Open Font License"},
        {"The Centjes team", "Dutch, English, French"},
    };
    for (const k& c : cases) {
        SCOPED_TRACE(c.taal);
        harness h(chosen(c.taal));
        to_menu1(h);
        click_credits(h);
        h.frames(130);
        std::vector<std::string> want;
        for (int gi = 0; gi < 4; ++gi) {
            // An empty line between the groups, none before the first: 4 headings, 7 lines and 3
            // empty ones make the 14.
            if (gi > 0) want.emplace_back();
            want.push_back(c.headings[static_cast<std::size_t>(gi)]);
            for (auto& l : under[gi]) want.push_back(l);
        }
        ASSERT_EQ(want.size(), 14u);
        EXPECT_EQ(credits_lines(), want);
        // What is drawn: the title, then every line that is not empty, all centred on x.
        std::vector<test::text_seen> seen;
        // The shop's sign behind the popup shows the game's name, which is not part of the credits
        // and would upset the count.
        for (auto& t : h.texts())
            if ((t.font == "fnt_button1" || t.font == "fnt_titel_goed") && t.text != "Centjes") seen.push_back(t);
        // Stops on a wrong number, because the loop below takes the entries of seen by index. The
        // 11 are the 14 lines without the 3 empty ones.
        ASSERT_EQ(seen.size(), 1u + 11u);
        EXPECT_EQ(seen[0].text, "Credits");
        EXPECT_EQ(seen[0].font, "fnt_titel_goed");
        EXPECT_EQ(seen[0].x, 960);
        EXPECT_EQ(seen[0].y, menu_layout::popup_y + credits_layout::title_dy);
        // The lines stand at equal steps, empty lines included, the block centred on y + 30.
        std::vector<double> ys;
        // Entry 0 is the title, so the lines start at 1. This index moves on only for lines that
        // are drawn, while i counts the empty ones too.
        std::size_t n = 1;
        for (std::size_t i = 0; i < want.size(); ++i) {
            // Nothing is drawn for an empty line, but it takes up a step. NAN keeps its place, so
            // that the index in ys remains the line number.
            if (want[i].empty()) { ys.push_back(NAN); continue; }
            const auto& t = seen[n++];
            EXPECT_EQ(t.text, want[i]);
            EXPECT_EQ(t.font, "fnt_button1");
            EXPECT_EQ(t.x, 960);
            EXPECT_EQ(t.ha, plat::halign::center);
            EXPECT_EQ(t.va, plat::valign::middle);
            ys.push_back(t.y);
        }
        const double step = ys[1] - ys[0];
        EXPECT_GE(step, plat::font_info(fnt_button1).line_step);
        for (std::size_t i = 0; i < ys.size(); ++i) {
            if (std::isnan(ys[i])) continue;
            EXPECT_DOUBLE_EQ(ys[i], ys[0] + step * static_cast<double>(i));
        }
        EXPECT_DOUBLE_EQ((ys.front() + ys.back()) / 2, menu_layout::popup_y + credits_layout::lines_dy);
        // The block stays inside the panel, below the title.
        EXPECT_GT(ys.front() - step / 2, 80 + 45);
        // A line's y is its middle, so half a step is added to reach the lower edge of the text.
        EXPECT_LT(ys.back() + step / 2, menu_layout::popup_y + 440 - 30);
    }
}

// ------------------------------------------------------------------ pressed looks

TEST(PressedLook, MenuAndLevelButtonsNeverLookPressed) {
    for (int s : {rm_menu1, rm_menu2}) {
        SCOPED_TRACE(s);
        harness h(chosen());
        to_menu1(h);
        h.runtime().goto_screen(s);
        for (double x : {first_x, second_x, third_x, fourth_x}) {
            h.press_c(x, row);
            h.frames(10);
            EXPECT_EQ(h.screen(), s);
            // The level choice's way back wears the back buttons' blue.
            auto b = h.sprites("spr_button_menu");
            for (const auto& back : h.sprites("spr_button_terug")) b.push_back(back);
            auto icons = h.sprites("spr_icon_menu");
            ASSERT_EQ(b.size(), 4u);
            ASSERT_EQ(icons.size(), 4u);
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(b[i].frame, 0);
                EXPECT_EQ(icons[i].y, cy(row));
            }
            h.release(0, 1080);  // let go outside every button
        }
        EXPECT_EQ(h.count_trace("Play"), 0);
    }
}

// Covers the two ways of letting go away from the button: over a tile, which acts on the release
// by itself, and over nothing. In both the back button must not act.
TEST(PressedLook, TheGameChoicesBackButtonLetsGoOnAReleaseAnywhereAndItsBadgeStaysPut) {
    harness h(chosen());
    to_menu1(h);
    h.g().niveau = 34;
    h.runtime().goto_screen(rm_menu3);
    h.press_c(back_button_dx, back_button_dy);
    EXPECT_EQ(h.first<button_terug2>()->on, 1);
    auto b = h.sprites("spr_button_rond");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].frame, 1);
    auto icons = h.sprites("spr_icon_menu");
    // Entry 0 is the button's own arrow, entry 1 the icon on the level badge. Only the first moves
    // 8 down while the button is held.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].frame, 4);
    EXPECT_EQ(icons[0].y, 175 + 8);
    EXPECT_EQ(icons[1].x, 244);
    EXPECT_EQ(icons[1].y, 425);
    auto badge = h.sprites("spr_button_128_b");
    ASSERT_EQ(badge.size(), 1u);
    EXPECT_EQ(badge[0].y, 425);
    h.release_c(tile(2).dx, tile(2).dy);  // over a tile: the tile opens its game
    EXPECT_EQ(h.screen(), rm_spel2);
    // The game's back button builds the game choice anew, which gives a fresh back button for the
    // second way of letting go.
    h.click_c(back_button_dx, back_button_dy);
    ASSERT_EQ(h.screen(), rm_menu3);
    h.press_c(back_button_dx, back_button_dy);
    h.release(1900, 1000);  // on nothing at all
    EXPECT_EQ(h.first<button_terug2>()->on, 0);
    EXPECT_EQ(h.sprites("spr_button_rond")[0].frame, 0);
    EXPECT_EQ(h.sprites("spr_icon_menu")[0].y, 175);
    EXPECT_EQ(h.screen(), rm_menu3);
}

// Unlike the back button, a tile does not hear a release elsewhere, so it goes on looking pressed
// until it is used. The table also shows that the pictures of games 4 and 5 stay on frame 0 when
// pressed.
TEST(PressedLook, ATileKeepsItsPressedLookAfterAReleaseElsewhere) {
    struct k { int nummer; double dx, dy; int picture_frame; int mark; };
    const k tiles[] = {{1, -346, -237, 1, 0}, {2, 124, -237, 1, 0}, {3, 594, 237, 1, 2},
                       {4, 594, -237, 0, 2},  {5, 124, 237, 0, 1},  {6, -346, 237, 1, 1}};
    for (const k& t : tiles) {
        SCOPED_TRACE(t.nummer);
        harness h(chosen());
        to_menu1(h);
        h.g().niveau = 34;
        h.runtime().goto_screen(rm_menu3);
        const std::string picture = "spr_spel" + std::to_string(t.nummer);
        const double x = cx(t.dx), y = cy(t.dy);
        // on is 0 or 1 and serves both as the tile's frame and as the factor for the shift: the
        // picture stands 48 above the tile's centre, or 40 when pressed.
        auto look = [&](int on) {
            auto pics = h.sprites(picture);
            ASSERT_EQ(pics.size(), 1u);
            EXPECT_EQ(pics[0].x, x);
            EXPECT_EQ(pics[0].y, y - 48 + 8 * on);
            EXPECT_EQ(pics[0].frame, on ? t.picture_frame : 0);
            bool tile = false, mark = false;
            // Six tiles are drawn, so this searches for one with the right place and frame
            // together and does not rely on the drawing order.
            for (auto& s : h.sprites("spr_tile")) tile |= s.x == x && s.y == y && s.frame == on;
            for (auto& s : h.sprites("spr_niveau_ster")) mark |= s.x == x && s.y == y + 140 && s.frame == t.mark;
            EXPECT_TRUE(tile);
            EXPECT_TRUE(mark);
        };
        // The screen was built outside a frame, so one must run before its sprites can be looked
        // at.
        h.frames(1);
        look(0);
        h.press(x, y);
        look(1);
        h.release(100, 1000);  // elsewhere: it stays pressed
        h.frames(20);
        look(1);
        EXPECT_EQ(h.screen(), rm_menu3);
        h.press(x + 100, y);
        h.release(x + 100, y);
        // Relies on the game screens having consecutive numbers: game 3 gives rm_spel1 + 2, which
        // must be rm_spel3.
        EXPECT_EQ(h.screen(), rm_spel1 + t.nummer - 1);
    }
}

// A tile opens on the release alone. It does not need to have been pressed first.
TEST(PressedLook, APressOnEmptySpaceAndAReleaseOverATileOpensItsGame) {
    harness h(chosen());
    to_menu1(h);
    h.g().niveau = 34;
    h.runtime().goto_screen(rm_menu3);
    h.press(1900, 40);
    h.release_c(tile(5).dx, tile(5).dy);
    EXPECT_EQ(h.screen(), rm_spel5);
}

TEST(LevelBadge, ShowsTheChosenLevelAndIsKeptAfterAGame) {
    const std::pair<double, int> levels[] = {{second_x, 5}, {third_x, 6}, {fourth_x, 7}};
    // One harness for all three levels, so the later rounds also show that the badge changes from
    // the previous level to the new one.
    harness h(chosen());
    to_menu1(h);
    click_play(h);
    for (const auto& level : levels) {
        const double x = level.first;
        const int frame = level.second;
        SCOPED_TRACE(frame);
        h.click_c(x, row);
        ASSERT_EQ(h.screen(), rm_menu3);
        auto check = [&] {
            auto badge = h.sprites("spr_button_128_b");
            ASSERT_EQ(badge.size(), 1u);
            EXPECT_EQ(badge[0].x, 244);
            EXPECT_EQ(badge[0].y, 425);
            auto icons = h.sprites("spr_icon_menu");
            ASSERT_EQ(icons.size(), 2u);
            EXPECT_EQ(icons[1].frame, frame);
            EXPECT_EQ(icons[1].x, 244);
            EXPECT_EQ(icons[1].y, 425);
        };
        check();
        h.click_c(tile(6).dx, tile(6).dy);
        ASSERT_EQ(h.screen(), rm_spel6);
        h.click_c(back_button_dx, back_button_dy);
        ASSERT_EQ(h.screen(), rm_menu3);
        // The screen was built again on the way back from the game, so the badge must have been
        // drawn from the level that was kept.
        check();
        // The next round clicks a level button, so each round has to end on the level choice.
        h.click_c(back_button_dx, back_button_dy);
        ASSERT_EQ(h.screen(), rm_menu2);
    }
}

// ------------------------------------------------------------------ splash

TEST(Splash, PlaysNinetyFramesHoldsFrame89ForFifteenThenTheMainMenu) {
    const plat::sprite_def& d = plat::sprite_info(spr_splash_brontwik);
    EXPECT_GE(d.frames, 90);
    for (auto& f : d.files) EXPECT_TRUE(f.empty());  // drawn from other sprites
    harness h(chosen());
    ASSERT_EQ(h.screen(), rm_splash);
    splash_brontwik* s = h.first<splash_brontwik>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->x, 960);
    EXPECT_EQ(s->y, 540);
    EXPECT_EQ(s->depth, layer::controls);
    EXPECT_DOUBLE_EQ(s->anim_speed, 1.5 * d.fps / 60);
    EXPECT_EQ(s->frame, 0);
    // 1.5 times 40 frames a second is one image frame per game frame.
    for (int f = 1; f < 90; ++f) {
        h.frames(1);
        ASSERT_EQ(s->frame, f);
        ASSERT_FALSE(s->held);
    }
    h.frames(1);  // ran past its last frame: the end
    EXPECT_TRUE(s->held);
    EXPECT_EQ(s->frame, 89);
    EXPECT_EQ(s->anim_speed, 0);
    for (int f = 1; f < 15; ++f) {
        h.frames(1);
        ASSERT_EQ(h.screen(), rm_splash) << f;
        EXPECT_EQ(s->frame, 89);
        EXPECT_TRUE(h.sprites("spr_button_menu").empty());
    }
    h.frames(1);
    EXPECT_EQ(h.screen(), rm_menu1);
    EXPECT_EQ(h.sprites("spr_button_menu").size(), 4u);
}

TEST(Splash, DrawsThePigAndTheCoinsAndEndsOnThePigAndTheName) {
    harness h(chosen());
    bool coins = false;
    // Ends exactly on the frame in which the splash is held, which the checks after the loop
    // depend on.
    for (int f = 1; f <= 90; ++f) {
        h.frames(1);
        ASSERT_EQ(h.sprites("spr_splash_pig").size(), 1u);
        // The coins need not be there in every frame, so this only gathers whether one was seen at
        // any time.
        for (auto& s : h.sprites()) coins |= s.name == "spr_2euro" || s.name == "spr_10cent";
    }
    EXPECT_TRUE(coins);
    // The held frame: the pig at rest and the name, nothing flying.
    auto pig = h.sprites("spr_splash_pig");
    EXPECT_EQ(pig[0].x, 960);
    EXPECT_EQ(pig[0].alpha, 1);
    EXPECT_EQ(pig[0].xscale, pig[0].yscale);
    EXPECT_TRUE(h.shows_text("Centjes"));
    for (auto& s : h.sprites()) EXPECT_EQ(s.name, "spr_splash_pig");
}

TEST(Splash, InputDuringTheSplashChangesNothing) {
    harness quiet(chosen());
    int quiet_frames = 0;
    while (quiet.screen() != rm_menu1) { quiet.frames(1); ++quiet_frames; }
    const auto quiet_traces = quiet.traces();

    harness busy(chosen());
    int busy_frames = 0;
    const std::pair<double, double> spots[] = {{960, 540}, {480, 640}, {800, 640}, {1120, 640}, {1440, 640},
                                               {220, 175}, {10, 10}, {960, 300}};
    while (busy.screen() == rm_splash) {
        // Input in the frame that enters the main menu is the menu's own.
        const auto& p = spots[static_cast<std::size_t>(busy_frames) % 8];
        if (busy_frames == quiet_frames - 1) busy.frames(1);
        else if (busy_frames % 3 == 0) busy.click(p.first, p.second);
        else if (busy_frames % 3 == 1) busy.press(p.first, p.second);
        else busy.key('R');
        ++busy_frames;
        ASSERT_LT(busy_frames, 400);
    }
    EXPECT_EQ(busy.screen(), rm_menu1);
    EXPECT_EQ(busy_frames, quiet_frames);
    EXPECT_EQ(busy.traces(), quiet_traces);
    EXPECT_EQ(busy.g().niveau, 0);
}

}  // namespace
