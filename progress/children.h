// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one progress store and who is playing now.
#pragma once

#include <array>
#include <string>

#include "progress/progress.h"

namespace progress {

// The store in the game's data folder, opened (and checked) on first use. While no child has
// been added there is no file, and db() makes none.
constexpr const char* file_name = "progress.db";
std::string db_path();
store& db();
// The same, made when missing: for adding the first child or merging another tablet's export.
store& db_made();
// A fresh run (tests boot the game many times in one process): the store closed, nobody playing.
void reset();

// Every child of the class, from the store; none while there is no store.
std::vector<child> class_list();
bool has_children();

// Who is playing: no_child until a child has tapped their picture, and always while no child
// has been added (nothing is recorded then).
child_id current();
void choose(child_id id);

// The children's pictures: Twemoji animals, one per child of a class.
constexpr int animal_count = 36;
extern const std::array<const char*, animal_count> animal_files;
// The first picture no child of the class has; 0 when all are taken.
int free_picture();

}  // namespace progress
