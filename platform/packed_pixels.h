// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures kept packed: each row of 32-bit pixels as runs of one colour and stretches of
// differing ones, and a row alike to the one above as a pointer to its tokens. The game's art
// is flat colour and smooth gradients, so a window-sized picture packs into a few hundred
// kilobytes instead of the 12 MB of a 2048 x 1536 window, and any part of it is unpacked onto
// a surface exactly as it was, at about the cost of a memory copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

class packed_pixels {
public:
    // Packs the w x h pixels at `pixels`, rows `pitch` bytes apart.
    void pack(const void* pixels, std::size_t pitch, int w, int h);
    // Starts an empty picture of w x h, to be packed a row at a time, top to bottom.
    void start(int w, int h);
    // Packs the next row (w pixels).
    void add_row(const std::uint32_t* row);
    // Packs the next n rows, `pitch` bytes apart, into the same tokens as add_row, several
    // pixels a step where the processor can: fast enough to pack a window inside a frame.
    void add_rows(const void* pixels, std::size_t pitch, int n);
    // Writes the part at (sx, sy), w x h, onto the pixels at `to` (rows `pitch` bytes apart)
    // with its corner at (tx, ty). The part must lie inside the picture. The bits set in `keep`
    // stay as they were on the pixels written to (a window's unused byte).
    void unpack(int sx, int sy, int w, int h, void* to, std::size_t pitch, int tx, int ty, std::uint32_t keep = 0) const;
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    // Whether every row has been packed.
    bool whole() const { return !empty() && rows_.size() == static_cast<std::size_t>(h_); }
    // Memory held.
    std::size_t bytes() const { return (words_.capacity() + rows_.capacity()) * sizeof(std::uint32_t); }
    // Gives back the room left over from packing.
    void shrink();
    void clear();

private:
    int w_ = 0, h_ = 0;
    // Per row, one token after the other: a header word (count << 1 | 1) and the colour of a
    // run, or (count << 1) and that many pixels as they are.
    std::vector<std::uint32_t> words_;
    std::vector<std::uint32_t> rows_;  // where each row's tokens start in words_ (rows alike share them)
    std::size_t last_start_ = 0, last_size_ = 0;  // the tokens of the row packed last
    void settle_row(std::size_t start);
};

}  // namespace plat
