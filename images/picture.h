// SPDX-License-Identifier: GPL-3.0-or-later
// An image's pixels as the backend that made them holds them (an SDL surface on the desktop
// and in the browser, a plain buffer in tests): the image service reads, packs and hands them
// on without knowing whose they are, and gives them back to the backend's own release.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/packed_pixels.h"

namespace plat {

class picture {
public:
    using release_fn = void (*)(void* owner);
    picture() = default;
    // direct: the pixels can be read as they are (no lock needed).
    picture(void* owner, release_fn release, int w, int h, std::size_t pitch, void* pixels, std::uint32_t format,
            int bytes_per_pixel, bool direct)
        : owner_(owner), release_(release), w_(w), h_(h), pitch_(pitch), pixels_(pixels), format_(format),
          bpp_(bytes_per_pixel), direct_(direct) {}
    ~picture() { reset(); }
    picture(picture&& o) noexcept { *this = std::move(o); }
    picture& operator=(picture&& o) noexcept {
        if (this != &o) {
            reset();
            owner_ = std::exchange(o.owner_, nullptr);
            release_ = o.release_;
            w_ = o.w_; h_ = o.h_; pitch_ = o.pitch_; pixels_ = o.pixels_;
            format_ = o.format_; bpp_ = o.bpp_; direct_ = o.direct_;
        }
        return *this;
    }
    picture(const picture&) = delete;
    picture& operator=(const picture&) = delete;

    explicit operator bool() const { return owner_ != nullptr; }
    void* owner() const { return owner_; }
    int width() const { return w_; }
    int height() const { return h_; }
    std::size_t pitch() const { return pitch_; }
    void* pixels() const { return pixels_; }
    std::uint32_t format() const { return format_; }
    int bytes_per_pixel() const { return bpp_; }
    bool direct() const { return direct_; }
    std::size_t bytes() const { return pitch_ * static_cast<std::size_t>(h_); }
    void reset() {
        if (owner_ && release_) release_(owner_);
        owner_ = nullptr;
    }

private:
    void* owner_ = nullptr;
    release_fn release_ = nullptr;
    int w_ = 0, h_ = 0;
    std::size_t pitch_ = 0;
    void* pixels_ = nullptr;
    std::uint32_t format_ = 0;
    int bpp_ = 0;
    bool direct_ = false;
};

// An opaque image kept as the pixels its draw leaves on the window (see sdl_packed.h).
struct drawn_picture {
    packed_pixels pixels;
    // The bits of each pixel that the window's blit leaves as they were (a format's unused
    // byte, for some pairs of formats); the packed pixels' own are not written there.
    std::uint32_t kept_bits = 0;
};

// What a backend gives the image service to turn files into pixels. Called from the worker's
// thread as well as the frame's.
struct image_maker {
    virtual ~image_maker() = default;
    // The image at `path` rasterised at w x h, mirrored left-right (mirror & 1) and/or upside
    // down (mirror & 2); empty, with the reason in `error` when given, when it cannot be made.
    virtual picture rasterise(const std::string& path, int w, int h, int mirror, std::string* error) = 0;
    // `image` as the pixels of its draw at draw_w x draw_h from a texture of texture_format
    // onto a window of window_format; false where that cannot be said.
    virtual bool as_drawn(const picture& image, int draw_w, int draw_h, std::uint32_t texture_format,
                          std::uint32_t window_format, drawn_picture& out) = 0;
};

}  // namespace plat
