// SPDX-License-Identifier: GPL-3.0-or-later
// Kept pictures are packed and unpacked a part at a time: every part must come back exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/packed_pixels.h"

namespace {

using picture = std::vector<std::uint32_t>;

// Packs generated pictures, unpacks them and compares the pixels with the source, and sets limits
// on the packed size. fixtures() gives small pictures as a size and a function of x and y, which
// make() turns into a buffer without gaps between rows. Rows reach the packer either through
// pack() at once, or through start() followed by add_row() or add_rows() until whole() holds.
// Strides are in bytes, hence the factor 4 beside widths in pixels.
struct fixture {
    std::string name;
    int w, h;
    std::function<std::uint32_t(int, int)> px;
};

std::vector<fixture> fixtures() {
    return {
        {"one colour", 37, 9, [](int, int) { return 0xff336699u; }},
        {"a gradient down", 41, 12, [](int, int y) { return 0xff000000u | static_cast<std::uint32_t>(y * 9); }},
        {"every pixel new", 23, 7, [](int x, int y) { return static_cast<std::uint32_t>(x * 7919 + y * 104729); }},
        // Runs of one, two, three and four, so that runs and stretches meet at every offset.
        {"runs of every length", 50, 5, [](int x, int y) {
             int i = 0, k = 1, at = 0;
             while (at + k <= x) { at += k; ++i; k = i % 4 + 1; }
             return static_cast<std::uint32_t>(i * 31 + y);
         }},
        {"one column", 1, 6, [](int, int y) { return static_cast<std::uint32_t>(y & 1); }},
        {"one row", 19, 1, [](int x, int) { return static_cast<std::uint32_t>(x / 5); }},
        // Bands of alike rows (a panel's plain middle), an odd row between, runs and stretches.
        {"rows alike in bands", 29, 14, [](int x, int y) {
             const int band = y < 5 ? 0 : y == 5 ? 1 : y < 12 ? 2 : 3;
             return static_cast<std::uint32_t>(band == 1 ? x * 977 : (x / (band + 2)) * 13 + band);
         }},
    };
}

picture make(const fixture& f) {
    picture p(static_cast<std::size_t>(f.w * f.h));
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) p[static_cast<std::size_t>(y * f.w + x)] = f.px(x, y);
    return p;
}

TEST(PackedPixels, EveryPartComesBackExactlyAndNothingAroundIt) {
    for (const fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        const picture src = make(f);
        plat::packed_pixels p;
        p.pack(src.data(), static_cast<std::size_t>(f.w) * 4, f.w, f.h);
        ASSERT_TRUE(p.whole());
        // Unpacked onto a larger surface with a margin, at an offset, every possible part.
        const int ow = f.w + 4, oh = f.h + 4;
        // Heights step by two: from row 0 of a picture 5 high, sh is 1, 3 and 5.
        for (int sy = 0; sy < f.h; ++sy)
            for (int sh = 1; sy + sh <= f.h; sh += 2)
                for (int sx = 0; sx < f.w; ++sx)
                    for (int sw = 1; sx + sw <= f.w; ++sw) {
                        // Filled afresh for each part, so a pixel written outside it shows up as a
                        // changed marker.
                        picture out(static_cast<std::size_t>(ow * oh), 0xdeadbeefu);
                        p.unpack(sx, sy, sw, sh, out.data(), static_cast<std::size_t>(ow) * 4, 2, 3);
                        for (int y = 0; y < oh; ++y)
                            for (int x = 0; x < ow; ++x) {
                                const bool inside = x >= 2 && x < 2 + sw && y >= 3 && y < 3 + sh;
                                // Take off the offset (2, 3), then add the part's corner: with sx
                                // = 5 and sy = 1, out pixel (4, 3) must be source pixel (7, 1).
                                const std::uint32_t want =
                                    inside ? src[static_cast<std::size_t>((sy + y - 3) * f.w + sx + x - 2)] : 0xdeadbeefu;
                                ASSERT_EQ(out[static_cast<std::size_t>(y * ow + x)], want)
                                    << "part " << sx << "," << sy << " " << sw << "x" << sh << " at " << x << "," << y;
                            }
                    }
    }
}

TEST(PackedPixels, FlatArtPacksSmallAndNoisyArtNotMuchLarger) {
    const int w = 2048, h = 64;
    picture flat(static_cast<std::size_t>(w * h), 0xff88aa44u), noisy(flat.size());
    std::uint32_t s = 1;
    // Neighbours always differ: s * 1664524 is even and the added constant odd, so no step gives
    // the same value again and there are no runs to gain from.
    for (auto& v : noisy) v = s = s * 1664525u + 1013904223u;
    plat::packed_pixels a, b;
    a.pack(flat.data(), w * 4, w, h);
    b.pack(noisy.data(), w * 4, w, h);
    // The raw size is 524288 bytes, so flat art must stay under 5242; noisy art may add less than
    // 16 bytes a row, 1024 in all.
    EXPECT_LT(a.bytes(), flat.size() * 4 / 100);
    EXPECT_LT(b.bytes(), noisy.size() * 4 + static_cast<std::size_t>(h) * 16);
}

// Rows alike to the one above hold no tokens of their own: a panel packs to its few
// different rows.
TEST(PackedPixels, RowsAlikeToTheOneAboveAreKeptOnce) {
    const int w = 1200, h = 400;
    picture panel(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {  // a border, a rounded top and bottom, a plain middle
            const bool edge = y < 8 || y >= h - 8;
            panel[static_cast<std::size_t>(y * w + x)] =
                edge ? static_cast<std::uint32_t>(x * 2654435761u + static_cast<std::uint32_t>(y))
                     : (x < 6 || x >= w - 6 ? 0xff202020u : 0xfff0e0c0u);
        }
    plat::packed_pixels whole, by_rows;
    whole.pack(panel.data(), w * 4, w, h);
    by_rows.start(w, h);
    for (int y = 0; y < h; ++y) by_rows.add_row(panel.data() + y * w);
    by_rows.shrink();
    // 16 noisy rows of w + 1 words, one row of the middle, and the row table.
    const std::size_t most = (16 * (static_cast<std::size_t>(w) + 1) + 16 + static_cast<std::size_t>(h)) * 4;
    EXPECT_LE(whole.bytes(), most);
    EXPECT_EQ(by_rows.bytes(), whole.bytes());
    picture a(panel.size()), b(panel.size());
    whole.unpack(0, 0, w, h, a.data(), w * 4, 0, 0);
    by_rows.unpack(0, 0, w, h, b.data(), w * 4, 0, 0);
    EXPECT_EQ(a, panel);
    EXPECT_EQ(b, panel);
}

TEST(PackedPixels, RowsPackedOneAtATimeEqualAWholePack) {
    // Index 3 is the picture with runs of every length, so this depends on the order in
    // fixtures().
    const fixture f = fixtures()[3];
    const picture src = make(f);
    plat::packed_pixels whole, rows;
    whole.pack(src.data(), static_cast<std::size_t>(f.w) * 4, f.w, f.h);
    rows.start(f.w, f.h);
    EXPECT_FALSE(rows.whole());
    for (int y = 0; y < f.h; ++y) rows.add_row(src.data() + y * f.w);
    ASSERT_TRUE(rows.whole());
    picture a(src.size()), b(src.size());
    whole.unpack(0, 0, f.w, f.h, a.data(), static_cast<std::size_t>(f.w) * 4, 0, 0);
    rows.unpack(0, 0, f.w, f.h, b.data(), static_cast<std::size_t>(f.w) * 4, 0, 0);
    EXPECT_EQ(a, src);
    EXPECT_EQ(b, src);
}

// The fast row packer steps several pixels at a time: runs must be found at every offset
// from those steps and at every row end, with rows further apart than their width.
TEST(PackedPixels, RowsPackedManyAtATimeEqualRowsPackedOneByOne) {
    std::uint32_t s = 7;
    auto next = [&s] { return (s = s * 1664525u + 1013904223u) >> 8; };
    for (const int w : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 17, 31, 64, 67}) {
        SCOPED_TRACE(w);
        const int h = 40, pitch_px = w + 3;
        picture src(static_cast<std::size_t>(pitch_px * h), 0xabababab);
        for (int y = 0; y < h; ++y) {
            if (y > 0 && next() % 3 == 0) {  // a row alike to the one above, now and then
                std::copy_n(src.begin() + (y - 1) * pitch_px, w, src.begin() + y * pitch_px);
                continue;
            }
            std::uint32_t colour = next();
            for (int x = 0; x < w;) {  // runs of 1 to 9, sometimes of the colour before
                const int n = static_cast<int>(next() % 9) + 1;
                if (next() % 4 != 0) colour = next();
                for (int k = 0; k < n && x < w; ++k, ++x) src[static_cast<std::size_t>(y * pitch_px + x)] = colour;
            }
        }
        plat::packed_pixels one, many;
        one.start(w, h);
        for (int y = 0; y < h; ++y) one.add_row(src.data() + y * pitch_px);
        many.start(w, h);
        many.add_rows(src.data(), static_cast<std::size_t>(pitch_px) * 4, 15);  // in two calls
        many.add_rows(src.data() + 15 * pitch_px, static_cast<std::size_t>(pitch_px) * 4, h);
        ASSERT_TRUE(many.whole());
        one.shrink();
        many.shrink();
        EXPECT_EQ(many.bytes(), one.bytes());
        picture out(src.size(), 0xabababab);
        many.unpack(0, 0, w, h, out.data(), static_cast<std::size_t>(pitch_px) * 4, 0, 0);
        EXPECT_EQ(out, src);
    }
}

}  // namespace
