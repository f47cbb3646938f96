// SPDX-License-Identifier: GPL-3.0-or-later
// How wide a line of text is, in layout px, for laying out text that has to wrap. The window
// measures with the font that draws the text; without a window (headless) an estimate of half
// the font size per character stands in, unless a test sets real font files.
#pragma once

#include <functional>
#include <string>

#include "platform/assets.h"

namespace plat {

using text_measure_fn = std::function<double(font_id, const std::string&)>;

// An empty function brings back the estimate.
void set_text_measure(text_measure_fn m);
double text_width(font_id f, const std::string& line);

// Measures with the font files under `fonts_dir` through SDL2_ttf, without opening a window
// (for tests that check a wrap against the real typeface). False when none of them can be read.
bool measure_with_font_files(const std::string& fonts_dir);

}  // namespace plat
