// SPDX-License-Identifier: GPL-3.0-or-later
// The parental gate over the main menu, as a parent meets it: eight OK buttons, one written
// instruction, and only the named OK leads on to the settings.
#include <gtest/gtest.h>

#include <set>

#include "core/blocking.h"
#include "core/layers.h"
#include "menus/menus.h"
#include "settings/ouder_control.h"
#include "settings/popup_instellingen.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// The main menu's buttons, where the gate lies over them.
const double settings_x = cx(menu_layout::column_dx[1]), settings_y = cy(menu_layout::row_dy);
const double credits_x = cx(menu_layout::column_dx[2]), end_x = cx(menu_layout::column_dx[3]);
// A spot on the play button clear of the bottom-left OK, which lies over its lower right part.
const double play_x = cx(menu_layout::column_dx[0]) - 80, play_y = settings_y - 40;

struct gate : ::testing::Test {
    harness h{test::game_options(0)};
    void SetUp() override { ASSERT_TRUE(h.until_screen(rm_menu1)); }
    // Opens the gate with the settings button and makes `target` the OK to press.
    ouder_control& open(int target = 0) {
        h.click(settings_x, settings_y);
        ouder_control* o = h.first<ouder_control>();
        EXPECT_NE(o, nullptr);
        if (target) o->antwoord = target;
        return *o;
    }
    plat::scripted_dialogs& dialogs() { return static_cast<plat::scripted_dialogs&>(h.runtime().dialogs()); }
    but_ouder_ok& ok(int waarde) {
        but_ouder_ok* b = h.find<but_ouder_ok>([waarde](const but_ouder_ok& o) { return o.waarde == waarde; });
        EXPECT_NE(b, nullptr) << waarde;
        return *b;
    }
    void click_ok(int waarde) { h.click_on(ok(waarde)); }
    // The OK that the instruction on the screen names, found as a parent finds it: by the
    // side of the gate it stands on. 0 when no instruction or more than one is shown.
    int named_ok() {
        struct place { text_id words; int side_x, side_y; };
        const place places[] = {
            {text_id::gate_top_left, -1, -1},    {text_id::gate_top_middle, 0, -1},
            {text_id::gate_top_right, 1, -1},    {text_id::gate_middle_right, 1, 0},
            {text_id::gate_bottom_right, 1, 1},  {text_id::gate_bottom_middle, 0, 1},
            {text_id::gate_bottom_left, -1, 1},  {text_id::gate_middle_left, -1, 0},
        };
        const ouder_control* g = h.first<ouder_control>();
        if (!g) return 0;
        auto sign = [](double v) { return (v > 0) - (v < 0); };
        int named = 0, shown = 0;
        for (const place& p : places) {
            const char* t = text_of(p.words);
            if (!t || !h.shows_text(t)) continue;
            ++shown;
            for (but_ouder_ok* b : buttons())
                if (sign(b->x - g->x) == p.side_x && sign(b->y - g->y) == p.side_y) named = b->waarde;
        }
        EXPECT_EQ(shown, 1) << "one instruction";
        return shown == 1 ? named : 0;
    }
    std::vector<but_ouder_ok*> buttons() {
        std::vector<but_ouder_ok*> v;
        h.runtime().each<but_ouder_ok>([&](but_ouder_ok& b) { v.push_back(&b); });
        return v;
    }
};

TEST_F(gate, StandsStillAboveTheCentreWithEightButtonsInCompassOrder) {
    ouder_control& o = open();
    EXPECT_EQ(o.x, cx(0));
    EXPECT_EQ(o.y, menu_layout::popup_y);
    EXPECT_EQ(o.depth, layer::gate);
    h.frames(200);  // no sliding, no timeout
    EXPECT_EQ(o.x, cx(0));
    EXPECT_EQ(o.y, menu_layout::popup_y);
    // Which side of the centre each one stands on: clockwise from the top-left corner.
    const int side[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    auto sign = [](double v) { return (v > 0) - (v < 0); };
    auto b = buttons();
    ASSERT_EQ(b.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i]->waarde, i + 1);
        EXPECT_EQ(b[i]->depth, layer::gate_buttons);
        EXPECT_EQ(b[i]->x, o.x + gate_layout::oks[i].dx);
        EXPECT_EQ(b[i]->y, o.y + gate_layout::oks[i].dy);
        EXPECT_EQ(sign(b[i]->x - o.x), side[i][0]);
        EXPECT_EQ(sign(b[i]->y - o.y), side[i][1]);
    }
    auto drawn = h.sprites("spr_ouder_ok");
    ASSERT_EQ(drawn.size(), 8u);
    int oks = 0;
    for (auto& t : h.texts()) oks += t.text == "OK" && t.font == "fnt_button";
    EXPECT_EQ(oks, 8);
}

TEST_F(gate, OnlyTheNamedOkOpensTheSettingsEveryOtherClosesTheGateSilently) {
    for (int target = 1; target <= 8; ++target) {
        for (int pressed = 1; pressed <= 8; ++pressed) {
            SCOPED_TRACE(std::to_string(target) + " pressed " + std::to_string(pressed));
            open(target);
            h.clear_traces();
            click_ok(pressed);
            // Gate and buttons are gone before anything is drawn again.
            EXPECT_FALSE(h.runtime().exists<ouder_control>());
            EXPECT_EQ(h.count<but_ouder_ok>(), 0);
            EXPECT_EQ(h.sprites("spr_ouder_ok").size(), 0u);
            EXPECT_EQ(h.count_trace("Goed"), pressed == target ? 1 : 0);
            EXPECT_EQ(h.count_trace("Fout"), pressed == target ? 0 : 1);
            if (pressed == target) {
                popup_instellingen* p = h.first<popup_instellingen>();
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->x, popup_start_x + popup_slide);  // made at the start, moved once in this frame
                EXPECT_EQ(p->y, menu_layout::popup_y);
                EXPECT_EQ(p->depth, layer::settings);
                p->destroy();
                h.frames(1);
            } else {
                EXPECT_FALSE(h.runtime().exists<popup_instellingen>());
                EXPECT_TRUE(dialogs().opened_dialogs().empty());  // not a word
            }
            EXPECT_FALSE(blocked(blocks::menu));
            EXPECT_EQ(h.screen(), rm_menu1);
        }
    }
}

// As a parent meets it: read the instruction, press the OK it names.
TEST_F(gate, TheTargetIsDrawnAfreshFromOneToEightEveryTimeItOpensAndTheNamedOkOpensTheSettings) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        open();
        const int named = named_ok();
        ASSERT_GE(named, 1);
        seen.insert(named);
        h.clear_traces();
        if (i % 2 == 0) {
            click_ok(named);
            EXPECT_EQ(h.traces(), std::vector<std::string>{"Goed"});
            popup_instellingen* p = h.first<popup_instellingen>();
            ASSERT_NE(p, nullptr);
            p->destroy();
            h.frames(1);
        } else {
            click_ok(named == 1 ? 2 : 1);  // wrong: closes it
            EXPECT_EQ(h.traces(), std::vector<std::string>{"Fout"});
        }
        ASSERT_FALSE(h.runtime().exists<ouder_control>());
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(gate, TitleAndInstructionInEachLanguage) {
    struct k { double taal; int target; const char* text; };
    const k cases[] = {
        {0, 1, "Klik op de OK \nlinksboven."},          {0, 4, "Klik op de OK \nrechtsmidden."},
        {0, 6, "Klik op de OK \nmiddenonder."},         {1, 2, "Click on the OK in the\nmiddle-top."},
        {1, 5, "Click on the OK in the\nright-bottom."}, {1, 8, "Click on the OK in the\nmiddle-left."},
        {2, 3, "Cliquer sur Ok \nen haut \xC3\xA0 droite."}, {2, 7, "Cliquer sur Ok \nen bas \xC3\xA0 gauche."},
        {2, 4, "Cliquer sur Ok \nau centre droit."},
    };
    open();
    for (const k& c : cases) {
        SCOPED_TRACE(c.text);
        h.g().taal = c.taal;
        h.first<ouder_control>()->antwoord = c.target;
        h.frames(1);
        const test::text_seen* title = h.text_containing("Controle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->font, "fnt_titel_goed");
        const ouder_control& o = *h.first<ouder_control>();
        EXPECT_EQ(title->x, o.x);
        EXPECT_EQ(title->y, o.y + gate_layout::title_dy);
        const test::text_seen* t = h.text_containing(c.text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, c.text);
        EXPECT_EQ(t->font, "fnt_button");
        EXPECT_EQ(t->x, o.x);
        EXPECT_EQ(t->y, o.y + gate_layout::instruction_dy);
        EXPECT_EQ(t->ha, plat::halign::center);
    }
    // Without a language only the title and the buttons' OK remain.
    h.g().taal = 4;
    h.frames(1);
    EXPECT_TRUE(h.shows_text("Controle"));
    for (auto& t : h.texts()) {
        if (t.font == "fnt_button") {
            EXPECT_EQ(t.text, "OK");
        }
    }
}

TEST_F(gate, AReleaseOnTheDarkAreaOrThePanelBesideTheButtonsChangesNothing) {
    ouder_control& o = open(3);
    h.clear_traces();
    // On the panel: its centre, above the title, between two OKs and beside the middle-right
    // one; then the darkened menu in two corners.
    const double spots[][2] = {{o.x, o.y},       {o.x, o.y - 140}, {o.x - 215, o.y + 125},
                               {o.x + 215, o.y}, {100, 1000},      {1800, 60}};
    for (auto& s : spots) h.click(s[0], s[1]);
    EXPECT_TRUE(o.alive());
    EXPECT_EQ(named_ok(), 3);  // the same instruction still stands
    EXPECT_EQ(h.count<but_ouder_ok>(), 8);
    EXPECT_EQ(h.count_trace("Goed") + h.count_trace("Fout"), 0);
    EXPECT_FALSE(h.runtime().exists<popup_instellingen>());
}

TEST_F(gate, AButtonLooksPressedWhileThePointerIsOverIt) {
    const ouder_control& g = open(1);
    const but_ouder_ok& b = ok(4);
    auto frame_of = [&](int waarde) { return h.sprites("spr_ouder_ok")[static_cast<std::size_t>(waarde - 1)].frame; };
    h.runtime().queue_move(b.x, b.y);
    h.frames(1);
    EXPECT_EQ(frame_of(4), 1);
    EXPECT_EQ(frame_of(3), 0);
    h.runtime().queue_move(g.x, g.y);
    h.frames(1);
    EXPECT_EQ(frame_of(4), 0);
    // A press shows it too; a release elsewhere lets go, and the gate stays.
    h.press(b.x, b.y);
    EXPECT_EQ(frame_of(4), 1);
    h.runtime().queue_release(g.x, g.y);
    h.frames(1);
    EXPECT_EQ(frame_of(4), 0);
    EXPECT_TRUE(h.runtime().exists<ouder_control>());
}

TEST_F(gate, WhileItIsOpenTheMenuButtonsDoNothing) {
    open(5);
    h.clear_traces();
    h.click(play_x, play_y);
    h.click(credits_x, settings_y);
    h.click(end_x, settings_y - 80);  // the end button, above the bottom-right OK
    h.click(settings_x, settings_y);
    EXPECT_EQ(h.screen(), rm_menu1);
    EXPECT_FALSE(h.runtime().quitting());
    EXPECT_EQ(h.traces(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(h.count<ouder_control>(), 1);
    // The bottom-left OK lies over the play button: the same release reaches both, and play,
    // made first, hears it while the gate still blocks it.
    click_ok(7);
    EXPECT_EQ(h.screen(), rm_menu1);
    EXPECT_FALSE(h.runtime().exists<ouder_control>());
    h.click(play_x, play_y);
    EXPECT_EQ(h.screen(), rm_menu2);
}

TEST_F(gate, TheGateSettingDecidesWhetherTheSettingsButtonAsksFirst) {
    struct k { double popup; bool gate; };
    for (const k& c : {k{1, true}, k{0, false}, k{2, false}, k{-1, false}}) {
        SCOPED_TRACE(c.popup);
        h.g().popup = c.popup;
        h.click(settings_x, settings_y);
        EXPECT_EQ(h.runtime().exists<ouder_control>(), c.gate);
        EXPECT_EQ(h.runtime().exists<popup_instellingen>(), !c.gate);
        if (auto* o = h.first<ouder_control>()) o->destroy();
        if (auto* p = h.first<popup_instellingen>()) p->destroy();
        h.frames(1);
    }
}

}  // namespace
