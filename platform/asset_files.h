// SPDX-License-Identifier: GPL-3.0-or-later
// Whether an installed asset file can be used, checked once at start-up so that a damaged
// install ends with a clear message naming the file instead of a crash or a blank button.
#pragma once

#include <string>

namespace plat {

// "" when the file is usable; otherwise why not ("missing", "not a regular file", ...).
// An SVG must be complete: a file cut short (no closing </svg>) would draw without its face, and
// one whose root gives a size of zero would draw as nothing.
std::string asset_file_problem(const std::string& path);

}  // namespace plat
