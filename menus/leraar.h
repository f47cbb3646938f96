// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page, behind the parental gate (the settings popup's class button): the class
// overview (one row per child, one cell per game, with a legend), each child's own figures per
// game (this week, in all, right at once, a plot per week, the exercises most often wrong),
// adding, renaming and removing children, and the export and merge of the answers as CSV.
#pragma once

#include <functional>
#include <optional>
#include <vector>
#include <string>

#include "core/image_lists.h"
#include "core/widgets.h"
#include "core/words.h"
#include "progress/progress.h"

namespace game {

// A button with a word on it.
class word_button : public button {
public:
    word_button() : button(look::until_released_anywhere) {}
    void created() override;
    void click() override;
    void draw(plat::draw_list& d) override;
    text_id label = text_id::ok;
    std::function<void()> job;
    double w = 290, h = 100;
};

// A child's row of the class overview, or the child on top of their own figures: a tap opens
// that child's figures.
class child_row : public button {
public:
    child_row() : button(look::never) {}
    void click() override;
    void draw(plat::draw_list&) override {}  // the page draws the row
    progress::child_id who = progress::no_child;
};

// The entry of a first name: a letter keypad (a tablet has no keyboard of its own), typed
// letters, backspace, OK and Cancel.
class name_entry : public plat::object {
public:
    void created() override;
    void pressed() override;
    void released_over() override;
    void key(int code) override;
    void typed(const std::string& utf8) override;
    void draw(plat::draw_list& d) override;
    std::string text;
    std::function<void(const std::string&)> done;  // with the name on OK
    static constexpr std::size_t longest = 16;      // letters
    int down = -1;
};

// The page itself: what it shows, and the texts it draws.
class teacher_control : public plat::object {
public:
    void created() override;
    void timer(int n) override;
    void await_files();
    void draw(plat::draw_list& d) override;
    void show_class();
    void show_child(progress::child_id id);
    void rebuild();

    progress::child_id shown = progress::no_child;  // no_child: the class overview
    bool confirm_remove = false;
    // What the page shows, read from the store as it is built rather than in every frame.
    std::vector<progress::child> kids;           // the class
    std::vector<progress::overview_cell> cells;  // the rows of this page
    std::optional<progress::child> child;        // the child shown
    std::vector<progress::game_figures> figures;
    std::vector<progress::wrong_exercise> wrong;
    std::string message;
    std::int64_t now = 0;  // the time "this week" is counted from
    bool awaiting_files = false;  // a browser's file picker is open for the import
    static constexpr int files_timer = 0;
};

// The share right at once as the class overview colours it: 0 none played, 1 under half,
// 2 half to four fifths, 3 four fifths or more.
int share_band(int done, int first_right);

void create_leraar();
// What the teacher's page draws, its name entry included.
void teacher_images(std::vector<plat::image_use>& u);

}  // namespace game
