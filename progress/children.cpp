// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/children.h"

#include <algorithm>

#include "platform/runtime.h"

namespace progress {

namespace {
struct session {
    store s;
    bool tried = false;  // opened once this run (a missing file is looked for again)
    child_id playing = no_child;
};
session& here() {
    static session s;
    return s;
}
}  // namespace

const std::array<const char*, animal_count> animal_files = {
    "twemoji/1f436.svg", "twemoji/1f431.svg", "twemoji/1f42d.svg", "twemoji/1f439.svg", "twemoji/1f430.svg",
    "twemoji/1f98a.svg", "twemoji/1f43b.svg", "twemoji/1f43c.svg", "twemoji/1f428.svg", "twemoji/1f42f.svg",
    "twemoji/1f981.svg", "twemoji/1f42e.svg", "twemoji/1f437.svg", "twemoji/1f438.svg", "twemoji/1f435.svg",
    "twemoji/1f414.svg", "twemoji/1f427.svg", "twemoji/1f426.svg", "twemoji/1f424.svg", "twemoji/1f989.svg",
    "twemoji/1f984.svg", "twemoji/1f41d.svg", "twemoji/1f98b.svg", "twemoji/1f40c.svg", "twemoji/1f41e.svg",
    "twemoji/1f422.svg", "twemoji/1f40d.svg", "twemoji/1f419.svg", "twemoji/1f420.svg", "twemoji/1f42c.svg",
    "twemoji/1f433.svg", "twemoji/1f418.svg", "twemoji/1f992.svg", "twemoji/1f993.svg", "twemoji/1f994.svg",
    "twemoji/1f434.svg",
};

// With no folder for the game's files (a machine without a home) there is no path: nothing
// is kept, and no file is made in whatever folder the game was started from.
std::string db_path() {
    const std::string& dir = plat::rt().storage_dir();
    return dir.empty() ? std::string() : dir + file_name;
}

store& db() {
    session& s = here();
    // A file that was missing may have been made since (a child added); one that was opened,
    // set aside or found too new is not looked at again this run.
    if (!s.tried || s.s.state() == open_state::absent) {
        s.tried = true;
        s.s.open(db_path(), false);
    }
    return s.s;
}

store& db_made() {
    store& s = db();
    if (s.state() == open_state::absent) s.open(db_path(), true);
    return s;
}

void reset() {
    session& s = here();
    s.s.close();
    s.tried = false;
    s.playing = no_child;
}

std::vector<child> class_list() {
    store& s = db();
    return s.is_open() ? s.children() : std::vector<child>{};
}

bool has_children() {
    store& s = db();
    return s.is_open() && s.child_count() > 0;
}

child_id current() { return here().playing; }

void choose(child_id id) {
    here().playing = id;
    if (id != no_child) plat::trace("Kind:" + std::to_string(id));
}

int free_picture() {
    const std::vector<child> c = class_list();
    for (int p = 0; p < animal_count; ++p)
        if (std::none_of(c.begin(), c.end(), [p](const child& k) { return k.picture == p; })) return p;
    return 0;
}

}  // namespace progress
