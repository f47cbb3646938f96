// SPDX-License-Identifier: GPL-3.0-or-later
// The settings popup as a parent uses it: it slides in over the main menu, its toggles and
// flag change the settings at once, and a click on its background sends it away.
#include <gtest/gtest.h>

#include <cmath>

#include "core/blocking.h"
#include "core/layers.h"
#include "menus/menus.h"
#include "settings/numeric_entry.h"
#include "settings/ouder_control.h"
#include "settings/popup_instellingen.h"
#include "settings/toggles.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// Drives the settings popup with clicks and reads back its place, the globals, what is drawn, the
// sound log and the saved file. Except in the test of the gate, open() switches the gate off and
// clicks the settings button; the tests then find controls by type and take their positions from
// the live objects, so clicks still hit while the popup slides. A click runs a frame of its own,
// so later counts are one short. The popup moves 15 a frame: 124 frames take it from -900 to 960,
// and another 124 to 2820, where it goes.
const double settings_x = cx(menu_layout::column_dx[1]), settings_y = cy(menu_layout::row_dy);

struct settings : ::testing::Test {
    harness h{test::game_options(0)};
    // The settings button is on this screen. A failed assertion here keeps the test body from
    // running.
    void SetUp() override { ASSERT_TRUE(h.until_screen(rm_menu1)); }
    // Looked up afresh at each call and dereferenced, so a popup must exist.
    popup_instellingen& p() { return *h.first<popup_instellingen>(); }
    // Opens the popup straight from the settings button, and lets it arrive unless told not to.
    popup_instellingen& open(bool arrive = true) {
        // With the gate on, the click would bring up ouder_control instead.
        h.g().popup = 0;
        h.click(settings_x, settings_y);
        // An ASSERT returns without a value, so it cannot stand in a function that returns a
        // reference.
        EXPECT_TRUE(h.runtime().exists<popup_instellingen>());
        if (arrive) h.frames(123);
        return p();
    }
    template <class T> T& control() { return *h.first<T>(); }
    // A click at an offset from the popup's centre.
    void click_p(double dx, double dy) { h.click(p().x + dx, p().y + dy); }
    template <class T> void click_on() {
        T& c = control<T>();
        h.click(c.x, c.y);
    }
    // Counts ten kinds. class_button, the eleventh settings_control, is left out, so an open popup
    // gives 10 here and 11 in the order test.
    int controls() {
        return h.count<vragen_34>() + h.count<centen_aan_34>() + h.count<vragen_56>() + h.count<centen_aan_56>() +
               h.count<vragen_78>() + h.count<centen_aan_78>() + h.count<muziek_aan>() + h.count<popup_aan>() +
               h.count<aantal_opdrachten>() + h.count<vlaggen>();
    }
};

TEST_F(settings, SlidesInFromTheLeftIn124FramesWithItsControlsInOrder) {
    popup_instellingen& pp = open(false);
    EXPECT_EQ(pp.x, -885);  // made at -900 in the click's frame, which moved it once
    EXPECT_EQ(pp.y, 440);
    EXPECT_EQ(pp.depth, layer::settings);
    std::vector<const std::type_info*> order;
    for (plat::object* o : h.runtime().live_objects())
        if (dynamic_cast<settings_control*>(o)) {
            // Gives the object's real class. Pointers are stored because a type_info cannot be
            // copied.
            order.push_back(&typeid(*o));
            EXPECT_EQ(o->depth, layer::settings_controls);
            auto* c = static_cast<settings_control*>(o);
            EXPECT_EQ(o->x, pp.x + c->ox);  // placed before the first drawing
            EXPECT_EQ(o->y, pp.y + c->oy);
        }
    const std::vector<const std::type_info*> want = {
        &typeid(vragen_34), &typeid(centen_aan_34), &typeid(vragen_56), &typeid(centen_aan_56),
        &typeid(vragen_78), &typeid(centen_aan_78), &typeid(muziek_aan), &typeid(popup_aan),
        &typeid(aantal_opdrachten), &typeid(vlaggen), &typeid(class_button)};
    ASSERT_EQ(order.size(), want.size());
    // Compares what the pointers lead to, as one type may have type_info objects at different
    // addresses.
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(*order[i], *want[i]) << i;
    h.frames(122);
    EXPECT_EQ(pp.x, 945);
    h.frames(1);  // the 124th frame
    EXPECT_EQ(pp.x, 960);
    // Had the slide gone on, these frames would bring it to 1710.
    h.frames(50);
    EXPECT_EQ(pp.x, 960);
    // The flag stands in the entry fields' column, 355 below the centre.
    EXPECT_EQ(control<vlaggen>().x, control<aantal_opdrachten>().x);
    EXPECT_EQ(control<vlaggen>().y, 440 + 355);
    EXPECT_EQ(h.text_containing("Instellingen")->y, 80);
}

TEST_F(settings, ABackgroundClickSendsItRightUntilItIsGoneWithItsControls) {
    open();
    // The flag's centre is at 355 and its box reaches 40 up, to 315, so this misses it by 5.
    click_p(0, 310);  // between the last field and the flag, inside no box
    ASSERT_EQ(p().move, 1);
    EXPECT_EQ(p().x, 975);
    EXPECT_TRUE(blocked(blocks::menu));  // still blocking while it slides out
    h.frames(122);
    ASSERT_TRUE(h.runtime().exists<popup_instellingen>());
    // 975 plus 122 steps of 15; one step more and it is removed.
    EXPECT_EQ(p().x, 2805);
    EXPECT_EQ(controls(), 10);
    EXPECT_EQ(control<muziek_aan>().x, 2805 + control<muziek_aan>().ox);
    h.frames(1);  // 124 frames counting the click's
    EXPECT_FALSE(h.runtime().exists<popup_instellingen>());
    EXPECT_EQ(controls(), 0);
    EXPECT_FALSE(blocked(blocks::menu));
    h.click_c(menu_layout::column_dx[0], menu_layout::row_dy);  // play
    EXPECT_EQ(h.screen(), rm_menu2);
}

TEST_F(settings, DismissalBoxesIncludeTheirEdgesAndNothingElseKeepsThePopup) {
    // Offsets from a control's centre, and whether the popup stays.
    struct k { const char* what; double dx, dy; bool stays; };
    // The box reaches 50 each way with its edge included: 50 keeps the popup, 51 sends it away.
    const k toggle_cases[] = {{"toggle right edge", 50, 0, true}, {"toggle beyond", 51, 0, false},
                              {"toggle corner", -50, 50, true},   {"toggle below", 0, 51, false}};
    const k field_cases[] = {{"field corner", 100, -40, true}, {"field left", -100, 0, true},
                             {"field beyond", 101, 0, false},  {"field below", 0, 41, false}};
    const k flag_cases[] = {{"flag corner", -100, 40, true}, {"flag right", 100, 0, true},
                            {"flag beyond", -101, 0, false}};
    // kind_tag only carries a type; its value is never read.
    auto run = [&](auto kind_tag, const k& c) {
        using T = decltype(kind_tag);
        SCOPED_TRACE(c.what);
        open();
        T& t = control<T>();
        const double px = t.x + c.dx, py = t.y + c.dy;
        h.click(px, py);
        EXPECT_EQ(p().move, c.stays ? 0 : 1);
        // Whether it stays or is sliding out, this popup would block the settings button that the
        // next open() clicks.
        p().destroy();
        h.frames(1);
    };
    for (const k& c : toggle_cases) run(popup_aan{}, c);  // right column: beyond it lies the panel
    for (const k& c : field_cases) run(vragen_56{}, c);
    for (const k& c : flag_cases) run(vlaggen{}, c);
    // A release on the darkened area outside the panel does nothing.
    open();
    h.click(1700, 440);
    h.click(960, 1000);
    EXPECT_EQ(p().move, 0);
}

TEST_F(settings, AClickWhileItSlidesInSendsItOnAndAClickWhileLeavingOnlyWorksItsControls) {
    popup_instellingen& pp = open(false);
    h.frames(60);  // x 15
    ASSERT_EQ(pp.x, 15);
    click_p(200, -160);  // row 3, right of the exercises field: background
    EXPECT_EQ(pp.move, 1);
    // From 30 after the click's frame, 80 steps lead to 1230: past the resting place, and short of
    // 2820.
    h.frames(80);
    EXPECT_GT(pp.x, 960);  // it did not stop in the middle
    // Leaving: toggles still work, the background is ignored.
    const double before = h.g().centen56;
    click_on<centen_aan_56>();
    // The starting value comes from the settings, so the result is worked out from it.
    EXPECT_EQ(h.g().centen56, before == 0 ? 1 : 0);
    const double x = pp.x;
    click_p(200, -160);
    EXPECT_EQ(pp.move, 1);
    // x was read after the toggle's click, so this is one plain step: a second background click
    // neither restarts nor speeds the slide.
    EXPECT_EQ(pp.x, x + 15);
}

TEST_F(settings, TogglesFlipOnAReleaseOverThemAndKeepTheirPressedLookOtherwise) {
    open();
    // A pointer to member serves twice: to read and write the setting, and to find the toggle that
    // holds the same pointer.
    struct k { double globals::*field; const char* name; };
    const k cases[] = {{&globals::popup, "popup"}, {&globals::centen34, "centen34"},
                       {&globals::centen56, "centen56"}, {&globals::centen78, "centen78"},
                       {&globals::muziek, "muziek"}};
    auto find = [&](double globals::*f) -> toggle* {
        toggle* found = nullptr;
        for (plat::object* o : h.runtime().live_objects())
            if (auto* t = dynamic_cast<toggle*>(o); t && t->field == f) found = t;
        return found;
    };
    for (const k& c : cases) {
        SCOPED_TRACE(c.name);
        toggle* t = find(c.field);
        ASSERT_NE(t, nullptr);
        // A known start: the first click must give 0, the second 1.
        h.g().*c.field = 1;
        h.click(t->x, t->y);
        EXPECT_EQ(h.g().*c.field, 0);
        EXPECT_EQ(t->on, 0);
        h.click(t->x, t->y);
        EXPECT_EQ(h.g().*c.field, 1);
        // Pressed, then released on the darkened area: pressed look stays, value unchanged.
        h.press(t->x, t->y);
        // The press sets on; the value waits for a release over the toggle.
        h.release(1800, 1000);
        EXPECT_EQ(h.g().*c.field, 1);
        EXPECT_EQ(t->on, 1);
        EXPECT_EQ(p().move, 0);
        bool pressed_frame = false;
        // Several toggles may draw this sprite, so it is matched by place too; frame 1 is the
        // pressed look.
        for (auto& s : h.sprites("spr_toggle_aan")) pressed_frame |= s.x == t->x && s.y == t->y && s.frame == 1;
        EXPECT_TRUE(pressed_frame);
        h.click(t->x, t->y);
        EXPECT_EQ(t->on, 0);
        EXPECT_EQ(h.g().*c.field, 0);
        // A value from an edited file shows no text and becomes 0 with the next click.
        h.g().*c.field = 7;
        // Texts are those of the last frame, so one must pass after the write.
        h.frames(1);
        for (auto& tx : h.texts()) EXPECT_FALSE(tx.x == t->x && tx.y == t->y) << tx.text;
        h.click(t->x, t->y);
        EXPECT_EQ(h.g().*c.field, 0);
        h.g().*c.field = 1;
    }
}

TEST_F(settings, ToggleTextsInEachLanguage) {
    open();
    struct k { double taal, value; const char* text; };
    const k cases[] = {{0, 1, "Aan"}, {0, 0, "Uit"}, {1, 1, "On"}, {1, 0, "Off"}, {2, 1, "Oui"}, {2, 0, "Non"}};
    const centen_aan_78& t = control<centen_aan_78>();
    for (const k& c : cases) {
        SCOPED_TRACE(c.text);
        h.g().taal = c.taal;
        h.g().centen78 = c.value;
        h.frames(1);
        // Without this, a toggle that draws no text would pass, as the checks in the loop would
        // never run.
        bool seen = false;
        for (auto& tx : h.texts())
            if (tx.x == t.x && tx.y == t.y) {
                seen = true;
                EXPECT_EQ(tx.text, c.text);
                EXPECT_EQ(tx.font, "fnt_button1");
                EXPECT_EQ(tx.ha, plat::halign::center);
            }
        EXPECT_TRUE(seen);
    }
}

TEST_F(settings, MusicOffStopsEverythingAtOnceAndOnStartsTheMenuMusicOneFrameLater) {
    open();
    ASSERT_TRUE(h.playing("bg_music_1"));
    // Leaves only the click's own sounds in the log that is compared below.
    h.clear_sounds();
    click_on<muziek_aan>();
    EXPECT_EQ(h.g().muziek, 0);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{"stop"});
    EXPECT_FALSE(h.playing("bg_music_1"));
    h.frames(30);
    h.clear_sounds();
    click_on<muziek_aan>();
    EXPECT_EQ(h.g().muziek, 1);
    // The click's own frame stays silent; the next stops what plays and then starts bg_music_1, in
    // that order.
    EXPECT_TRUE(h.sounds().empty());
    h.frames(1);
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"stop", "bg_music_1"}));
    EXPECT_TRUE(h.playing("bg_music_1"));
}

TEST_F(settings, TheFlagStepsTheLanguageAndEveryTextFollowsInTheSameFrame) {
    open();
    struct k { double taal; const char *title, *music, *count, *cents, *group, *until, *language; };
    const k rows[] = {
        {0, "Instellingen", "Muziek:", "Aantal opdrachten:", "Centen:", "Groep 5 en 6:", "Bedragen tot:", "Taal:"},
        {1, "Settings", "Music:", "Number of exercises:", "Cents:", "Group 5 and 6:", "Money value until:", "Language:"},
        {2, "R\xC3\xA9glages", "Music:", "Nombre d\xE2\x80\x99" "exercices:", "Centimes:", "Groupe 5 et 6:",
         "Somme maximum:", "Langue:"},
    };
    // Steps no frame itself, so a call straight after a click proves that the texts changed in
    // that click's frame.
    auto expect_row = [&](const k& r) {
        for (const char* t : {r.title, r.music, r.count, r.cents, r.group, r.until, r.language})
            EXPECT_TRUE(h.shows_text(t)) << t;
        EXPECT_TRUE(h.shows_text("Popup:"));
        EXPECT_EQ(h.sprites("spr_vlaggen").at(0).frame, static_cast<int>(r.taal));
        EXPECT_EQ(h.text_containing(r.title)->font, "fnt_titel_goed");
        EXPECT_EQ(h.text_containing(r.count)->ha, plat::halign::left);
    };
    h.frames(1);
    expect_row(rows[0]);
    // Goes 0 to 1, 2 and back to 0, which covers the wrap.
    for (int i = 1; i <= 3; ++i) {
        click_on<vlaggen>();
        EXPECT_EQ(h.g().taal, i % 3);
        expect_row(rows[i % 3]);
        EXPECT_EQ(p().move, 0);
    }
    // No language: the flag changes nothing, and no label or toggle text is drawn.
    h.g().taal = 4;
    click_on<vlaggen>();
    EXPECT_EQ(h.g().taal, 4);
    for (const k& r : rows)
        for (const char* t : {r.title, r.music, r.count, r.cents, r.group, r.until, r.language})
            EXPECT_FALSE(h.shows_text(t)) << t;
    for (const char* t : {"Popup:", "Aan", "On", "Oui", "Groep 3 en 4:"}) EXPECT_FALSE(h.shows_text(t)) << t;
    EXPECT_TRUE(h.sprites("spr_vlaggen").empty());
    EXPECT_TRUE(h.shows_text("2500"));  // the values stay
}

TEST_F(settings, SwitchingTheGateOffOpensTheSettingsStraightAwayNextTime) {
    h.g().popup = 1;
    h.click(settings_x, settings_y);
    ouder_control* o = h.first<ouder_control>();
    ASSERT_NE(o, nullptr);
    const int target = o->antwoord;
    // The right button is the one whose waarde equals the answer read from the gate.
    const but_ouder_ok* ok = h.find<but_ouder_ok>([target](const but_ouder_ok& b) { return b.waarde == target; });
    ASSERT_NE(ok, nullptr);
    h.click_on(*ok);
    ASSERT_TRUE(h.runtime().exists<popup_instellingen>());
    h.frames(123);
    click_on<popup_aan>();
    EXPECT_EQ(h.g().popup, 0);
    h.frames(1);
    const popup_aan& t = control<popup_aan>();
    // text_containing can give null, so that is tested before x is read; the place tells this
    // toggle from others reading Uit.
    EXPECT_TRUE(h.text_containing("Uit") && h.text_containing("Uit")->x == t.x);
    click_p(200, -160);  // background
    // After the click's frame 123 more remove the popup; 130 leaves some room.
    h.frames(130);
    ASSERT_FALSE(h.runtime().exists<popup_instellingen>());
    h.click(settings_x, settings_y);
    EXPECT_FALSE(h.runtime().exists<ouder_control>());
    EXPECT_TRUE(h.runtime().exists<popup_instellingen>());
}

TEST_F(settings, ChangesReachTheFileOnlyWhenTheScreenOrTheGameEnds) {
    open();
    click_on<centen_aan_34>();
    click_on<centen_aan_78>();
    click_on<vlaggen>();
    // setting() reads the saved file, which keeps the old values although the three clicks changed
    // the globals.
    EXPECT_EQ(h.setting("centen34"), 1.0);
    EXPECT_EQ(h.setting("centen78"), 1.0);
    EXPECT_EQ(h.setting("taal"), 0.0);
    click_p(200, -160);
    // The popup must be gone before the menu's end button can be clicked.
    h.frames(130);
    h.click_c(menu_layout::column_dx[3], menu_layout::row_dy);  // end
    ASSERT_TRUE(h.runtime().quitting());
    EXPECT_EQ(h.setting("centen34"), 0.0);
    EXPECT_EQ(h.setting("centen78"), 0.0);
    EXPECT_EQ(h.setting("taal"), 1.0);
}

TEST_F(settings, ControlsReactWithinTheirImagesWhichLieInsideTheirBoxes) {
    open();
    for (plat::object* o : h.runtime().live_objects()) {
        auto* c = dynamic_cast<settings_control*>(o);
        if (!c) continue;
        SCOPED_TRACE(typeid(*o).name());
        // box_w and box_h are half sizes. An image reaching past its box would let one click work
        // the control and also send the popup away.
        const plat::rectd b = o->bounds();
        EXPECT_GE(b.left, c->x - c->box_w);
        EXPECT_LE(b.right(), c->x + c->box_w);
        EXPECT_GE(b.top, c->y - c->box_h);
        EXPECT_LE(b.bottom(), c->y + c->box_h);
        // And inside the panel.
        const plat::rectd pb = p().bounds();
        // Strict: a control that touches the panel's edge fails.
        EXPECT_GT(b.left, pb.left);
        EXPECT_LT(b.right(), pb.right());
        EXPECT_GT(b.top, pb.top);
        EXPECT_LT(b.bottom(), pb.bottom());
    }
}

}  // namespace
