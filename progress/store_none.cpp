// SPDX-License-Identifier: GPL-3.0-or-later
// The progress store where the target has no SQLite: nothing is kept, no child can be added,
// and the game plays as it does without children.
#include <ctime>
#include <random>

#include "progress/progress.h"

namespace progress {

// Each of the 32 characters takes the low four bits of one draw, so a draw ending in binary 1011
// gives 'b'. The result has the length and digits that uid_bytes in the SQLite store accepts.
std::string new_uid() {
    static std::random_device rd;
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 32; ++i) s += digits[rd() & 15];
    return s;
}

// Empty, but it must be defined before the constructor, because make_unique needs a complete type.
struct store::impl {};
store::store() : p_(std::make_unique<impl>()) {}
store::~store() = default;
int store::schema_version() { return 1; }
bool store::is_open() const { return false; }
void store::close() { state_ = open_state::absent; }
// Fails even with create false, where the SQLite store would answer absent for a file that does
// not exist.
open_state store::open(const std::string&, bool, const char*) { return state_ = open_state::failed; }
std::string store::check() const { return "not open"; }
std::vector<child> store::children() const { return {}; }
std::optional<child> store::find_child(child_id) const { return std::nullopt; }
child_id store::add_child(const std::string&, int) { return no_child; }
bool store::rename_child(child_id, const std::string&) { return false; }
bool store::set_picture(child_id, int) { return false; }
// -1 means failure; 0 would mean a child without answers was removed.
std::int64_t store::remove_child(child_id) { return -1; }
std::optional<double> store::child_value(child_id, const std::string&) const { return std::nullopt; }
bool store::set_child_value(child_id, const std::string&, double) { return false; }
bool store::record(const answer&) { return false; }
int store::record_all(const std::vector<answer>&) { return 0; }
// No entries at all, while the SQLite store gives one per game, so check the size before indexing
// by game - 1.
std::vector<game_figures> store::figures(child_id, std::int64_t) const { return {}; }
std::vector<wrong_exercise> store::most_wrong(child_id, int) const { return {}; }
std::vector<overview_cell> store::overview(const std::vector<child_id>&) const { return {}; }
std::int64_t store::child_count() const { return 0; }
std::int64_t store::answer_count() const { return 0; }
std::vector<answer> store::answers(child_id) const { return {}; }

}  // namespace progress
