// SPDX-License-Identifier: GPL-3.0-or-later
// The class's answers as CSV, to take from one tablet to another and to open in a spreadsheet:
// one line per answer, UTF-8, a header row naming the columns (README: "Each child's
// progress"). A child is known by first name and picture; an answer by its id, so merging the
// same export twice adds nothing.
#pragma once

#include <string>
#include <vector>

#include "progress/progress.h"

namespace progress {

extern const char* const csv_columns[14];

// Every answer of the store (or of one child), header first.
std::string export_csv(const store& s, child_id only = no_child);

struct merge_result {
    int answers_added = 0;
    int answers_known = 0;    // already in the store
    int children_added = 0;
    int lines_skipped = 0;    // not an answer line (damaged, or another program's file)
    bool read = false;        // the text had the header row
};
// Merges an export into the store: unknown children are added, known answers are left out.
merge_result import_csv(store& s, const std::string& text);

// The picture's code (the Twemoji file name, "1f436") and back; -1 for one that is no picture.
std::string picture_code(int picture);
int picture_of(const std::string& code);

}  // namespace progress
