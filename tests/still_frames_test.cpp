// SPDX-License-Identifier: GPL-3.0-or-later
// Frames that change nothing may pass unrun while the window sleeps (runtime::still_frames).
// A child's road through the game, with "Wie speelt er?", a still language popup, main menu,
// credits, game question, end popup, parental gate, settings popup, a number typed on the
// keypad dialog, the teacher's page, a child's figures and practice "Op maat" on it, is played
// twice: once with every frame run, as a window that never sleeps plays it, and once letting
// every still frame pass unrun. What is seen in every frame, heard, said, traced and saved
// must be the same, and each of those screens must sleep while it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "exercises/exercises.h"
#include "games/game2/game2_control.h"
#include "menus/game_choice.h"
#include "menus/leraar.h"
#include "menus/menu_buttons.h"
#include "menus/practice_page.h"
#include "menus/popup_credits.h"
#include "menus/popup_taal.h"
#include "menus/wie_speelt.h"
#include "platform/dialogs.h"
#include "progress/children.h"
#include "settings/numeric_entry.h"
#include "settings/ouder_control.h"
#include "settings/popup_instellingen.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

struct played {
    std::vector<plat::draw_list> seen;  // per frame: what that frame shows
    std::vector<std::string> traces, spoken, sounds;
    std::string settings;
    std::uint64_t frames = 0, unrun = 0;
    int missed = 0;  // taps that found nothing to tap
    int screen = -1;  // where the road ended
    // Per place on the road (a screen, or a kind standing on it): frames and frames unrun.
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> places;
    std::optional<double> practice_on;  // the child's switch "Op maat" as the store keeps it
};

// The place on the road a frame counts for.
std::string place_of(const harness& h) {
    if (h.count<plat::in_game_dialog>() > 0) return "keypad dialog";
    if (h.count<practice_page>() > 0) return "Op maat";
    switch (h.screen()) {
        case rm_kies: return "Wie speelt er?";
        case rm_leraar: return "teacher's page";
        case rm_menu1: return "main menu";
        default: return "screen " + std::to_string(h.screen());
    }
}

class child {
public:
    explicit child(bool sleeps) : sleeps_(sleeps) {
        ada_ = progress::db_made().add_child("Ada", 3);
        progress::db_made().add_child("Bo", 4);
        h_.boot();
    }
    ~child() { progress::reset(); }

    // n frames on, each run or, while the world stands still, let pass unrun.
    void wait(std::uint64_t n) {
        while (n > 0) {
            const std::uint64_t k = sleeps_ ? std::min(h_.runtime().still_frames(), n) : 0;
            auto& place = got_.places[place_of(h_)];
            if (k > 0) {
                h_.runtime().skip_frames(k);
                got_.seen.insert(got_.seen.end(), k, h_.display().last());
                got_.unrun += k;
                place.first += k;
                place.second += k;
                n -= k;
                continue;
            }
            ++place.first;
            h_.frames(1);
            got_.seen.push_back(h_.display().last());
            --n;
        }
    }
    // A finger on the first object of kind T, lifted three frames later.
    template <class T> void tap() { tap_if<T>([](const T&) { return true; }); }
    template <class T, class Pick> void tap_if(Pick pick) {
        const T* o = h_.find<T>(pick);
        if (!o) { ++got_.missed; return; }
        const double x = o->x, y = o->y;
        h_.runtime().queue_press(x, y);
        wait(3);
        h_.runtime().queue_release(x, y);
        wait(1);
    }
    // A finger on the keypad dialog's key with this label.
    void tap_key(const std::string& label) {
        const plat::in_game_dialog* d = h_.first<plat::in_game_dialog>();
        if (d)
            for (const auto& b : d->buttons())
                if (b.label == label) return tap_at(b.x, b.y);
        ++got_.missed;
    }
    // A finger on the first live object that `pick` accepts, whatever its kind.
    template <class Pick> void tap_where(Pick pick) {
        for (const plat::object* o : h_.runtime().live_objects())
            if (pick(*o)) return tap_at(o->x, o->y);
        ++got_.missed;
    }
    void tap_at(double x, double y) {
        h_.runtime().queue_press(x, y);
        wait(3);
        h_.runtime().queue_release(x, y);
        wait(1);
    }
    harness& h() { return h_; }

    played done() {
        got_.traces = plat::trace_log();
        got_.spoken = h_.spoken();
        for (const auto& e : h_.sounds()) got_.sounds.push_back(e);
        got_.settings = h_.settings_file();
        got_.frames = h_.runtime().frame_count();
        got_.screen = h_.screen();
        got_.practice_on = progress::db().child_value(ada_, "op_maat");
        return got_;
    }
    progress::child_id ada() const { return ada_; }

private:
    static harness::options first_start() {
        // First start: no language yet, one exercise a series, groups 3-4 hear their
        // questions; the real window's keypad dialog; two children in the class.
        harness::options o = test::game_options(4, 1);
        o.game_dialogs = true;
        o.boot = false;
        return o;
    }
    bool sleeps_;
    harness h_{first_start()};
    progress::child_id ada_ = progress::no_child;
    played got_;
};

played play(bool sleeps) {
    child c(sleeps);
    c.wait(200);                 // the splash, then "Wie speelt er?" stands
    c.wait(200);
    auto ada = [&](const child_tile& t) { return t.who.id == c.ada(); };
    c.tap_if<child_tile>(ada);   // her name is read
    c.wait(200);
    c.tap_if<child_tile>(ada);   // on as Ada: the language popup rises and stands
    c.wait(300);
    c.tap<popup_NL>();
    c.wait(400);                 // the main menu, standing
    c.tap<button_credits>();
    c.wait(300);                 // the credits slide in and stand
    c.tap<popup_credits>();
    c.wait(300);
    c.tap<button_play>();
    c.wait(120);
    c.tap<button_34>();
    c.wait(120);
    c.tap<game_2>();
    c.wait(600);                 // the question is read, then the child thinks it over
    c.tap_if<antwoord_game2>([&](const antwoord_game2& b) {
        const game2_control* g = c.h().first<game2_control>();
        return g && test::amount_at(c.h(), b.x, b.y) == g->right_answer();
    });
    c.wait(500);                 // the fade, the end popup slides in, reads, stands
    c.tap<close_end>();
    c.wait(200);
    c.tap<button_terug2>();      // level choice
    c.wait(60);
    c.tap<button_terug>();       // main menu
    c.wait(200);
    c.tap<button_settings>();    // the gate stands
    c.wait(300);
    c.tap_if<but_ouder_ok>([&](const but_ouder_ok& b) {
        const ouder_control* gate = c.h().first<ouder_control>();
        return gate && b.waarde == gate->antwoord;
    });
    c.wait(400);                 // the settings popup slides in and stands
    c.tap<vragen_34>();          // the keypad dialog for the largest amount
    c.wait(200);
    for (const char* k : {"2", "5", "0"}) c.tap_key(k);
    c.wait(200);                 // the caret blinks
    c.tap_key("OK");
    c.wait(100);
    c.tap_at(960, 60);           // beside its controls: away it goes
    c.wait(400);
    c.tap<button_settings>();    // the gate again, then the teacher's page
    c.wait(300);
    c.tap_if<but_ouder_ok>([&](const but_ouder_ok& b) {
        const ouder_control* gate = c.h().first<ouder_control>();
        return gate && b.waarde == gate->antwoord;
    });
    c.wait(400);
    c.tap<class_button>();
    c.wait(200);
    c.tap_if<child_row>([&](const child_row& r) { return r.who == c.ada(); });
    c.wait(200);                 // her figures
    auto word = [](text_id id) { return [id](const word_button& b) { return b.label == id; }; };
    c.tap_if<word_button>(word(text_id::practice_mode));
    c.wait(300);                 // practice "Op maat" in their place
    c.tap<practice_switch>();       // switched on
    c.wait(200);
    c.tap_if<word_button>(word(text_id::to_class));
    c.wait(200);
    c.tap_where([](const plat::object& o) { return dynamic_cast<const back_menu_button*>(&o) != nullptr; });
    c.wait(200);
    return c.done();
}

TEST(still_frames, a_play_through_that_sleeps_shows_hears_and_saves_what_one_awake_does) {
    const played awake = play(false);
    const played asleep = play(true);
    EXPECT_EQ(awake.unrun, 0u);
    // Most of the road stands still: most of its frames need not run.
    EXPECT_GT(asleep.unrun, asleep.frames / 2);
    ASSERT_EQ(asleep.frames, awake.frames);
    ASSERT_EQ(asleep.seen.size(), awake.seen.size());
    for (std::size_t f = 0; f < awake.seen.size(); ++f)
        ASSERT_TRUE(asleep.seen[f] == awake.seen[f]) << "frame " << f << " shows something else";
    EXPECT_EQ(asleep.traces, awake.traces);
    EXPECT_EQ(asleep.spoken, awake.spoken);
    EXPECT_EQ(asleep.sounds, awake.sounds);
    EXPECT_EQ(asleep.settings, awake.settings);
    // The road went where it was meant to: a right answer, the end popup, the gate passed.
    for (const char* line : {"Taal:0", "Gehaald", "Create popup end", "Goed", "Dialog:250"})
        EXPECT_NE(std::find(awake.traces.begin(), awake.traces.end(), line), awake.traces.end()) << line;
    EXPECT_EQ(awake.missed, 0);
    EXPECT_EQ(awake.screen, rm_menu1);
    EXPECT_EQ(awake.practice_on, 1);
    EXPECT_EQ(asleep.practice_on, 1);
    // Every place on the road sleeps most of the time it stands.
    for (const char* place : {"Wie speelt er?", "main menu", "keypad dialog", "teacher's page", "Op maat"}) {
        const auto& [frames, unrun] = asleep.places.at(place);
        EXPECT_GT(unrun, frames / 2) << place << ": " << unrun << " of " << frames << " frames unrun";
    }
}

// What keeps the frames running: anything moving, a timer about to fire, input, speech.
TEST(still_frames, stop_where_something_would_happen) {
    harness h{test::game_options(0, 5)};
    ASSERT_TRUE(h.until_screen(rm_menu1));
    h.frames(10);  // the music rule's timer has fired; nothing moves
    EXPECT_EQ(h.runtime().still_frames(), plat::runtime::still_forever);

    // A timer set to 5 fires in the fifth frame from now: four may pass unrun.
    struct waiting : plat::object {
        int fired = 0;
        void timer(int) override { ++fired; }
    };
    waiting& w = h.runtime().create<waiting>(0, 0, 0);
    h.frames(1);  // its making is a change
    w.set_timer(3, 5);
    h.frames(1);  // counted down to 4
    ASSERT_EQ(h.runtime().still_frames(), 3u);
    h.runtime().skip_frames(3);
    EXPECT_EQ(w.timer_left(3), 1);
    EXPECT_EQ(w.fired, 0);
    EXPECT_EQ(h.runtime().still_frames(), 0u);
    h.frames(1);
    EXPECT_EQ(w.fired, 1);

    h.frames(1);
    ASSERT_GT(h.runtime().still_frames(), 0u);
    h.runtime().queue_move(10, 10);  // input waits
    EXPECT_EQ(h.runtime().still_frames(), 0u);
    h.frames(2);
    ASSERT_GT(h.runtime().still_frames(), 0u);

    w.move_towards(100, 0, 1);  // moving, for a hundred frames
    h.frames(1);
    EXPECT_EQ(h.runtime().still_frames(), 0u);
    h.frames(150);
    EXPECT_GT(h.runtime().still_frames(), 0u);

    plat::rt().speech().speak("Hallo", "nl");
    h.frames(1);
    EXPECT_EQ(h.runtime().still_frames(), 0u);  // a sentence is spoken
}

// An object whose update has not said it settled keeps every frame running: its update may
// count frames the runtime cannot see.
TEST(still_frames, an_update_of_its_own_keeps_the_frames_running_until_it_settles) {
    harness h{test::game_options(0, 5)};
    ASSERT_TRUE(h.until_screen(rm_menu1));
    h.frames(10);
    struct counting : plat::object {
        int frames_seen = 0;
        void update() override { ++frames_seen; }
        bool settled() const override { return frames_seen >= 30; }
    };
    counting& c = h.runtime().create<counting>(0, 0, 0);
    h.frames(2);
    EXPECT_EQ(h.runtime().still_frames(), 0u);
    while (c.frames_seen < 30) h.frames(1);
    h.frames(1);
    EXPECT_EQ(h.runtime().still_frames(), plat::runtime::still_forever);
}

}  // namespace
