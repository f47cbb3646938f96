// SPDX-License-Identifier: GPL-3.0-or-later
// The game's frames on an SDL renderer: the layout view letterboxed into the window, images
// made at the scale they are drawn (ahead of use by the raster worker) and kept as textures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/sdl_backdrop.h"
#include "platform/sdl_raster.h"
#include "platform/sdl_stretch.h"
#include "platform/sdl_shown.h"
#include "platform/sdl_text.h"

namespace plat {

class sdl_display : public display_backend {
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
    // Images drawn stretched keep a copy at their drawn size (see sdl_stretch.h).
    void keep_stretched_copies() { stretched_ = std::make_unique<stretch_cache>(ren_); }

private:
    // owed: not made yet, for want of a visible draw; made_at is the scale it is owed at.
    // let_go: drawn only as the window showed it (shown_), so the image itself went; w x h
    // is its size as made.
    struct tex {
        SDL_Texture* tex = nullptr;
        double made_at = 0;
        std::uint64_t used = 0;
        bool owed = false, let_go = false;
        int w = 0, h = 0;
        std::shared_ptr<drawn_picture> drawn;  // an opaque image kept as the pixels of its draw
        // A large image's pixels packed, of packed_format: its texture goes when it has not
        // been drawn for a while and is made again from them when it is.
        std::shared_ptr<packed_pixels> packed;
        Uint32 packed_format = 0;
    };

    double natural_scale(const sprite_def& d) const;
    double want_scale(const draw_cmd& c, const sprite_def& d) const;
    SDL_FRect sprite_rect(const draw_cmd& c, const sprite_def& d) const;
    // The last named images to the worker: again whenever textures were freed or the scale
    // changed, so that a named image that has to be made again is made ahead again.
    void name_ahead();
    void keep_given_up();
    bool settle_given_up();
    void texture_ahead();
    void let_go_undrawn();
    SDL_Texture* texture_again(tex& t);
    SDL_Texture* texture_of(const packed_pixels& p, Uint32 format);
    Uint32 texture_format();
    void relayout();
    void reshaped();  // a new output size or view: what was made for the old scale goes
    void drop_textures();
    void purge();
    double dx(double x) const { return off_x_ + (x - view_.left) * scale_; }
    double dy(double y) const { return off_y_ + (y - view_.top) * scale_; }
    SDL_Texture* sprite_texture(sprite_id id, int frame, double want_scale);
    SDL_Texture* make_texture(tex& t, const sprite_def& d, std::size_t fi, const std::string& path,
                              raster_worker::made m, double want_scale);
    SDL_Texture* settle(tex& t, int w, int h, std::shared_ptr<packed_pixels> packed, Uint32 format, double made_at);
    void owe_texture(sprite_id id, int frame, double want_scale);
    std::size_t index_of(sprite_id id);
    void prepare(const std::vector<draw_cmd>& cmds);
    void draw_sprite(const draw_cmd& c, std::size_t i);
    std::size_t slot_of(const draw_cmd& c);
    bool pictured(const draw_cmd& c, const sprite_def& d) const;
    // Opaque images are kept as the pixels of their draw (sdl_packed.h) on the software
    // renderer's window surface: the job fields for it, false where that cannot be.
    bool as_drawn(const sprite_def& d, raster_worker::job& j);
    bool drawn_ready(const draw_cmd& c, const sprite_def& d, std::size_t slot, double want);
    void let_go_pictured(const std::vector<draw_cmd>& cmds);
    void let_go_unnamed(const std::vector<draw_cmd>& cmds);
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
    std::vector<std::size_t> first_slot_;
    std::vector<image_use> named_;    // named last, made again at a new scale
    struct ahead { sprite_id spr; int frame; std::size_t slot; double scale; };
    std::vector<ahead> large_ahead_;  // named, first made at this size, large: a texture ahead
    std::vector<tex> sprite_tex_;
    std::string error_;
    text_cache text_{ren_, error_};
    backdrop backdrop_{win_, ren_};
    std::vector<draw_cmd> last_;      // the commands of the frame before
    std::uint64_t generation_ = 0;    // counts image textures made anew at another scale
    bool to_show_ = false;            // drawn, not shown yet
    bool software_ = false;           // this frame draws on the window surface (backdrop usable)
    std::vector<std::uint8_t> looks_; // per command: its image's smoothing this frame (1 none, 2 smooth)
    bool partial_ = false;            // this frame changed only `changed_` of the window
    SDL_Rect changed_{0, 0, 0, 0};
    std::function<void(const SDL_Rect&)> shower_;
    std::unique_ptr<stretch_cache> stretched_;
    bool sweep_due_ = false;          // a screen was entered: what it does not name goes
    shown_pictures shown_;
    std::vector<raster_worker::kept> given_up_;  // made by the worker for names given up
    std::vector<int> shown_at_;        // per command: the kept picture it is drawn from, or -1
    std::vector<std::uint8_t> pictured_;  // per command: drawn from or kept as a picture this frame
    std::vector<std::uint8_t> drawn_at_;  // per command: drawn from its image's drawn picture
    std::vector<std::uint8_t> skipped_;   // per command: left out of the first picture
    Uint32 texture_format_ = 0;           // of a texture made of a rasterised image; 0: not known yet
    raster_worker worker_;  // last: stopped before the textures go
};

}  // namespace plat
