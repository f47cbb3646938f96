// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up check that every image and font file the game names is there, a regular file,
// and (for an SVG) complete.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// False, with one line on stderr for each file that fails, when any does.
bool check_assets();

// The same check a few files at a time, for a start that shows its first picture before it
// has looked at every file (a browser reads each through its script).
class asset_checker {
public:
    asset_checker();
    // Checks the next `n` files; false once every file has been checked.
    bool step(std::size_t n);
    // No file checked so far has failed.
    bool ok() const { return ok_; }

private:
    std::vector<std::string> files_;
    std::size_t next_ = 0;
    bool ok_ = true;
};

}  // namespace plat
