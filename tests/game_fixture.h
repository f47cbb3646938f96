// Shared start for game-screen tests: a run with a chosen language and series length,
// already past the splash, then straight onto a game screen at a level.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/money.h"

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
    // The amounts on the buttons, in button order.
    std::vector<game::cents> amounts() {
        std::vector<game::cents> v;
        for (auto* b : buttons()) v.push_back(b->antwoord);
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
