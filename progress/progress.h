// SPDX-License-Identifier: GPL-3.0-or-later
// Each child's own progress, kept on the device: the children of the class (a first name and
// an animal picture) and every answer they gave. The games report answers through
// exercises/record.h and never see this layer's storage; the menus and the teacher's page read
// the figures from here.
//
// Privacy: nothing leaves the device, nothing but the first name the teacher typed names a
// child, and trace lines name a child only by its number.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace progress {

using child_id = std::int64_t;
constexpr child_id no_child = 0;

struct child {
    child_id id = no_child;
    std::string name;  // the first name, as the teacher typed it
    int picture = 0;   // index into animals()
};

// One answer a child gave to one exercise.
struct answer {
    std::string uid;         // 32 hex digits, unique over every tablet (merging skips a known one)
    child_id child = no_child;
    std::int64_t time = 0;   // seconds since 1970 (UTC)
    int game = 0;            // 1 to 6
    int level = 0;           // 34, 56 or 78
    std::string exercise;    // the exercise in a language-free form: "€0,50 + €1,20"
    std::string products;    // the products it names, in the language shown; "" when none
    std::int64_t right = 0;  // the right answer, in cents
    std::int64_t given = 0;  // this answer, in cents
    int attempt = 1;         // 1 for the first answer to the exercise
    bool correct = false;
    int ms = 0;              // since the exercise was posed
    bool read_aloud = false; // the question had been read aloud before this answer
    bool operator==(const answer&) const = default;
};

// A week as the teacher counts it: Monday to Sunday in the device's local time.
std::int64_t week_of(std::int64_t time);
// A new answer id: 128 random bits as 32 hex digits.
std::string new_uid();

struct week_figure {
    std::int64_t week = 0;
    int done = 0;         // exercises finished (answered right in the end)
    int first_right = 0;  // of them, right at the first try
};

// One child's figures in one game.
struct game_figures {
    int game = 0;
    int done_week = 0, done_all = 0;
    int first_right_week = 0, first_right_all = 0;
    std::vector<week_figure> weeks;  // oldest first, only weeks with exercises
};

// An exercise the child often got wrong at the first try: asked `asked` times, wrong `wrong`.
struct wrong_exercise {
    int game = 0;
    std::string exercise;
    int asked = 0, wrong = 0;
};

// One cell of the class overview: a child's figures in one game, all weeks together.
struct overview_cell {
    child_id child = no_child;
    int game = 0;
    int done = 0, first_right = 0;
};

// What opening found.
enum class open_state {
    absent,       // no file yet: nothing to read, made when the first child is added
    ready,
    set_aside,    // the file was damaged: kept aside under another name, a new one started
    newer,        // written by a newer game: left as it is, nothing is read or recorded
    failed,       // could not be opened or made: the game plays on without records
};

class store {
public:
    store();
    ~store();
    store(const store&) = delete;
    store& operator=(const store&) = delete;

    // Opens the file at `path` (checking it); with `create` false a missing file stays
    // missing. `vfs` names another SQLite file layer (the kill test's); nullptr the usual one.
    open_state open(const std::string& path, bool create, const char* vfs = nullptr);
    void close();
    bool is_open() const;
    open_state state() const { return state_; }
    // Where a damaged file was put (state set_aside).
    const std::string& set_aside_path() const { return aside_; }
    // The schema version this game writes, and the one the file holds.
    static int schema_version();
    int file_version() const { return file_version_; }

    // Children, by name and then picture.
    std::vector<child> children() const;
    std::int64_t child_count() const;
    std::optional<child> find_child(child_id id) const;
    // The new child's id; no_child when the name is empty or the name and picture are taken.
    child_id add_child(const std::string& name, int picture);
    bool rename_child(child_id id, const std::string& name);
    bool set_picture(child_id id, int picture);
    // Removes the child and every answer; the number of answers removed (-1 on failure).
    std::int64_t remove_child(child_id id);

    // A value kept per child under a name of its own (for example a rating per game).
    std::optional<double> child_value(child_id id, const std::string& key) const;
    bool set_child_value(child_id id, const std::string& key, double value);

    // Records one answer in a transaction of its own. An answer whose uid is known already is
    // left out (false), as is one for a child that does not exist.
    bool record(const answer& a);
    // Many answers in one transaction (merging an export): the number that were new.
    int record_all(const std::vector<answer>& v);

    // The figures of the teacher's page. `now` decides "this week".
    std::vector<game_figures> figures(child_id id, std::int64_t now) const;
    std::vector<wrong_exercise> most_wrong(child_id id, int limit) const;
    // The cells of these children (of every child when empty), by child and game.
    std::vector<overview_cell> overview(const std::vector<child_id>& only = {}) const;
    std::int64_t answer_count() const;
    std::vector<answer> answers(child_id id = no_child) const;  // in the order recorded
    // PRAGMA integrity_check's verdict: "ok" when sound.
    std::string check() const;

private:
    bool kept(bool changed) const;
    struct impl;
    std::unique_ptr<impl> p_;
    open_state state_ = open_state::absent;
    std::string path_, aside_;
    int file_version_ = 0;
};

}  // namespace progress
