// SPDX-License-Identifier: GPL-3.0-or-later
// How long each kind of button looks pressed, as the child sees it: while the finger is
// down, and after it slid off and let go elsewhere. Three rules: never, until a release over
// the button, until any release.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "exercises/answer_button.h"
#include "exercises/exercises.h"
#include "games/game1/but_game1.h"
#include "games/game2/game2_control.h"
#include "settings/numeric_entry.h"
#include "settings/popup_instellingen.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// The frame of `image` drawn where `o` stands; -1 when none is.
int frame_at(const harness& h, const std::string& image, const plat::object& o) {
    for (const auto& s : h.sprites(image))
        if (s.x == o.x && s.y == o.y) return s.frame;
    return -1;
}

// A game screen at level 5-6, which reads nothing aloud by itself, so the speaker is lit only
// by a press; the answer buttons are up.
void game_screen(harness& h, int screen) {
    test::enter_game(h, screen, 56);
    h.frames(25);
}

// The same, once the series is over and the end popup stands over it.
void under_end_popup(harness& h) {
    game_screen(h, rm_spel2);
    h.g().gedaan = h.g().goed = h.g().opdrachten;
    h.frames(130);
    ASSERT_TRUE(h.runtime().exists<popup_end>());
}

void settings_popup(harness& h) {
    h.until_screen(rm_menu1);
    h.g().popup = 0;
    h.click(800, 640);
    h.frames(130);
    ASSERT_TRUE(h.runtime().exists<popup_instellingen>());
}

template <class T> plat::object* first(harness& h) { return h.first<T>(); }

struct row {
    const char* kind;
    std::function<void(harness&)> setup;
    std::function<plat::object*(harness&)> find;
    const char* image;  // the image whose frame 1 is the pressed look
    int held;           // its frame while the finger is down
    int after_leaving;  // and after the finger slid off and let go
};

}  // namespace

TEST(PressedLook, EachKindKeepsOrDropsItByItsOwnRule) {
    auto on_game = [](int s) { return [s](harness& h) { game_screen(h, s); }; };
    const row rows[] = {
        // Never: taps that count at once.
        {"answer button", on_game(rm_spel2), first<antwoord_game2>, "spr_button_128_gr", 0, 0},
        {"piece button", on_game(rm_spel1), first<but_game1>, "spr_button_128_gr", 0, 0},
        // Until any release.
        {"speaker", on_game(rm_spel2), first<speaker_button>, "spr_button_spreek", 1, 0},
        {"end popup's close", under_end_popup, first<close_end>, "spr_button_rond", 1, 0},
        {"end popup's speaker", under_end_popup, first<speaker_button_end>, "spr_button_spreek", 1, 0},
        // Until a release over it.
        {"back button", on_game(rm_spel2), first<button_terug1>, "spr_button_rond", 1, 1},
        {"number field", settings_popup, first<aantal_opdrachten>, "spr_invoer", 1, 1},
        // Covered by the end popup, the game's own buttons stay as they are.
        {"speaker under the end popup", under_end_popup, first<speaker_button>, "spr_button_spreek", 0, 0},
        {"back button under the end popup", under_end_popup, first<button_terug1>, "spr_button_rond", 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        harness h(test::game_options(0, 2));
        r.setup(h);
        plat::object* o = r.find(h);
        ASSERT_NE(o, nullptr);
        h.press(o->x, o->y);
        h.frames(2);
        EXPECT_EQ(frame_at(h, r.image, *o), r.held);
        h.release(5, 1075);  // on nothing at all
        EXPECT_EQ(frame_at(h, r.image, *o), r.after_leaving);
        h.frames(2);
        EXPECT_EQ(frame_at(h, r.image, *o), r.after_leaving);
    }
}
