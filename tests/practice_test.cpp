// SPDX-License-Identifier: GPL-3.0-or-later
// Practice "Op maat": the classes of exercise, the ratings and their timing rule, the
// chooser, and the whole game played headless with the mode on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "adaptive/practice.h"
#include "core/levels.h"
#include "games/game1/control.h"
#include "games/game2/game2_control.h"
#include "games/game3/game3_control.h"
#include "games/game4/game4_control.h"
#include "games/game5/game5_control.h"
#include "games/game6/game6_control.h"
#include "games/practice_models.h"
#include "tests/game_fixture.h"

using namespace game;
using adaptive::item_class;
using test::harness;

namespace {

// ------------------------------------------------------------------ classes

TEST(PracticeClasses, ExercisesFallInTheirClass) {
    struct k { int game; std::vector<cents> numbers; item_class c; };
    const k cases[] = {
        // Size bands by the largest number, edges included in the band below.
        {1, {5 * euro}, {0, false, false}},
        {1, {6 * euro}, {1, false, false}},    // 5 + 1
        {1, {20 * euro}, {2, false, false}},
        {2, {5000 * euro}, {9, false, true}},  // ten 500-euro notes
        {2, {5001 * euro}, {10, false, true}},
        // Many pieces at the fewest: 88 = 50 + 20 + 10 + 5 + 2 + 1 against 100 as one note.
        {1, {88 * euro}, {4, false, true}},
        {1, {100 * euro}, {4, false, false}},
        {2, {9 * euro}, {1, false, false}},    // 5 + 2 + 2
        {2, {380}, {0, true, true}},           // 2 + 1 + 0.50 + 0.20 + 0.10
        {2, {50}, {0, true, false}},
        // Change: a borrow when a lower part of the price is larger.
        {3, {20 * euro, 7 * euro}, {2, false, true}},
        {3, {20 * euro, 10 * euro}, {2, false, false}},
        {3, {105 * euro, 4 * euro}, {5, false, false}},
        {3, {110 * euro, 60 * euro}, {5, false, true}},
        // Sums: a carry in any column, the tenths of a euro included.
        {4, {8 * euro, 5 * euro}, {1, false, true}},
        {4, {3 * euro, 4 * euro}, {0, false, false}},
        {5, {50, 60}, {0, true, true}},
        {5, {120, 230}, {0, true, false}},
        {6, {1 * euro, 2 * euro, 3 * euro}, {0, false, false}},
        {6, {40 * euro, 30 * euro, 40 * euro}, {3, false, true}},
        // A negative decoy never reaches the class: only posed numbers do, read by size.
        {6, {10, 20, 30}, {0, true, false}},
    };
    for (const k& c : cases) {
        SCOPED_TRACE("game " + std::to_string(c.game) + " first " + std::to_string(c.numbers[0]));
        EXPECT_EQ(adaptive::classify(c.game, c.numbers), c.c);
        EXPECT_EQ(item_class::of(c.c.id()), c.c);
    }
}

TEST(PracticeClasses, TheTeacherReadsEachClassInTheirLanguage) {
    struct k { int game; item_class c; int language; const char* text; };
    const k cases[] = {
        {1, {2, false, false}, 0, "tot \xE2\x82\xAC" "20, hele euro\xE2\x80\x99s"},
        {2, {0, true, true}, 1, "up to \xE2\x82\xAC" "5, with cents, 5 or more pieces"},
        {3, {4, false, true}, 0, "tot \xE2\x82\xAC" "100, hele euro\xE2\x80\x99s, met lenen"},
        {4, {1, true, true}, 2, "jusqu\xE2\x80\x99\xC3\xA0 \xE2\x82\xAC" "10, avec centimes, avec retenue"},
        {6, {adaptive::band_count - 1, false, false}, 1, "over \xE2\x82\xAC" "5000, whole euros"},
        {6, {0, false, false}, 4, ""},
    };
    for (const k& c : cases) EXPECT_EQ(adaptive::describe(c.game, c.c, c.language), c.text);
}

// ------------------------------------------------------------------ ratings

TEST(PracticeRatings, ScoreCountsAQuickRightAnswerMore) {
    struct k { int game; bool right; double seconds; double s; };
    const k cases[] = {
        {2, false, 1, 0}, {2, false, 100, 0},
        {2, true, 1, 1}, {2, true, 8, 1}, {2, true, 16, 0.8}, {2, true, 24, 0.6}, {2, true, 300, 0.6},
        {1, true, 15, 1}, {1, true, 30, 0.8}, {1, true, 45, 0.6},
        {3, true, std::nan(""), 1},
    };
    for (const k& c : cases) {
        SCOPED_TRACE("game " + std::to_string(c.game) + " at " + std::to_string(c.seconds) + " s");
        EXPECT_NEAR(adaptive::score(c.game, c.right, c.seconds), c.s, 1e-9);
    }
}

TEST(PracticeRatings, UpdatesMoveTheRightWayByAShrinkingStep) {
    adaptive::rating child{1.0, 0}, item{0.5, 0};
    adaptive::update(child, item, 1);
    EXPECT_GT(child.value, 1.0);
    EXPECT_LT(item.value, 0.5);
    EXPECT_EQ(child.answers, 1);
    adaptive::rating child2{1.0, 0}, item2{0.5, 0};
    adaptive::update(child2, item2, 0);
    EXPECT_LT(child2.value, 1.0);
    EXPECT_GT(item2.value, 0.5);
    // A slow right answer, where a quick one was expected, still lowers the rating a little.
    adaptive::rating child3{3.0, 0}, item3{0.0, 0};
    adaptive::update(child3, item3, adaptive::score(2, true, 30));
    EXPECT_LT(child3.value, 3.0);

    // The same surprise moves a rating with more evidence less, for child and class alike.
    double last_child = 1e9, last_class = 1e9;
    for (int n : {0, 1, 5, 20, 50}) {
        adaptive::rating c{0, n}, i{0, n};
        adaptive::update(c, i, 1);
        EXPECT_LT(c.value, last_child) << n;
        EXPECT_LT(-i.value, last_class) << n;
        EXPECT_GT(c.value, 0) << n;
        last_child = c.value;
        last_class = -i.value;
    }
}

TEST(PracticeRatings, MasteredTakesAHighChanceAndThreeRightAnswers) {
    reset_globals();
    install_practice();
    g().niveau = 34;
    adaptive::class_ratings classes;
    adaptive::learner child;
    const int id = item_class{0, false, false}.id();  // up to €5, whole euros
    const double easy = classes.of(1, id).value;
    adaptive::ability_of(child, classes, 1).value = easy + adaptive::log_odds(0.95);
    child.right_first[0][static_cast<std::size_t>(id)] = 2;
    EXPECT_FALSE(adaptive::mastered(child, classes, 1, id));  // right twice only
    child.right_first[0][static_cast<std::size_t>(id)] = 3;
    EXPECT_TRUE(adaptive::mastered(child, classes, 1, id));
    adaptive::ability_of(child, classes, 1).value = easy + adaptive::log_odds(0.85);
    EXPECT_FALSE(adaptive::mastered(child, classes, 1, id));  // not yet nine in ten
    EXPECT_FALSE(adaptive::mastered(child, classes, 2, id));  // another game
}

// ------------------------------------------------------------------ chooser

TEST(PracticeChooser, PicksTheChanceNearestThreeInFourAmongTheAllowed) {
    plat::rng r(7);
    // Ability 1: difficulties 0.5 (chance 0.62), -0.1 (0.75), -2 (0.95).
    const std::vector<adaptive::candidate> allowed{{4, 0.5}, {9, -0.1}, {13, -2.0}};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(adaptive::choose(allowed, 1.0, {}, r), 9);
    // Twice running: the next best one this time.
    EXPECT_EQ(adaptive::choose(allowed, 1.0, {9, 9}, r), 4);
    EXPECT_EQ(adaptive::choose(allowed, 1.0, {4, 9}, r), 9);
    // Alone, a class may come again and again.
    EXPECT_EQ(adaptive::choose({{4, 1.0}}, 1.0, {4, 4}, r), 4);
    EXPECT_EQ(adaptive::choose({}, 1.0, {}, r), -1);
}

TEST(PracticeChooser, NeverTheSameClassThreeTimesRunningAndOnlyWhatTheLevelAllows) {
    reset_globals();
    install_practice();
    g().niveau = 56;
    g().tot56 = 30;
    g().centen56 = 0;
    plat::rng r(3);
    for (int game = 1; game <= adaptive::game_count; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        std::set<int> allowed;
        for (const auto& [id, share] : adaptive::fixed_mix(game)) allowed.insert(id);
        ASSERT_FALSE(allowed.empty());
        adaptive::class_ratings classes;
        adaptive::learner child;
        std::vector<int> seen;
        for (int k = 0; k < 200; ++k) {
            const int id = adaptive::next_class(child, classes, game, r);
            ASSERT_TRUE(allowed.count(id)) << id;
            // Without cents at this level no class with cents is allowed.
            EXPECT_FALSE(item_class::of(id).cents) << id;
            // Always right: the child climbs to the hardest classes and stays there.
            adaptive::record(child, classes, game, id, 1);
            seen.push_back(id);
            if (allowed.size() > 1 && seen.size() >= 3) {
                const std::size_t n = seen.size();
                EXPECT_FALSE(seen[n - 1] == seen[n - 2] && seen[n - 2] == seen[n - 3]);
            }
        }
    }
}

TEST(PracticeChooser, AChildStartsWhereTheirLevelStarts) {
    reset_globals();
    install_practice();
    for (int game = 1; game <= adaptive::game_count; ++game) {
        double last = -1e9;
        for (double niveau : {34, 56, 78}) {
            g().niveau = niveau;
            adaptive::class_ratings classes;
            const double a = adaptive::start_ability(game, classes);
            EXPECT_GE(a, last) << "game " << game << " level " << niveau;
            last = a;
        }
    }
}

// ------------------------------------------------------------------ the whole game

// The numbers of the exercise a game's controller holds now.
std::vector<cents> numbers_on_screen(harness& h, int game) {
    switch (game) {
    case 1: return {h.first<control>()->bedrag};
    case 2: return {h.first<game2_control>()->getal};
    case 3: return {h.first<game3_control>()->betalenmet, h.first<game3_control>()->productprijs};
    case 4: return {h.first<game4_control>()->prijs1, h.first<game4_control>()->prijs2};
    case 5: return {h.first<game5_control>()->prijs, h.first<game5_control>()->prijs1};
    default: return {h.first<game6_control>()->prijs1, h.first<game6_control>()->prijs2, h.first<game6_control>()->prijs3};
    }
}

// Makes class `id` the only sound choice for the child: every other class far too hard.
void want_only(int game, int id) {
    adaptive::practice& p = adaptive::current();
    for (const auto& [other, share] : adaptive::fixed_mix(game)) p.classes.of(game, other).value = 50;
    adaptive::rating& a = adaptive::ability_of(p.child, p.classes, game);
    p.classes.of(game, id).value = a.value - adaptive::log_odds(adaptive::target_chance);
    p.child.recent[static_cast<std::size_t>(game - 1)].clear();
}

// Every class the level allows, posed through the real game: of that class, and within the
// level's maxima and cents switch.
TEST(PracticeGame, EveryAllowedClassIsPosedByTheGameWithinTheLevel) {
    harness h(test::game_options(0, 100, ""));
    h.until_screen(rm_menu1);
    struct k { double niveau, tot, centen; };
    for (const k& lv : {k{34, 100, 1}, k{56, 40, 0}, k{78, 2500, 1}}) {
        h.g().niveau = lv.niveau;
        g().*current_level().tot = lv.tot;
        g().*current_level().centen = lv.centen;
        for (int game = 1; game <= adaptive::game_count; ++game) {
            adaptive::reset();
            adaptive::current().on = true;
            h.runtime().goto_screen(rm_spel1 + game - 1);
            h.frames(1);
            for (const auto& [id, share] : adaptive::fixed_mix(game)) {
                SCOPED_TRACE("level " + std::to_string(int(lv.niveau)) + " game " + std::to_string(game) + " class " +
                             std::to_string(id));
                want_only(game, id);
                h.key('R');
                h.frames(25);  // game 5 settles its second article after some frames
                const std::vector<cents> n = numbers_on_screen(h, game);
                EXPECT_EQ(adaptive::classify(game, n).id(), id);
                EXPECT_EQ(adaptive::current().numbers, n);
                if (lv.centen == 0) {
                    for (cents c : n) EXPECT_EQ(c % euro, 0);
                }
                if (game <= 2) {
                    EXPECT_LE(n[0], static_cast<cents>(std::ceil(lv.tot)) * euro);
                } else if (game == 3) {
                    EXPECT_LE(n[0], current_level().change_max);
                    EXPECT_LE(n[1], n[0]);
                } else if (game == 4) {
                    for (cents c : n) EXPECT_LE(c, current_level().pair_max);
                } else if (game == 6) {
                    for (cents c : n) EXPECT_LE(c, static_cast<cents>(current_level().receipt_cap * euro));
                }
            }
        }
    }
    adaptive::reset();
}

// The right button's place, once the buttons are there.
answer_button* right_button(harness& h) { return test::answer_shown(h, true); }
answer_button* wrong_button(harness& h) { return test::answer_shown(h, false); }

TEST(PracticeGame, AnswersMoveTheChildsRatingOncePerExercise) {
    harness h(test::game_options(0, 5));
    const std::string settings_before = h.settings_file();
    h.until_screen(rm_menu1);
    adaptive::current().on = true;
    test::enter_game(h, rm_spel2, 56);
    adaptive::practice& p = adaptive::current();
    h.frames(25);
    ASSERT_EQ(p.game, 2);
    const double start = adaptive::ability_of(p.child, p.classes, 2).value;

    // Right at once: the ability rises.
    ASSERT_TRUE(right_button(h));
    h.click_on(*right_button(h));
    h.frames(60);  // success, fade, a new exercise with its buttons
    ASSERT_EQ(p.child.course[1].size(), 1u);
    const double after_right = p.child.ability[1].value;
    EXPECT_GT(after_right, start);
    EXPECT_FALSE(p.settled);  // the next one stands

    // Wrong first, then right: one answer rated, as wrong.
    ASSERT_TRUE(wrong_button(h));
    h.click_on(*wrong_button(h));
    h.frames(2);
    ASSERT_TRUE(right_button(h));
    h.click_on(*right_button(h));
    h.frames(60);
    ASSERT_EQ(p.child.course[1].size(), 2u);
    EXPECT_LT(p.child.ability[1].value, after_right);

    // Skipped with R: nothing rated.
    h.key('R');
    h.frames(25);
    EXPECT_EQ(p.child.course[1].size(), 2u);
    EXPECT_EQ(h.g().gedaan, 2);
    // The mode reads the settings, never writes them.
    EXPECT_EQ(h.settings_file().empty(), settings_before.empty());
    EXPECT_EQ(h.setting("tot56"), 500);
    EXPECT_EQ(h.setting("centen56"), 1);
    adaptive::reset();
}

TEST(PracticeGame, OffTheGameDrawsAsItAlwaysDid) {
    // Two runs of one seed, one of them with a practice record kept but the mode off: the
    // same exercises, and nothing rated.
    auto amounts = [](bool keep) {
        harness h(test::game_options(0, 5));
        h.until_screen(rm_menu1);
        if (keep) adaptive::current().child.ability[0].value = 3;
        test::enter_game(h, rm_spel1, 56);
        std::vector<cents> v;
        for (int i = 0; i < 5; ++i) {
            v.push_back(h.first<control>()->bedrag);
            h.key('R');
        }
        EXPECT_EQ(adaptive::current().game, 0);
        adaptive::reset();
        return v;
    };
    EXPECT_EQ(amounts(false), amounts(true));
}

}  // namespace
