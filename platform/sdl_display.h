// SPDX-License-Identifier: GPL-3.0-or-later
// The game's frames on an SDL renderer: the layout view letterboxed into the window, the
// images the image service makes (images/image_service.h) drawn as textures or, on the
// software renderer, as the window's own pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "images/image_service.h"
#include "platform/runtime.h"
#include "platform/sdl_backdrop.h"
#include "platform/sdl_packed.h"
#include "platform/sdl_raster.h"
#include "platform/sdl_stretch.h"
#include "platform/sdl_shown.h"
#include "platform/sdl_text.h"

namespace plat {

class sdl_display : public display_backend, image_host {
public:
    // raster_thread false: images are made ahead on this thread, in `idle`, between frames.
    sdl_display(SDL_Window* w, SDL_Renderer* r, bool raster_thread = true);
    ~sdl_display() override;
    // The output's size at the start; with follow_shape, its size now, so the display set-up
    // runs again for a window or page that changes shape.
    int width() const override { return follow_ ? out_w_ : start_w_; }
    int height() const override { return follow_ ? out_h_ : start_h_; }
    void follow_shape() { follow_ = true; }
    void set_view(const rectd& v) override;
    void present(const draw_list& list, bool changed) override;
    void expect(const std::vector<image_use>& uses) override;

    void window_changed();
    void exposed() { dirty_ = true; }
    // Whether the last present drew (false when its list equalled the one before).
    bool drew_last_frame() const { return drew_; }
    // Display pixel to layout pixel.
    void to_layout(double wx, double wy, double& lx, double& ly) const;
    // Between frames: work that can wait.
    bool idle();
    // Shows the frame drawn by the last present, if it has not been shown yet. Called when
    // the frame is due, so that frames appear at an even pace whatever each cost to draw.
    void flip();
    bool to_show() const { return to_show_; }
    // Nothing to draw, show or make: the window may sleep until the next event.
    bool at_rest();
    // Where the window surface reaches the screen by other means than SDL's own (a browser
    // page's canvas): given each frame's changed part of the surface instead.
    void show_surface_with(std::function<void(const SDL_Rect&)> f) { shower_ = std::move(f); }
    // The images kept, and the packed copies drawn from (tests, and a look at memory).
    const image_service& images() const { return images_; }
    std::size_t copies_bytes() const { return drawer_.bytes(); }
    // Images drawn stretched keep a copy at their drawn size (see sdl_stretch.h).
    void keep_stretched_copies() { stretched_ = std::make_unique<stretch_cache>(ren_); }

private:
    using tex = image_service::entry;
    // image_host: textures, drawn pictures and baked text on this renderer.
    void* texture_of(const picture& p) override;
    void* texture_of(const packed_pixels& p, std::uint32_t format) override;
    void drop_texture(void* t) override;
    picture unpacked(const packed_pixels& p, std::uint32_t format) override;
    void forget_shown(std::size_t slot) override { shown_.drop_slot(slot); }
    bool as_drawn_job(const sprite_def& d, raster_worker::job& j) override;
    bool font_opens(const std::string& file, int px) override;
    bool text_width(const std::string& file, int px, const std::string& text, int& w) override;
    picture text_line(const std::string& file, int px, const std::string& text, colour col) override;
    void blend_onto(picture& onto, const picture& line, int x, int y) override;

    SDL_FRect sprite_rect(const draw_cmd& c, const sprite_def& d) const;
    Uint32 texture_format();
    void relayout();
    void reshaped();  // a new output size or view: what was made for the old scale goes
    void drop_textures();
    SDL_Texture* sprite_texture(sprite_id id, int frame, double want) {
        return static_cast<SDL_Texture*>(images_.texture(id, frame, want));
    }
    void purge();
    double dx(double x) const { return off_x_ + (x - view_.left) * scale_; }
    double dy(double y) const { return off_y_ + (y - view_.top) * scale_; }
    void prepare(const std::vector<draw_cmd>& cmds);
    void draw_sprite(const draw_cmd& c, std::size_t i);
    bool pictured(const draw_cmd& c, const sprite_def& d) const;
    bool drawn_ready(const draw_cmd& c, const sprite_def& d, std::size_t slot, double want);
    void let_go_unnamed(const std::vector<draw_cmd>& cmds);
    double want_scale(const draw_cmd& c, const sprite_def& d) const { return images_.want_scale(c, d); }
    std::size_t slot_of(const draw_cmd& c) { return images_.slot_of(c); }
    // Whether the list's first command paints the whole window opaquely.
    bool covers_window(const std::vector<draw_cmd>& cmds) const;
    void draw_rect(const draw_cmd& c);
    void draw_text(const draw_cmd& c);
    void draw(const std::vector<draw_cmd>& cmds, std::size_t from, std::size_t to);
    std::size_t draw_still_part(const std::vector<draw_cmd>& cmds);
    void touch(const SDL_FRect& r);

    SDL_Window* win_;
    SDL_Renderer* ren_;
    int out_w_ = 0, out_h_ = 0, start_w_ = 0, start_h_ = 0;
    bool follow_ = false;
    rectd view_{0, 0, 1920, 1080};
    double scale_ = 1, off_x_ = 0, off_y_ = 0;
    bool dirty_ = true;
    bool first_picture_ = true;       // the first frame drawn: it waits for no image
    bool left_out_ = false;           // the first picture left out an image not made yet
    bool drew_ = false;
    std::uint64_t frame_ = 0;
    std::string error_;
    text_cache text_{ren_, error_};
    backdrop backdrop_{win_, ren_};
    std::vector<draw_cmd> last_;      // the commands of the frame before
    bool to_show_ = false;            // drawn, not shown yet
    bool software_ = false;           // this frame draws on the window surface (backdrop usable)
    std::vector<std::uint8_t> looks_; // per command: its image's smoothing this frame (1 none, 2 smooth)
    bool partial_ = false;            // this frame changed only `changed_` of the window
    SDL_Rect changed_{0, 0, 0, 0};
    std::function<void(const SDL_Rect&)> shower_;
    std::unique_ptr<stretch_cache> stretched_;
    bool sweep_due_ = false;          // a screen was entered: what it does not name goes
    shown_pictures shown_;
    std::vector<int> shown_at_;        // per command: the kept picture it is drawn from, or -1
    std::vector<std::uint8_t> pictured_;  // per command: drawn from or kept as a picture this frame
    std::vector<std::uint8_t> drawn_at_;  // per command: drawn from its image's drawn picture
    std::vector<std::uint8_t> skipped_;   // per command: left out of the first picture
    std::vector<std::uint8_t> packs_;     // per command: its image keeps packed pixels to draw from
    std::vector<std::uint8_t> packed_at_; // per command: drawn from them (packed_drawer)
    packed_drawer drawer_;
    Uint32 texture_format_ = 0;           // of a texture made of a rasterised image; 0: not known yet
    sdl_image_maker maker_;
    image_service images_;  // last: its worker stopped before the rest goes
};

}  // namespace plat
