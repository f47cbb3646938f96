// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/packed_pixels.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {
// A run this long packs smaller than the same pixels as they are.
constexpr int shortest_run = 3;

// The tokens of one row of w pixels, as add_row makes them, written to `out` (room for w + 1
// words); returns how many. Each run starts where three equal pixels first follow each
// other, which is where add_row, stepping from run to run, finds it too.
std::size_t pack_row(const std::uint32_t* p, int w, std::uint32_t* out) {
    // Room for w + 1 words is enough: a run takes two words for three or more pixels, and the word
    // saved pays for the header of the stretch before it, so only a last stretch can add one.
    // Pixels A B B B become 2, A, 7, B.
    std::uint32_t* o = out;
    int lit = 0;  // start of the pixels not packed yet
    auto flush = [&](int to) {
        if (to <= lit) return;
        *o++ = static_cast<std::uint32_t>(to - lit) << 1;
        std::memcpy(o, p + lit, static_cast<std::size_t>(to - lit) * sizeof(std::uint32_t));
        o += to - lit;
    };
    for (int x = 0; x + shortest_run <= w;) {
        int i = x;
        bool found = false;
#if defined(__SSE2__)
        for (; i + 6 <= w; i += 4) {  // three equal in a row starting at any of four pixels
            // The loads reach p[i + 5], hence the six pixels asked for above; the plain loop below
            // tries the last few starts.
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 2));
            const int m = _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(_mm_cmpeq_epi32(a, b), _mm_cmpeq_epi32(b, c))));
            if (m != 0) {
                // Bit k of m means three equal pixels starting at i + k, so the lowest set bit is
                // the leftmost start: m = 0b1100 moves i on by 2.
                i += __builtin_ctz(static_cast<unsigned>(m));
                found = true;
                break;
            }
        }
#endif
        for (; !found && i + shortest_run <= w; ++i)
            if (p[i] == p[i + 1] && p[i + 1] == p[i + 2]) {
                found = true;
                break;
            }
        if (!found) break;
        const std::uint32_t c = p[i];
        int e = i + shortest_run;
#if defined(__SSE2__)
        const __m128i cc = _mm_set1_epi32(static_cast<int>(c));
        for (; e + 4 <= w; e += 4) {
            const int m = _mm_movemask_ps(_mm_castsi128_ps(
                _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + e)), cc)));
            // The run ends somewhere in this block; e stays at its start and the plain loop finds
            // the exact pixel.
            if (m != 0xf) break;
        }
#endif
        while (e < w && p[e] == c) ++e;
        flush(i);
        *o++ = static_cast<std::uint32_t>(e - i) << 1 | 1u;
        *o++ = c;
        x = lit = e;
    }
    flush(w);
    return static_cast<std::size_t>(o - out);
}
}  // namespace

void packed_pixels::clear() {
    w_ = h_ = 0;
    last_start_ = last_size_ = 0;
    std::vector<std::uint32_t>().swap(words_);
    std::vector<std::uint32_t>().swap(rows_);
}

void packed_pixels::start(int w, int h) {
    clear();
    w_ = std::max(0, w);
    h_ = std::max(0, h);
    rows_.reserve(static_cast<std::size_t>(h_));
}

// A row packed into the same tokens as the row above is not kept twice: it points at them.
// A panel's plain middle and a picture's flat bands are rows like that, hundreds at a time.
void packed_pixels::settle_row(std::size_t start) {
    const std::size_t size = words_.size() - start;
    if (!rows_.empty() && size == last_size_ &&
        std::equal(words_.begin() + static_cast<std::ptrdiff_t>(start), words_.end(),
                   words_.begin() + static_cast<std::ptrdiff_t>(last_start_))) {
        words_.resize(start);
        rows_.push_back(static_cast<std::uint32_t>(last_start_));
        return;
    }
    rows_.push_back(static_cast<std::uint32_t>(start));
    last_start_ = start;
    last_size_ = size;
}

void packed_pixels::add_row(const std::uint32_t* p) {
    if (rows_.size() >= static_cast<std::size_t>(h_)) return;
    const std::size_t start = words_.size();
    int lit = 0;  // start of the pixels not packed yet
    auto flush = [&](int to) {
        if (to <= lit) return;
        words_.push_back(static_cast<std::uint32_t>(to - lit) << 1);
        words_.insert(words_.end(), p + lit, p + to);
    };
    for (int x = 0; x < w_;) {
        const std::uint32_t c = p[x];
        int n = 1;
        while (x + n < w_ && p[x + n] == c) ++n;
        if (n >= shortest_run) {
            flush(x);
            words_.push_back(static_cast<std::uint32_t>(n) << 1 | 1u);
            words_.push_back(c);
            lit = x + n;
        }
        x += n;
    }
    flush(w_);
    settle_row(start);
}

void packed_pixels::add_rows(const void* pixels, std::size_t pitch, int n) {
    n = std::min(n, h_ - static_cast<int>(rows_.size()));
    if (n <= 0 || w_ <= 0) return;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(w_) + 1);
    for (int y = 0; y < n; ++y) {
        const std::size_t k = pack_row(reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(pixels) +
                                                                              static_cast<std::size_t>(y) * pitch),
                                       w_, row.data());
        if (!rows_.empty() && k == last_size_ && std::equal(row.data(), row.data() + k, words_.data() + last_start_)) {
            rows_.push_back(static_cast<std::uint32_t>(last_start_));  // as the row above (settle_row)
            continue;
        }
        last_start_ = words_.size();
        last_size_ = k;
        rows_.push_back(static_cast<std::uint32_t>(last_start_));
        words_.insert(words_.end(), row.data(), row.data() + k);
    }
}

void packed_pixels::pack(const void* pixels, std::size_t pitch, int w, int h) {
    start(w, h);
    add_rows(pixels, pitch, h_);
    shrink();
}

void packed_pixels::shrink() {
    words_.shrink_to_fit();
    rows_.shrink_to_fit();
}

void packed_pixels::unpack(int sx, int sy, int w, int h, void* to, std::size_t pitch, int tx, int ty,
                           std::uint32_t keep) const {
    // A part outside the picture, or reaching rows not packed yet, writes nothing at all.
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + w > w_ || sy + h > h_ ||
        static_cast<std::size_t>(sy + h) > rows_.size())
        return;
    const int end = sx + w;
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(to) +
                                                     static_cast<std::size_t>(ty + y) * pitch) + tx;
        const std::uint32_t* t = words_.data() + rows_[static_cast<std::size_t>(sy + y)];
        for (int x = 0; x < end;) {
            const std::uint32_t head = *t++;
            const int n = static_cast<int>(head >> 1);
            // From a to b is the share of this token inside the wanted columns. With sx = 2, w = 4
            // and a run of 5 at x = 0, a is 2 and b is 5, so three pixels go to out[0] to out[2].
            const int a = std::max(x, sx), b = std::min(x + n, end);
            if (a < b && keep != 0) {
                std::uint32_t* o = out + (a - sx);
                if (head & 1u)
                    for (int i = a; i < b; ++i, ++o) *o = (*t & ~keep) | (*o & keep);
                else
                    for (const std::uint32_t* v = t + (a - x); v < t + (b - x); ++v, ++o) *o = (*v & ~keep) | (*o & keep);
            } else if (a < b && (head & 1u)) {
                std::fill(out + (a - sx), out + (b - sx), *t);
            } else if (a < b) {
                std::memcpy(out + (a - sx), t + (a - x), static_cast<std::size_t>(b - a) * sizeof(std::uint32_t));
            }
            // A token left of the part must be stepped over in full too, or the next header would
            // be read out of pixel data.
            t += (head & 1u) ? 1 : n;
            x += n;
        }
    }
}

}  // namespace plat
