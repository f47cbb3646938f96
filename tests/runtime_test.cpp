// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loop's rules, on a bare runtime with screens of our own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/runtime.h"

namespace {

using plat::rt;

// Defined once, before any test runs, and shared by them all. The origin is the middle of a 100 by
// 100 square, so an object at (100, 100) covers 50 to 150 both ways; the pointer and overlap tests
// count on this.
const plat::sprite_id box = [] {
    plat::sprite_def d;
    d.name = "test_box";
    d.width = d.height = 100;
    d.xorig = d.yorig = 50;
    return plat::define_sprite(d);
}();

// One log for all probes, in the order the runtime calls them. A new world empties it, and tests
// that are not about starting up empty it again after start.
std::vector<std::string> events;

// Logs each call as "name:event", so a test can follow several probes by giving them different
// names. It has a sprite because the pointer tests need an area to hit.
struct probe : plat::object {
    std::string name;
    explicit probe(std::string n = "p") : name(std::move(n)) { sprite = box; }
    void created() override { events.push_back(name + ":created"); }
    void game_start() override { events.push_back(name + ":game_start"); }
    void screen_start() override { events.push_back(name + ":screen_start"); }
    void update() override { events.push_back(name + ":update"); }
    void timer(int n) override { events.push_back(name + ":timer" + std::to_string(n)); }
    void pressed() override { events.push_back(name + ":pressed"); }
    void released_over() override { events.push_back(name + ":released"); }
    void released_anywhere() override { events.push_back(name + ":anywhere"); }
    void entered() override { events.push_back(name + ":entered"); }
    void left() override { events.push_back(name + ":left"); }
    void screen_end() override { events.push_back(name + ":screen_end"); }
    // An override replaces the object's own drawing, so draw_self is called to keep the box in the
    // frame.
    void draw(plat::draw_list& d) override { events.push_back(name + ":draw"); draw_self(d); }
};

// Members are made in the order they are declared, so the display, sound and dialogs must stand
// before the runtime that is built on them. The runtime is also put in the global that rt() reads,
// so only one world should live at a time.
struct world {
    plat::recording_display display{1920, 1080};
    plat::recording_sound sound;
    plat::scripted_dialogs dialogs;
    plat::runtime r{display, sound, dialogs, "/tmp/", 7};
    explicit world(std::vector<plat::builder_fn> b) {
        events.clear();
        plat::set_rt(&r);
        // Read before the vector is moved: within one call the order of arguments is unspecified,
        // and size() could otherwise be asked of an emptied vector.
        int n = static_cast<int>(b.size());
        r.set_screens(n, std::move(b));
    }
    // The body of a destructor runs before the members go, so rt() no longer points at this
    // runtime while it is being taken down.
    ~world() { plat::set_rt(nullptr); }
};

// Compares whole entries, so "one:update" is not found by "update" alone.
int count(const std::string& e) {
    int n = 0;
    for (auto& s : events) n += s == e;
    return n;
}
// Gives the first place of the entry, or -1 if it was never logged, which sorts before every real
// place.
int index_of(const std::string& e) {
    for (std::size_t i = 0; i < events.size(); ++i) if (events[i] == e) return static_cast<int>(i);
    return -1;
}

// The timers are set in the order a1, b0, a0, unlike the order they must fire in: number 0 of both
// objects first, a before b because it was made first, then number 1. The empty overrides keep
// everything but the timers out of the log.
TEST(Timers, FireByNumberThenCreationOrderAndCountFromTheirSetting) {
    struct t : probe {
        using probe::probe;
        void created() override {}
        void update() override {}
        void draw(plat::draw_list&) override {}
    };
    world w({[] {
        auto& a = rt().create<t>(0, 0, 0, "a");
        auto& b = rt().create<t>(0, 0, 0, "b");
        a.set_timer(1, 2);
        b.set_timer(0, 2);
        a.set_timer(0, 2);
    }});
    w.r.start(0);
    events.clear();
    // A timer of 2 set while the screen is built stays silent in the first step and fires in the
    // second.
    w.r.step();
    EXPECT_TRUE(events.empty());
    w.r.step();
    EXPECT_EQ(events, (std::vector<std::string>{"a:timer0", "b:timer0", "a:timer1"}));
}

TEST(Timers, ATimerSetDuringAnyPhaseFiresThatManyFramesLater) {
    // Set in an update (phase 3) and in a timer handler (phase 1): both fire N frames later.
    struct t : plat::object {
        int set_at = -1, fired_at = -1, refired_at = -1;
        void update() override {
            // The guard sets the timer in the first update only; setting it again in each frame
            // would keep pushing it back.
            if (set_at < 0) { set_at = static_cast<int>(rt().frame_count()); set_timer(0, 3); }
        }
        void timer(int n) override {
            // A timer of 1 set inside a handler must wait for the next frame, not fire in the same
            // round of timers. Set in frame 1, timer 0 would fire in frame 4 and timer 1 in frame
            // 5.
            if (n == 0) { fired_at = static_cast<int>(rt().frame_count()); set_timer(1, 1); }
            else refired_at = static_cast<int>(rt().frame_count());
        }
    };
    world w({[] { rt().create<t>(0, 0, 0); }});
    w.r.start(0);
    for (int i = 0; i < 10; ++i) w.r.step();
    auto* o = w.r.first<t>();
    EXPECT_EQ(o->fired_at, o->set_at + 3);
    EXPECT_EQ(o->refired_at, o->fired_at + 1);
}

// Pins that an update round covers only the objects there when it began, while drawing takes in
// those made during it. The flag made keeps the maker from adding a new probe every frame.
TEST(Phases, AnObjectMadeInAnUpdateIsDrawnThatFrameButUpdatedFromTheNext) {
    struct maker : plat::object {
        bool made = false;
        void update() override {
            if (!made) { made = true; rt().create<probe>(0, 0, 0, "late"); }
        }
    };
    world w({[] { rt().create<maker>(0, 0, 0); }});
    w.r.start(0);
    w.r.step();
    EXPECT_EQ(count("late:update"), 0);
    EXPECT_EQ(count("late:draw"), 1);
    w.r.step();
    EXPECT_EQ(count("late:update"), 1);
}

// Both timers fall due in the same frame, and the killer is made first, so its handler runs first.
// The victim's timer is then already due and must still be dropped.
TEST(Phases, ADestroyedObjectReceivesNothingMore) {
    struct killer : plat::object {
        void timer(int) override { rt().first<probe>()->destroy(); }
    };
    world w({[] {
        rt().create<killer>(0, 0, 0).set_timer(0, 1);
        rt().create<probe>(0, 0, 0, "v").set_timer(0, 1);
    }});
    w.r.start(0);
    w.r.step();
    EXPECT_EQ(count("v:timer0"), 0);
    EXPECT_EQ(count("v:update"), 0);
    EXPECT_EQ(count("v:draw"), 0);
    EXPECT_FALSE(w.r.exists<probe>());
}

// The depths are mixed on purpose, so creation order alone cannot give the result: 100 is drawn
// first, then the two at 5 in the order they were made, and -5 last, on top.
TEST(Drawing, LowerDepthIsDrawnLaterAndEqualDepthsInCreationOrder) {
    world w({[] {
        rt().create<probe>(0, 0, 5, "mid");
        rt().create<probe>(0, 0, -5, "top");
        rt().create<probe>(0, 0, 100, "back");
        rt().create<probe>(0, 0, 5, "mid2");
    }});
    w.r.start(0);
    events.clear();
    w.r.step();
    std::vector<std::string> draws;
    for (auto& e : events) if (e.find(":draw") != std::string::npos) draws.push_back(e);
    EXPECT_EQ(draws, (std::vector<std::string>{"back:draw", "mid:draw", "mid2:draw", "top:draw"}));
}

TEST(Drawing, AnUnchangedFrameIsNotRenderedAgain) {
    world w({[] { rt().create<probe>(10, 10, 0); }});
    w.r.start(0);
    for (int i = 0; i < 30; ++i) w.r.step();
    // All 30 steps present a frame, but only the first renders one, as nothing has moved since.
    // Changing x below brings the second render.
    EXPECT_EQ(w.display.presents(), 30);
    EXPECT_EQ(w.display.renders(), 1);
    w.r.first<probe>()->x = 50;
    w.r.step();
    EXPECT_EQ(w.display.renders(), 2);
}

// The next screen is asked for twice, at creation and at game start. Both requests count from
// screen 0, so the run ends on screen 1 and screen 2 is never built.
TEST(Screens, StartUpRequestsMadeWhileEnteringMoveOnceAndNextIsTakenFromTheScreenLeft) {
    struct asker : plat::object {
        void created() override { rt().goto_next(); }
        void game_start() override { rt().goto_next(); }
    };
    world w({[] { rt().create<asker>(0, 0, 0).persistent = true; },
             [] { rt().create<probe>(0, 0, 0, "s1"); },
             [] { rt().create<probe>(0, 0, 0, "s2"); }});
    w.r.start(0);
    EXPECT_EQ(w.r.screen(), 1);
    EXPECT_EQ(count("s1:created"), 1);
    EXPECT_EQ(count("s2:created"), 0);
}

// Both requests come from one timer handler. Screen 2 is replaced by screen 1 before any move is
// made, so its builder never runs.
TEST(Screens, TheLastRequestCountsAndTheFrameGoesOnWithTheNewScreen) {
    struct switcher : plat::object {
        void timer(int) override { rt().goto_screen(2); rt().goto_screen(1); }
    };
    world w({[] { rt().create<switcher>(0, 0, 0).set_timer(0, 1); },
             [] { rt().create<probe>(0, 0, 0, "one"); },
             [] { rt().create<probe>(0, 0, 0, "two"); }});
    w.r.start(0);
    w.r.step();
    EXPECT_EQ(w.r.screen(), 1);
    EXPECT_EQ(count("two:created"), 0);
    // The new screen's objects take part in the rest of the frame: update and draw.
    EXPECT_EQ(count("one:update"), 1);
    EXPECT_EQ(count("one:draw"), 1);
}

TEST(Screens, ARestartEndsTheScreenRebuildsItAndKeepsThePersistentObject) {
    struct keeper : probe {
        using probe::probe;
        void created() override { persistent = true; probe::created(); }
    };
    // Captured by reference by the builder, so it is declared before the world and outlives it.
    int builds = 0;
    world w({[&] {
        ++builds;
        // The builder runs again on a restart while the persistent keeper is still alive; without
        // this check a second one would be made.
        if (!rt().exists<keeper>()) rt().create<keeper>(0, 0, 0, "k");
        rt().create<probe>(0, 0, 0, "x");
    }});
    w.r.start(0);
    events.clear();
    w.r.restart_screen();
    w.r.step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(w.r.count<keeper>(), 1);
    // The keeper is made from probe and is alive too, yet the count is 1: count takes only objects
    // of exactly the kind asked for.
    EXPECT_EQ(w.r.count<probe>(), 1);
    // The old screen ends before the new objects are made, and screen_start comes after that, for
    // the kept object as well.
    EXPECT_LT(index_of("k:screen_end"), index_of("x:created"));
    EXPECT_LT(index_of("x:created"), index_of("k:screen_start"));
    EXPECT_EQ(count("k:game_start"), 0);  // once per run only
}

// Each build asks for another build. Coming back from start and from every step is the whole test,
// so there is no value to compare.
TEST(Screens, ABuilderThatAlwaysAsksToMoveDoesNotHangTheFrame) {
    world w({[] { rt().restart_screen(); }});
    w.r.start(0);
    for (int i = 0; i < 5; ++i) w.r.step();
    SUCCEED();
}

// The point (110, 105) lies in both near boxes, 50 to 150 and, for the second, 70 to 170 by 60 to
// 160, but not in the far one. The lower depth of under2 does not shield under1.
TEST(Pointer, PressAndReleaseReachEveryObjectUnderThePointAndReleaseReachesAll) {
    world w({[] {
        rt().create<probe>(100, 100, 0, "under1");
        rt().create<probe>(120, 110, -1, "under2");
        rt().create<probe>(600, 600, 0, "far");
    }});
    w.r.start(0);
    events.clear();
    // Press and release are queued together and both handled in one step. No move comes first, so
    // the press must also bring the entered event.
    w.r.queue_press(110, 105);
    w.r.queue_release(110, 105);
    w.r.step();
    EXPECT_EQ(count("under1:pressed"), 1);
    EXPECT_EQ(count("under2:pressed"), 1);
    EXPECT_EQ(count("far:pressed"), 0);
    EXPECT_EQ(count("under1:released"), 1);
    EXPECT_EQ(count("under2:released"), 1);
    EXPECT_EQ(count("far:released"), 0);
    EXPECT_EQ(count("far:anywhere"), 1);
    EXPECT_EQ(count("under1:entered"), 1);
    w.r.queue_move(900, 900);
    w.r.step();
    EXPECT_EQ(count("under1:left"), 1);
}

// The target is 50 away, since 30 and 40 are the sides of a 3-4-5 triangle. One step of 8 moves 8
// × 30/50 = 4.8 and 8 × 40/50 = 6.4. Six steps cover 48, and the last 2 must end on the target
// exactly, not beyond it, so the final checks allow no tolerance.
TEST(Motion, MovesAtItsSpeedAndStopsOnTheTarget) {
    world w({[] { rt().create<plat::object>(0, 0, 0).move_towards(30, 40, 8); }});
    w.r.start(0);
    auto* o = w.r.live_objects().front();
    w.r.step();
    EXPECT_NEAR(o->x, 4.8, 1e-9);
    EXPECT_NEAR(o->y, 6.4, 1e-9);
    for (int i = 0; i < 10; ++i) w.r.step();
    EXPECT_EQ(o->x, 30);
    EXPECT_EQ(o->y, 40);
    EXPECT_EQ(o->speed, 0);
}

TEST(Overlap, WatchersHearOfOverlapsWithTheKindTheyWatch) {
    struct wall : plat::object { wall() { sprite = box; } };
    struct mover : plat::object {
        int hits = 0;
        mover() { sprite = box; }
        // Only the mover names a kind to watch, so only it is told of the overlap; the wall needs
        // no handler.
        plat::kind_id overlap_kind() const override { return plat::kind_of<wall>(); }
        // Going back undoes the step that caused the overlap and stopping prevents the next one,
        // so a single hit is expected.
        void overlap(plat::object&) override { ++hits; back_to_previous(); stop(); }
    };
    world w({[] {
        rt().create<wall>(300, 0, 0);
        rt().create<mover>(0, 0, 0).move_towards(1000, 0, 10);
    }});
    w.r.start(0);
    // The boxes are 100 wide, so they meet when the mover's x is 200, after 20 steps of 10; 40
    // steps leave time to show that it stays there.
    for (int i = 0; i < 40; ++i) w.r.step();
    auto* m = w.r.first<mover>();
    EXPECT_EQ(m->hits, 1);
    EXPECT_LE(m->x, 200.0);  // put back before touching the wall, and stopped
}

}  // namespace
