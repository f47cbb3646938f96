// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/text_measure.h"

namespace plat {

namespace {
int frame_mirror(const sprite_def& d, std::size_t f) { return f < d.mirror.size() ? d.mirror[f] : 0; }
}  // namespace

sdl_display::sdl_display(SDL_Window* w, SDL_Renderer* r, bool raster_thread)
    : win_(w), ren_(r), images_(maker_, *this, error_, raster_thread) {
    SDL_GetRendererOutputSize(ren_, &out_w_, &out_h_);
    start_w_ = out_w_;
    start_h_ = out_h_;
    // Text that wraps is laid out with the widths of the font that draws it, at the scale it
    // is drawn.
    set_text_measure([this](font_id f, const std::string& line) -> double {
        if (f < 0 || f >= font_count() || line.empty()) return 0;
        const font_def& fd = font_info(f);
        TTF_Font* t = text_.font_px(fd.file, static_cast<int>(std::lround(fd.size * scale_)));
        int tw = 0, th = 0;
        if (!t || TTF_SizeUTF8(t, line.c_str(), &tw, &th) != 0) return 0.5 * fd.size * static_cast<double>(line.size());
        return tw / scale_;
    });
}

sdl_display::~sdl_display() {
    set_text_measure({});
    images_.drop();
    text_.drop();
}

void sdl_display::set_view(const rectd& v) {
    bool again = view_.width > 0 && view_.height > 0;
    view_ = v;
    if (again) reshaped();  // the display changed shape: a new view, at a new scale
    else relayout();
    images_.name_ahead();
}

void sdl_display::window_changed() {
    SDL_GetRendererOutputSize(ren_, &out_w_, &out_h_);
    reshaped();
}

void sdl_display::reshaped() {
    double old = scale_;
    relayout();
    if (std::abs(scale_ - old) > 1e-9) {
        drop_textures();
        images_.rescaled();
    }
    backdrop_.drop();  // the picture moved or changed size
    shown_.drop();
    last_.clear();
    dirty_ = true;
}

void sdl_display::to_layout(double wx, double wy, double& lx, double& ly) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(win_, &ww, &wh);
    double fx = ww > 0 ? static_cast<double>(out_w_) / ww : 1;
    double fy = wh > 0 ? static_cast<double>(out_h_) / wh : 1;
    lx = view_.left + (wx * fx - off_x_) / scale_;
    ly = view_.top + (wy * fy - off_y_) / scale_;
}

void sdl_display::present(const draw_list& list, bool changed) {
    ++frame_;
    images_.set_frame(frame_);
    drew_ = changed || dirty_;
    if (!drew_) {
        if (frame_ % 600 == 0) purge();
        return;
    }
    const bool exposed = dirty_ && !changed;
    dirty_ = false;
    const std::vector<draw_cmd>& cmds = list.cmds();
    partial_ = false;
    changed_ = {0, 0, 0, 0};
    software_ = backdrop_.usable();
    images_.draws_packed(software_);
    if (sweep_due_) {  // before this frame makes its own images: the room is free by then
        sweep_due_ = false;
        let_go_unnamed(cmds);
    }
    prepare(cmds);
    std::size_t from = software_ ? draw_still_part(cmds) : 0;
    if (from == 0) {
        partial_ = false;
        // A first command that paints the whole window leaves nothing to clear: at 4K a
        // clear is a pass over 33 MB.
        if (!covers_window(cmds)) {
            SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
            SDL_RenderClear(ren_);
        }
    }
    draw(cmds, from, cmds.size());
    images_.let_go_pictured(cmds, looks_, pictured_);
    images_.let_go_undrawn();
    if (exposed) partial_ = false;  // the window may have lost its picture: all of it again
    if (first_picture_) {
        first_picture_ = false;
        if (left_out_) dirty_ = true;  // the images left out are drawn in the next frame
    }
    SDL_RenderFlush(ren_);  // drawn now; shown when the frame is due (flip)
    to_show_ = true;
    last_ = cmds;
    if (frame_ % 600 == 0) purge();
    if (!error_.empty()) { trace("Centjes: " + error_); std::fflush(stderr); std::_Exit(2); }
}

void sdl_display::draw(const std::vector<draw_cmd>& cmds, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const draw_cmd& c = cmds[i];
        switch (c.kind) {
            case draw_cmd::sprite: draw_sprite(c, i); break;
            case draw_cmd::text: draw_text(c); break;
            case draw_cmd::rect: draw_rect(c); break;
        }
    }
}

// Puts the kept picture of the first commands back, or draws and keeps the part this frame
// shares with the one before; returns how many commands are on the surface now (0: none,
// nothing drawn yet).
std::size_t sdl_display::draw_still_part(const std::vector<draw_cmd>& cmds) {
    std::size_t same = 0;  // first commands equal to those of the frame before
    while (same < cmds.size() && same < last_.size() && cmds[same] == last_[same]) ++same;
    std::size_t held = backdrop_.held(cmds, looks_, images_.generation());
    if (held > 0) {
        partial_ = true;
        changed_ = backdrop_.restore();
        if (same > held) {
            draw(cmds, held, same);
            backdrop_.keep(cmds, looks_, same, images_.generation());
            return same;
        }
        return held;
    }
    if (same == 0) { backdrop_.drop(); return 0; }
    SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
    SDL_RenderClear(ren_);
    draw(cmds, 0, same);
    backdrop_.keep(cmds, looks_, same, images_.generation());
    return same;
}

// The window shows the frame drawn last: only the changed part when that is known.
void sdl_display::flip() {
    if (!to_show_) return;
    to_show_ = false;
    if (shower_ && software_) {
        SDL_Rect r = partial_ ? changed_ : SDL_Rect{0, 0, out_w_, out_h_};
        if (r.w > 0 && r.h > 0) shower_(r);
        return;
    }
    if (partial_) {
        if (changed_.w > 0 && changed_.h > 0) SDL_UpdateWindowSurfaceRects(win_, &changed_, 1);
        return;
    }
    SDL_RenderPresent(ren_);
}

// What a command drew on: its rectangle with a pixel to spare for smoothing, in the window.
void sdl_display::touch(const SDL_FRect& r) {
    if (!software_) return;
    int x1 = static_cast<int>(std::floor(r.x)) - 2, y1 = static_cast<int>(std::floor(r.y)) - 2;
    int x2 = static_cast<int>(std::ceil(r.x + r.w)) + 2, y2 = static_cast<int>(std::ceil(r.y + r.h)) + 2;
    SDL_Rect all{0, 0, out_w_, out_h_}, box{x1, y1, x2 - x1, y2 - y1}, d;
    if (!SDL_IntersectRect(&box, &all, &d)) return;
    backdrop_.touched(d);
    changed_ = rect_union(changed_, d);
}

// Between frames: images made, and while the picture stands still, one made ahead into a texture.
bool sdl_display::idle() { return images_.idle(!drew_ && !to_show_); }

// A texture of packed pixels. On the software renderer, where a texture is a surface in the
// format the renderer makes of a rasterised image, they are unpacked straight into it: no
// second copy of a large image on the way.
void* sdl_display::texture_of(const packed_pixels& p, std::uint32_t format) {
    SDL_Texture* t = nullptr;
    if (backdrop_.usable() && format == texture_format()) {
        t = SDL_CreateTexture(ren_, format, SDL_TEXTUREACCESS_STREAMING, p.width(), p.height());
        void* px = nullptr;
        int pitch = 0;
        if (t && SDL_LockTexture(t, nullptr, &px, &pitch) == 0) {
            p.unpack(0, 0, p.width(), p.height(), px, static_cast<std::size_t>(pitch), 0, 0);
            SDL_UnlockTexture(t);
        } else {
            if (t) SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    if (!t) {
        picture s = unpacked(p, format);
        if (!s) return nullptr;
        t = SDL_CreateTextureFromSurface(ren_, surface_of(s));
    }
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

void* sdl_display::texture_of(const picture& p) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(ren_, surface_of(p));
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

void sdl_display::drop_texture(void* t) {
    if (!t) return;
    if (stretched_) stretched_->forget(static_cast<SDL_Texture*>(t));
    SDL_DestroyTexture(static_cast<SDL_Texture*>(t));
}

picture sdl_display::unpacked(const packed_pixels& p, std::uint32_t format) { return plat::unpacked(p, format); }

bool sdl_display::font_opens(const std::string& file, int px) { return text_.font_px(file, px) != nullptr; }

bool sdl_display::text_width(const std::string& file, int px, const std::string& text, int& w) {
    TTF_Font* f = text_.font_px(file, px);
    int h = 0;
    return f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0;
}

picture sdl_display::text_line(const std::string& file, int px, const std::string& text, colour col) {
    TTF_Font* f = text_.font_px(file, px);
    if (!f) return {};
    SDL_Color c{col.r, col.g, col.b, col.a};
    return surface_picture(TTF_RenderUTF8_Blended(f, text.c_str(), c));
}

void sdl_display::blend_onto(picture& onto, const picture& line, int x, int y) {
    SDL_Surface* ts = surface_of(line);
    SDL_Rect dst{x, y, ts->w, ts->h};
    SDL_SetSurfaceBlendMode(ts, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(ts, nullptr, surface_of(onto), &dst);
}

// The format of the texture the renderer makes of a rasterised image; 0 when it cannot say.
Uint32 sdl_display::texture_format() {
    if (texture_format_ == 0) {
        SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, raster_format);
        SDL_Texture* t = one ? SDL_CreateTextureFromSurface(ren_, one) : nullptr;
        if (t) SDL_QueryTexture(t, &texture_format_, nullptr, nullptr, nullptr);
        if (t) SDL_DestroyTexture(t);
        SDL_FreeSurface(one);
    }
    return texture_format_;
}

bool sdl_display::at_rest() {
    if (to_show_ || dirty_) return false;
    return images_.at_rest();
}

void sdl_display::expect(const std::vector<image_use>& uses) {
    images_.expect(uses);
    sweep_due_ = true;
}

// As the first frame of a screen is drawn: the large images of the screens left that it does
// not name go (image_service), and so do the text lines not drawn now.
void sdl_display::let_go_unnamed(const std::vector<draw_cmd>& cmds) {
    images_.let_go_unnamed(cmds);
    for (const draw_cmd& c : cmds) {  // this frame's lines, made now if they are new
        if (c.kind != draw_cmd::text) continue;
        for (std::size_t start = 0; start <= c.str.size();) {
            std::size_t nl = c.str.find('\n', start);
            if (nl == std::string::npos) nl = c.str.size();
            if (nl > start) text_.line(c.font, c.col, c.str.substr(start, nl - start), scale_, frame_);
            start = nl + 1;
        }
    }
    text_.purge(frame_, 0);
#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
    // What the screens left freed lies spread through the heap, between what stays: give its
    // whole pages back now, not when the heap's top happens to be free.
    malloc_trim(0);
#endif
}

void sdl_display::relayout() {
    if (view_.width <= 0 || view_.height <= 0) return;
    scale_ = std::min(out_w_ / view_.width, out_h_ / view_.height);
    off_x_ = (out_w_ - view_.width * scale_) / 2;
    off_y_ = (out_h_ - view_.height * scale_) / 2;
    images_.set_layout(scale_, view_);
}

void sdl_display::drop_textures() {
    images_.drop();
    drawer_.drop();
    shown_.drop();
    text_.drop();
    if (stretched_) stretched_->drop();
}

// Images stay: there are few, and making one again would stall a frame.
void sdl_display::purge() {
    text_.purge(frame_);
    drawer_.purge(frame_ - std::min<std::uint64_t>(frame_, 600));
    if (stretched_) stretched_->purge(frame_);
}

// Where a sprite command lands on the display.
SDL_FRect sdl_display::sprite_rect(const draw_cmd& c, const sprite_def& d) const {
    double sx = std::abs(c.xscale), sy = std::abs(c.yscale);
    SDL_FRect r;
    r.w = static_cast<float>(d.width * sx * scale_);
    r.h = static_cast<float>(d.height * sy * scale_);
    r.x = static_cast<float>(dx(c.x - d.xorig * c.xscale - (c.xscale < 0 ? d.width * sx : 0)));
    r.y = static_cast<float>(dy(c.y - d.yorig * c.yscale - (c.yscale < 0 ? d.height * sy : 0)));
    return r;
}

// Before anything is drawn: every image of the frame is made (in the list's order), and each
// image's smoothing is set once for the whole frame. Smoothing is one setting of the image,
// not of a draw, and the renderer reads it when it carries the draws out: the last draw of an
// image in a frame decides it for all of that image's draws of the frame. A background drawn
// as it was before is drawn from the window's pixels kept then (shown_), without its image.
void sdl_display::prepare(const std::vector<draw_cmd>& cmds) {
    looks_.assign(cmds.size(), 0);
    shown_at_.assign(cmds.size(), -1);
    pictured_.assign(cmds.size(), 0);
    drawn_at_.assign(cmds.size(), 0);
    skipped_.assign(cmds.size(), 0);
    packs_.assign(cmds.size(), 0);
    packed_at_.assign(cmds.size(), 0);
    std::vector<std::pair<std::size_t, SDL_ScaleMode>> modes;  // by slot
    std::vector<std::pair<std::size_t, std::size_t>> users;    // command, slot
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        const draw_cmd& c = cmds[i];
        if (c.kind != draw_cmd::sprite) continue;
        const sprite_def& d = sprite_info(c.spr);
        double want = want_scale(c, d);
        if (static_cast<Uint8>(std::clamp(c.alpha, 0.0, 1.0) * 255) == 0) { images_.owe(c.spr, c.frame, want); continue; }
        const std::size_t slot = slot_of(c);
        tex& t = images_.at(slot);
        if (first_picture_ && !t.tex && !t.packed && !t.drawn && !images_.made_ahead(slot, want)) {
            // The first picture waits for no image: what the worker has not made yet comes
            // in the next frame, and the child sees the game start at once.
            left_out_ = true;
            skipped_[i] = 1;
            continue;
        }
        if (pictured(c, d) && drawn_ready(c, d, slot, want)) {
            looks_[i] = 1;
            drawn_at_[i] = 1;
            continue;
        }
        const bool as_shown = !t.tex && t.let_go && want <= t.made_at * remake_above && shown_.any_of(slot);
        // On the window surface an image that keeps its pixels packed is drawn from them, and
        // needs no texture (mirrored draws take another path in the renderer).
        packs_[i] = !as_shown && software_ && c.xscale > 0 && c.yscale > 0 && images_.packed(c.spr, c.frame, want);
        if (!as_shown && !packs_[i] && !sprite_texture(c.spr, c.frame, want)) continue;
        SDL_FRect r = sprite_rect(c, d);
        bool exact = std::abs(r.w - static_cast<float>(t.w)) < 0.5f && std::abs(r.h - static_cast<float>(t.h)) < 0.5f;
        SDL_ScaleMode m = exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        auto it = std::find_if(modes.begin(), modes.end(), [&](const auto& e) { return e.first == slot; });
        if (it == modes.end()) modes.emplace_back(slot, m);
        else it->second = m;
        users.emplace_back(i, slot);
    }
    for (const auto& u : users) {  // plain names: a structured binding cannot be captured
        const std::size_t i = u.first, slot = u.second;
        auto it = std::find_if(modes.begin(), modes.end(), [slot](const auto& e) { return e.first == slot; });
        looks_[i] = it->second == SDL_ScaleModeNearest ? 1 : 2;
        const draw_cmd& c = cmds[i];
        const sprite_def& d = sprite_info(c.spr);
        if (pictured(c, d)) shown_at_[i] = shown_.find(slot, sprite_rect(c, d), looks_[i]);
        if (shown_at_[i] < 0 && packs_[i]) {
            const tex& t = images_.at(slot);
            const SDL_FRect r = sprite_rect(c, d);
            // A copy the browser's page keeps stretched is drawn from that copy.
            const bool stretched = stretched_ && (static_cast<int>(r.w) != t.w || static_cast<int>(r.h) != t.h);
            packed_at_[i] = t.packed && t.packed_format == texture_format() && !stretched &&
                            drawer_.ready(t.packed, t.packed_format, r, looks_[i] == 2, frame_,
                                          static_cast<SDL_Texture*>(t.tex));
            if (packed_at_[i]) continue;
        }
        // Drawn otherwise than before: the image is made again, at the scale it had.
        if (shown_at_[i] < 0 && !images_.at(slot).tex) sprite_texture(c.spr, c.frame, want_scale(c, d));
    }
    for (auto& [slot, m] : modes)
        if (auto* t = static_cast<SDL_Texture*>(images_.at(slot).tex)) SDL_SetTextureScaleMode(t, m);
}

bool sdl_display::as_drawn_job(const sprite_def& d, raster_worker::job& j) {
    if (!d.opaque || !backdrop_.usable()) return false;
    SDL_Surface* win = SDL_GetWindowSurface(win_);
    if (!win || win->format->BytesPerPixel != 4) return false;
    if (texture_format() == 0) return false;
    // The size its draw has, computed as sprite_rect does with the scale the game draws it at.
    const double sx = d.covers_view ? std::max(view_.width / d.width, view_.height / d.height) : 1.0;
    j.draw_w = static_cast<int>(static_cast<float>(d.width * sx * scale_));
    j.draw_h = static_cast<int>(static_cast<float>(d.height * sx * scale_));
    j.texture_format = texture_format_;
    j.window_format = win->format->format;
    return j.draw_w > 0 && j.draw_h > 0;
}

// Whether the command can be drawn from its image's drawn picture, which is taken from the
// worker or made now when it is not there yet.
bool sdl_display::drawn_ready(const draw_cmd& c, const sprite_def& d, std::size_t slot, double want) {
    tex& t = images_.at(slot);
    const SDL_FRect r = sprite_rect(c, d);
    auto fits = [&] {
        return t.drawn && want <= t.made_at * remake_above && std::abs(r.w - static_cast<float>(t.w)) < 0.5f &&
               std::abs(r.h - static_cast<float>(t.h)) < 0.5f && t.drawn->pixels.width() == static_cast<int>(r.w) &&
               t.drawn->pixels.height() == static_cast<int>(r.h) &&
               drawn_fits(t.drawn->pixels, t.w, t.h, r, out_w_, out_h_);
    };
    if (fits()) return true;
    if (t.tex) return false;  // drawn as a texture already
    std::size_t fi = static_cast<std::size_t>(std::clamp(c.frame, 0, d.frames - 1));
    if (fi >= d.files.size() || d.files[fi].empty()) return false;
    raster_worker::job j{slot, asset_dir() + "/" + d.files[fi], std::max(1, static_cast<int>(std::lround(d.width * want))),
                         std::max(1, static_cast<int>(std::lround(d.height * want))), frame_mirror(d, fi), want};
    if (!as_drawn_job(d, j) || j.draw_w != static_cast<int>(r.w) || j.draw_h != static_cast<int>(r.h)) return false;
    std::shared_ptr<drawn_picture> p = images_.drawn_picture_for(slot, j);
    if (!p) return false;
    images_.keep_drawn(slot, std::move(p), j.w, j.h, want);
    return fits();
}

// Drawn opaque over all it covers (no blending, no mirroring), on the window surface itself:
// the window's pixels under the draw are then all the draw makes.
bool sdl_display::pictured(const draw_cmd& c, const sprite_def& d) const {
    return software_ && d.opaque && c.alpha >= 1 && c.xscale > 0 && c.yscale > 0;
}

void sdl_display::draw_sprite(const draw_cmd& c, std::size_t i) {
    const sprite_def& d = sprite_info(c.spr);
    const auto alpha = static_cast<Uint8>(std::clamp(c.alpha, 0.0, 1.0) * 255);
    if (alpha == 0) return;  // shows nothing; its image is owed (prepare)
    if (i < skipped_.size() && skipped_[i]) return;  // left out of the first picture (prepare)
    SDL_FRect r = sprite_rect(c, d);
    if (i < drawn_at_.size() && drawn_at_[i]) {
        SDL_RenderFlush(ren_);  // what is queued lands first
        const tex& t = images_.at(slot_of(c));
        put_as_drawn(*t.drawn, t.w, t.h, r, SDL_GetWindowSurface(win_));
        touch(r);
        return;
    }
    if (i < shown_at_.size() && shown_at_[i] >= 0) {
        SDL_RenderFlush(ren_);  // what is queued lands first
        shown_.put(shown_at_[i], SDL_GetWindowSurface(win_));
        pictured_[i] = 1;
        touch(r);
        return;
    }
    if (i < packed_at_.size() && packed_at_[i]) {
        SDL_RenderFlush(ren_);  // what is queued lands first
        const tex& k = images_.at(slot_of(c));
        const SDL_BlendMode mode = d.opaque && c.alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (drawer_.put(k.packed, k.packed_format, r, looks_[i] == 2, mode, alpha, SDL_GetWindowSurface(win_))) {
            touch(r);
            return;
        }
    }
    SDL_Texture* t = sprite_texture(c.spr, c.frame, want_scale(c, d));
    if (!t) return;
    int flip = (c.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    // Blending costs a full pass per pixel: skip what the picture does not need.
    if (d.opaque) SDL_SetTextureBlendMode(t, c.alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, alpha);
    if (stretched_ && flip == 0) t = stretched_->get(t, r, frame_, images_.generation());
    SDL_RenderCopyExF(ren_, t, nullptr, &r, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    touch(r);
    if (i < looks_.size() && looks_[i] != 0 && pictured(c, d)) {
        SDL_RenderFlush(ren_);
        pictured_[i] = shown_.keep(slot_of(c), r, looks_[i], SDL_GetWindowSurface(win_));
    }
}

bool sdl_display::covers_window(const std::vector<draw_cmd>& cmds) const {
    if (cmds.empty() || cmds[0].kind != draw_cmd::rect) return false;
    const draw_cmd& c = cmds[0];
    if (c.alpha < 1 || c.col.a != 255) return false;
    return std::min(dx(c.x), dx(c.x2)) <= 0 && std::max(dx(c.x), dx(c.x2)) >= out_w_ &&
           std::min(dy(c.y), dy(c.y2)) <= 0 && std::max(dy(c.y), dy(c.y2)) >= out_h_;
}

void sdl_display::draw_rect(const draw_cmd& c) {
    const auto a = static_cast<Uint8>(std::clamp(c.alpha, 0.0, 1.0) * c.col.a);
    double x1 = std::clamp(dx(c.x), -1.0, out_w_ + 1.0), x2 = std::clamp(dx(c.x2), -1.0, out_w_ + 1.0);
    double y1 = std::clamp(dy(c.y), -1.0, out_h_ + 1.0), y2 = std::clamp(dy(c.y2), -1.0, out_h_ + 1.0);
    SDL_FRect r{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                static_cast<float>(std::abs(x2 - x1)), static_cast<float>(std::abs(y2 - y1))};
    touch(r);
    if (backdrop_.fill(r, c.col.r, c.col.g, c.col.b, a)) return;
    SDL_SetRenderDrawBlendMode(ren_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ren_, c.col.r, c.col.g, c.col.b, a);
    SDL_RenderFillRectF(ren_, &r);
}

void sdl_display::draw_text(const draw_cmd& c) {
    const font_def& fd = font_info(c.font);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = c.str.find('\n', start);
        lines.push_back(c.str.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    double step = fd.line_step * scale_;
    double block = step * static_cast<double>(lines.size());
    double top = dy(c.y);
    if (c.va == valign::middle) top -= block / 2;
    else if (c.va == valign::bottom) top -= block;
    double shrink = 1;
    if (c.max_width > 0) {
        double widest = 0;
        for (auto& l : lines)
            if (auto* t = text_.line(c.font, c.col, l, scale_, frame_)) widest = std::max(widest, static_cast<double>(t->w));
        double limit = c.max_width * scale_;
        if (widest > limit) shrink = limit / widest;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const text_cache::line_tex* t = text_.line(c.font, c.col, lines[i], scale_, frame_);
        if (!t) continue;
        double w = t->w * shrink, h = t->h * shrink;
        double x = dx(c.x);
        if (c.ha == halign::center) x -= w / 2;
        else if (c.ha == halign::right) x -= w;
        double y = top + step * static_cast<double>(i) + (step - h) / 2;
        SDL_FRect r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
        SDL_SetTextureAlphaMod(t->tex, static_cast<Uint8>(std::clamp(c.alpha, 0.0, 1.0) * c.col.a));
        SDL_RenderCopyF(ren_, t->tex, nullptr, &r);
        touch(r);
    }
}

}  // namespace plat
