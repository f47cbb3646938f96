// SPDX-License-Identifier: GPL-3.0-or-later
// Where each game screen puts what a child taps, pinned by number as the game describes it
// and read from what is drawn, not from the layout constants: moving a row of buttons, even
// by a few pixels, fails here. Offsets are from the centre of the 1920 x 1080 layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "tests/game_fixture.h"

using namespace game;

namespace {

struct place { double dx, dy; };

// The places, left to right and top to bottom, of the buttons the child taps on screen s.
struct screen_places {
    const char* what;
    int screen;
    std::vector<place> buttons;
};

std::vector<place> answer_row(double first_dx, double step, double dy) {
    std::vector<place> v;
    for (int i = 0; i < 4; ++i) v.push_back({first_dx + step * i, dy});
    return v;
}

std::vector<place> denominations() {
    std::vector<place> v;
    for (int k = 1; k <= 7; ++k) v.push_back({-845 + 210.0 * k, 140});  // -635 ... +625
    for (int j = 1; j <= 8; ++j) v.push_back({-950 + 210.0 * j, 364});  // -740 ... +730
    return v;
}

const std::vector<screen_places>& table() {
    static const std::vector<screen_places> t = {
        {"game 1: fifteen denominations in two rows", rm_spel1, denominations()},
        {"game 2: -370, -110, +150, +410 at +340", rm_spel2, answer_row(-370, 260, 340)},
        {"game 3: -336, -112, +112, +336 at +320", rm_spel3, answer_row(-336, 224, 320)},
        {"game 4: -336, -112, +112, +336 at +260", rm_spel4, answer_row(-336, 224, 260)},
        {"game 5: +96, +308, +520, +732 at +176, right of the price list", rm_spel5, answer_row(96, 212, 176)},
        {"game 6: -636, -406, -176, +54 at +250", rm_spel6, answer_row(-636, 230, 250)},
    };
    return t;
}

// Every button face drawn in the last frame, top to bottom, left to right.
std::vector<place> button_faces(const test::harness& h) {
    std::vector<place> v;
    for (const auto& s : h.sprites("spr_button_128_gr")) v.push_back({s.x - 960, s.y - 540});
    std::sort(v.begin(), v.end(), [](const place& a, const place& b) { return a.dy != b.dy ? a.dy < b.dy : a.dx < b.dx; });
    return v;
}

std::string shown(const std::vector<place>& v) {
    std::ostringstream s;
    for (const place& p : v) s << "(" << p.dx << "," << p.dy << ") ";
    return s.str();
}

TEST(ScreenPlaces, EveryGameDrawsItsButtonsWhereTheGameSaysAndTheAmountsOnThem) {
    for (const screen_places& e : table()) {
        SCOPED_TRACE(e.what);
        test::harness h{test::game_options(0, 5)};
        test::enter_game(h, e.screen);
        // The buttons come a few frames after the exercise (20 in most games).
        for (int i = 0; i < 60 && button_faces(h).size() < e.buttons.size(); ++i) h.frames(1);
        const std::vector<place> seen = button_faces(h);
        ASSERT_EQ(seen.size(), e.buttons.size()) << shown(seen);
        std::vector<place> want = e.buttons;
        std::sort(want.begin(), want.end(), [](const place& a, const place& b) { return a.dy != b.dy ? a.dy < b.dy : a.dx < b.dx; });
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(seen[i].dx, want[i].dx) << i << ": " << shown(seen);
            EXPECT_EQ(seen[i].dy, want[i].dy) << i << ": " << shown(seen);
        }
        if (e.screen == rm_spel1) continue;  // its buttons show pieces, not amounts
        // Each answer's amount is written centred on its button.
        for (const place& p : want) {
            bool amount_there = false;
            for (const auto& t : h.texts())
                amount_there |= t.x - 960 == p.dx && t.y - 540 == p.dy && t.text.rfind("\xE2\x82\xAC", 0) == 0 &&
                                t.ha == plat::halign::center && t.va == plat::valign::middle;
            EXPECT_TRUE(amount_there) << "no amount at (" << p.dx << "," << p.dy << ")";
        }
    }
}

TEST(ScreenPlaces, GameSixsReceiptStandsRightOfItsAnswers) {
    test::harness h{test::game_options(0, 5)};
    test::enter_game(h, rm_spel6);
    const auto r = h.sprites("spr_bonnetje");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].x - 960, 530);
    EXPECT_EQ(r[0].y - 540, 60);
}

}  // namespace
