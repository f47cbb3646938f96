// SPDX-License-Identifier: GPL-3.0-or-later
// Shared start for game-screen tests: a run with a chosen language and series length,
// already past the splash, then straight onto a game screen at a level.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/money.h"
#include "exercises/answer_button.h"
#include "games/catalogue.h"
#include "games/game1/control.h"

#include "core/globals.h"
#include "tests/harness.h"

namespace test {

inline harness::options game_options(int taal = 0, int opdrachten = 5, const std::string& extra = "") {
    harness::options o;
    o.settings = "[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\n"
                 "muziek=1\npopup=1\nopdrachten=" + std::to_string(opdrachten) +
                 "\ntaal=" + std::to_string(taal) + "\n" + extra;
    return o;
}

// Enters game screen `screen` at `niveau`; the screen's first frame has run.
inline void enter_game(harness& h, int screen, double niveau = 34) {
    h.until_screen(game::rm_menu1);
    h.g().niveau = niveau;
    h.runtime().goto_screen(screen);
    h.frames(1);
}

// A tap on game 1's denomination button of kind `soort` (1 to 15), where the child sees it.
inline void tap_denomination(harness& h, int soort) {
    const game::offset o = game::game1_layout::button(soort);
    h.click(game::cx(o.dx), game::cy(o.dy));
}

// An amount read back from its money text as the child sees it ("€12,30", "€7", "€-0,30").
inline game::cents cents_shown(const std::string& text) {
    const std::string sign = "\xE2\x82\xAC";
    EXPECT_EQ(text.rfind(sign, 0), 0u) << text;
    std::string n = text.substr(std::min(sign.size(), text.size()));
    const bool negative = !n.empty() && n[0] == '-';
    if (negative) n.erase(0, 1);
    const std::size_t comma = n.find(',');
    game::cents c = std::stoll(n.substr(0, comma)) * game::euro;
    if (comma != std::string::npos) c += std::stoll(n.substr(comma + 1));
    return negative ? -c : c;
}

// Every amount written in a text, such as a question, in reading order.
inline std::vector<game::cents> amounts_in(const std::string& text) {
    const std::string sign = "\xE2\x82\xAC";
    std::vector<game::cents> v;
    for (std::size_t at = text.find(sign); at != std::string::npos; at = text.find(sign, at + 1)) {
        std::size_t end = at + sign.size();
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == ',' ||
                                     (text[end] == '-' && end == at + sign.size())))
            ++end;
        if (end > 0 && text[end - 1] == ',') --end;  // a comma that ends the sentence
        v.push_back(cents_shown(text.substr(at, end - at)));
    }
    return v;
}

// The amount drawn on the object at (x, y), such as an answer button; nothing when none is.
inline std::optional<game::cents> amount_at(const harness& h, double x, double y) {
    for (const text_seen& t : h.texts())
        if (t.x == x && t.y == y && t.text.rfind("\xE2\x82\xAC", 0) == 0) return cents_shown(t.text);
    return std::nullopt;
}

// The answer button a child would tap for the right answer (right) or for a wrong one: the
// first whose drawn amount is, or is not, the exercise's answer; nullptr when none is drawn.
inline game::answer_button* answer_shown(harness& h, bool right) {
    const game::multiple_choice_control* c = nullptr;
    for (plat::object* o : h.runtime().live_objects())
        if (auto* k = dynamic_cast<const game::multiple_choice_control*>(o)) c = k;
    if (!c) return nullptr;
    for (plat::object* o : h.runtime().live_objects())
        if (auto* b = dynamic_cast<game::answer_button*>(o)) {
            const std::optional<game::cents> a = amount_at(h, b->x, b->y);
            if (a && (*a == c->right_answer()) == right) return b;
        }
    return nullptr;
}

// The products whose pictures the last frame drew on their tiles, in drawing order; nullptr
// for a picture that is no product's.
inline std::vector<const game::product*> shown_products(const harness& h) {
    std::vector<const game::product*> v;
    const auto s = h.sprites();
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i].name != "spr_product_tile") continue;
        const game::product* found = nullptr;
        for (const game::product& p : game::catalogue())
            if (plat::sprite_info(p.picture).name == s[i + 1].name && p.frame == s[i + 1].frame) found = &p;
        v.push_back(found);
    }
    return v;
}

// A multiple-choice game's screen, entered at level 34 in Dutch: its controller, its answer
// buttons and the amounts they show.
template <class Control, class Button, int Screen>
struct multiple_choice_test : ::testing::Test {
    harness h{game_options(0, 5)};
    void SetUp() override { enter_game(h, Screen); }
    Control& c() { return *h.template first<Control>(); }
    std::vector<Button*> buttons() { return h.template all<Button>(); }
    // A new exercise; this frame is its creation frame (frame 0).
    void next() { h.key('R'); }
    // The amounts the buttons show, in button order.
    std::vector<game::cents> amounts() {
        std::vector<game::cents> v;
        for (auto* b : buttons()) {
            const std::optional<game::cents> a = amount_at(h, b->x, b->y);
            EXPECT_TRUE(a) << "no amount drawn on a button";
            if (a) v.push_back(*a);
        }
        return v;
    }
    // The only text with lines (the question); nothing when none is drawn.
    std::optional<text_seen> question() {
        for (auto& t : h.texts())
            if (t.text.find('\n') != std::string::npos) return t;
        return std::nullopt;
    }
};

}  // namespace test
