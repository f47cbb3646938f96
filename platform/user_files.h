// SPDX-License-Identifier: GPL-3.0-or-later
// Files the user takes to another device and brings from one (the class's answers as CSV): on
// the desktop they are kept in the user's Documents folder; a browser hands a file over as a
// download.
#pragma once

#include <string>

namespace plat {

// The user's Documents folder: XDG's documents folder, else ~/Documents, else home.
std::string documents_dir();

// Writes `text` to `dir`/`name` whole or not at all. False when it could not be written.
bool write_file_atomic(const std::string& dir, const std::string& name, const std::string& text);

// Hands `text` to the user as the file `name`: written into the Documents folder, or in a
// browser offered as a download. `where` says where it went (the path, or the name).
bool give_file(const std::string& name, const std::string& text, std::string& where);

// Files brought from another device. On the desktop they are simply in documents_dir() and
// pick_files() is false. A browser has no such folder: pick_files() opens its file picker
// (true), and picked_files() then says 0 while the user chooses, -1 when none was chosen, or
// how many files are now in picked_dir(), once.
bool pick_files();
int picked_files();
std::string picked_dir();

}  // namespace plat
