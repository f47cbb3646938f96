// SPDX-License-Identifier: GPL-3.0-or-later
// Asset manifest: sprites, fonts and sounds are described in code, so bounds and names are
// known without loading anything. The SDL backend loads what a frame draws, when it draws it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

using sprite_id = int;
using font_id = int;
using sound_id = int;
constexpr sprite_id no_sprite = -1;

enum class halign : std::uint8_t { left, center, right };
enum class valign : std::uint8_t { top, middle, bottom };

struct colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const colour&) const = default;
};

// Text drawn into a sprite's texture when it is made (numerals on coins, price lists).
// The font is named by its file, since sprites of other files are defined before fonts may be.
struct baked_text {
    std::string text;
    std::string font_file;  // under assets/fonts/
    double x, y;            // layout px from the image's top-left corner, centre of the text
    colour col;
    double size;            // layout px
    halign align = halign::center;  // left: x is where the text starts
    double max_width = 0;   // layout px; a wider text is set smaller to fit (0 = no limit)
    // Baked only on a display of at least min_display_scale display px per layout px, and
    // (when set) below below_display_scale: a picture can be drawn more simply on a small
    // screen, the same way in every draw of the run.
    double min_display_scale = 0, below_display_scale = 0;
};
// Whether text b is baked into its picture on a display of `display_scale`.
inline bool baked_at(const baked_text& b, double display_scale) {
    return display_scale >= b.min_display_scale && (b.below_display_scale <= 0 || display_scale < b.below_display_scale);
}

struct sprite_def {
    std::string name;
    std::vector<std::string> files;  // one SVG per frame, under assets/; "" = empty frame
    int frames = 1;
    double width = 0, height = 0;    // layout px
    double xorig = 0, yorig = 0;     // origin, layout px from the top-left corner
    // Bounds relative to the top-left corner; width 0 means the whole image.
    double bleft = 0, btop = 0, bwidth = 0, bheight = 0;
    double fps = 60;                 // the image's own frame rate
    bool covers_view = false;        // drawn scaled to cover the whole view (backgrounds)
    bool opaque = false;             // no transparent pixels: drawn without blending
    // Per frame: 1 = mirrored left-right, 2 = upside down (made when rasterised, since a
    // mirrored draw is slow on some renderers). Such frames fill the margins of a view wider
    // (1) or taller (2) than the layout, and are only made ahead for such a view.
    std::vector<std::uint8_t> mirror;
    std::vector<std::vector<baked_text>> texts;  // per frame (or one list for all)
};

struct font_def {
    std::string name;
    std::string file;   // under assets/fonts/
    double size;        // layout px
    double line_step;   // layout px between lines of one text
};

// A long looping sound made as it is heard: the samples its whole buffer holds, round and
// round, the next `frames` stereo frames at each read.
class sound_stream {
public:
    virtual ~sound_stream() = default;
    virtual void read(std::int16_t* out, int frames) = 0;
};

// A sound is made by our own synthesiser: samples at 44100 Hz, stereo, 16 bit.
struct sound_def {
    std::string name;
    std::function<std::vector<std::int16_t>()> make;
    double seconds;     // length, for the headless recorder's "is playing"
    // If set, the sound played as a loop is made from this as it plays (the music), rather
    // than held whole.
    std::function<std::unique_ptr<sound_stream>()> stream = {};
};

sprite_id define_sprite(sprite_def d);
font_id define_font(font_def d);
sound_id define_sound(sound_def d);

const sprite_def& sprite_info(sprite_id s);
const font_def& font_info(font_id f);
const sound_def& sound_info(sound_id s);
int sprite_count();
int font_count();
int sound_count();
sprite_id find_sprite(const std::string& name);

// Where assets live: "<dir of the binary>/assets" unless set.
void set_asset_dir(const std::string& dir);
const std::string& asset_dir();

}  // namespace plat
