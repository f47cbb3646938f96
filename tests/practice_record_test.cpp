// SPDX-License-Identifier: GPL-3.0-or-later
// Practice "Op maat" with children: switched on per child on the teacher's page, the ratings
// kept in the child's record and read back, and nothing changed for a child without it.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>

#include "adaptive/keeping.h"
#include "games/game2/game2_control.h"
#include "menus/leraar.h"
#include "menus/practice_page.h"
#include "progress/children.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

answer_button* right_button(harness& h) { return test::answer_shown(h, true); }

// Plays one exercise of game 2 right at once; false when no button came.
bool answer_right(harness& h) {
    h.frames(25);
    answer_button* b = right_button(h);
    if (!b) return false;
    h.click_on(*b);
    h.frames(40);
    return true;
}

TEST(PracticeRecord, TheTeachersSwitchTheRecordAndBackAgain) {
    harness h(test::game_options(0, 20));
    h.until_screen(rm_menu1);
    const progress::child_id ada = progress::db_made().add_child("Ada", 3);
    const progress::child_id bo = progress::db_made().add_child("Bo", 4);
    ASSERT_NE(ada, progress::no_child);
    const std::string settings = h.settings_file();

    // Off by default: the switch on the teacher's page shows "Uit"; a tap turns it on for Ada.
    h.runtime().goto_screen(rm_leraar);
    h.frames(2);
    h.first<teacher_control>()->show_child(ada);
    h.frames(1);
    EXPECT_FALSE(adaptive::switched_on(ada));
    open_op_maat(ada);
    h.frames(2);
    ASSERT_TRUE(h.shows_text("Uit"));
    const auto* knop = h.first<practice_switch>();
    ASSERT_TRUE(knop);
    h.click_on(*knop);
    h.frames(2);
    EXPECT_TRUE(adaptive::switched_on(ada));
    EXPECT_FALSE(adaptive::switched_on(bo));
    EXPECT_TRUE(h.shows_text("Aan"));
    EXPECT_EQ(progress::db().child_value(ada, "op_maat"), 1);

    // Ada plays in the mode: every answer kept in her record.
    progress::choose(ada);
    test::enter_game(h, rm_spel2, 56);
    ASSERT_TRUE(answer_right(h));
    ASSERT_TRUE(answer_right(h));
    EXPECT_TRUE(adaptive::current().on);
    const adaptive::rating a = adaptive::current().child.ability[1];
    EXPECT_EQ(a.answers, 2);
    EXPECT_EQ(progress::db().child_value(ada, "op_maat_g2"), a.value);
    EXPECT_EQ(progress::db().child_value(ada, "op_maat_g2_n"), 2);

    // This week's point of her plot, and the teacher sees it.
    const std::int64_t week = progress::week_of(static_cast<std::int64_t>(std::time(nullptr)));
    const std::vector<adaptive::week_point> course = adaptive::course(ada, 2, week - 9, week);
    ASSERT_EQ(course.size(), 1u);
    EXPECT_EQ(course[0].ability, a.value);

    // Bo, without the mode: the fixed game, nothing kept.
    progress::choose(bo);
    h.key('R');
    ASSERT_TRUE(answer_right(h));
    EXPECT_FALSE(adaptive::current().on);
    EXPECT_FALSE(progress::db().child_value(bo, "op_maat_g2"));

    // Ada again, after the record was closed: her practice read back as it was.
    progress::reset();
    progress::choose(ada);
    h.key('R');
    h.frames(1);
    EXPECT_TRUE(adaptive::current().on);
    EXPECT_EQ(adaptive::current().child.ability[1].value, a.value);
    EXPECT_EQ(adaptive::current().child.ability[1].answers, 2);

    // The mode never wrote the settings.
    EXPECT_EQ(h.settings_file(), settings);
    adaptive::reset();
}

}  // namespace
