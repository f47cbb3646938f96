#include "platform/sdl_app.h"
#include "platform/dialogs.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unordered_map>

namespace plat {

namespace {

void fail(const std::string& msg) { trace("Centjes: " + msg); }

bool readable(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// ------------------------------------------------------------------ sound

class sdl_sound : public sound_backend {
public:
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            // No device: try the silent driver so the game still runs with sound "on".
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHintWithPriority("SDL_AUDIODRIVER", "dummy", SDL_HINT_OVERRIDE);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
                trace("Centjes: no sound device, playing silently");
                return false;
            }
            trace("Centjes: no sound device, playing silently");
        }
        Mix_AllocateChannels(channels);
        ok_ = true;
        return true;
    }
    ~sdl_sound() override {
        if (!ok_) return;
        Mix_HaltChannel(-1);
        for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    void play(sound_id s, int priority, bool loop) override {
        if (!ok_) return;
        Mix_Chunk* c = chunk(s);
        if (!c) return;
        int ch = -1;
        for (int i = 0; i < channels; ++i) if (!Mix_Playing(i)) { ch = i; break; }
        if (ch < 0) {  // all busy: the lowest priority at or below this one gives way
            int best = -1;
            for (int i = 0; i < channels; ++i)
                if (prio_[i] <= priority && (best < 0 || prio_[i] < prio_[best])) best = i;
            if (best < 0) return;
            Mix_HaltChannel(best);
            ch = best;
        }
        if (Mix_PlayChannel(ch, c, loop ? -1 : 0) >= 0) { prio_[ch] = priority; snd_[ch] = s; }
    }
    void stop_all() override {
        if (ok_) Mix_HaltChannel(-1);
    }
    bool is_playing(sound_id s) const override {
        if (!ok_) return false;
        for (int i = 0; i < channels; ++i) if (snd_[i] == s && Mix_Playing(i)) return true;
        return false;
    }

private:
    static constexpr int channels = 16;
    struct buf { std::vector<std::int16_t> pcm; Mix_Chunk* chunk; };
    Mix_Chunk* chunk(sound_id s) {
        auto it = chunks_.find(s);
        if (it != chunks_.end()) return it->second.chunk;
        // Made when first played, so start-up only pays for the sounds it uses.
        buf b{sound_info(s).make(), nullptr};
        if (b.pcm.empty()) return nullptr;
        auto& slot = chunks_[s];
        slot.pcm = std::move(b.pcm);
        slot.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.pcm.data()),
                                       static_cast<Uint32>(slot.pcm.size() * sizeof(std::int16_t)));
        return slot.chunk;
    }
    bool ok_ = false;
    std::map<sound_id, buf> chunks_;
    int prio_[channels] = {};
    sound_id snd_[channels] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

class silent_sound : public sound_backend {
public:
    void play(sound_id, int, bool) override {}
    void stop_all() override {}
    bool is_playing(sound_id) const override { return false; }
};

// ------------------------------------------------------------------ rasteriser

void mirror_pixels(SDL_Surface* s, int how) {
    if (!how || SDL_LockSurface(s) != 0) return;
    const int bpp = s->format->BytesPerPixel;
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    if (how & 2)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(px + y * s->pitch, px + y * s->pitch + s->w * bpp, px + (s->h - 1 - y) * s->pitch);
    if ((how & 1) && bpp == 4)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(px + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    SDL_UnlockSurface(s);
}

SDL_Surface* rasterise(const std::string& path, int pw, int ph, int mirror, std::string* error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) { if (error) *error = "cannot read image " + path; return nullptr; }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, pw, ph);
    SDL_RWclose(rw);  // IMG_LoadSizedSVG_RW leaves it open
    if (!s && error) *error = "cannot read image " + path + ": " + IMG_GetError();
    if (s) mirror_pixels(s, mirror);
    return s;
}

int frame_mirror(const sprite_def& d, std::size_t f) { return f < d.mirror.size() ? d.mirror[f] : 0; }

// Rasterising a full-screen SVG takes tens of milliseconds; a second thread does it for every
// image ahead of its first use, so no screen change or popup stalls a frame. The frame loop
// stays on one thread: this one only turns files into pixels, within a memory budget.
class raster_worker {
public:
    struct job { std::size_t slot; std::string path; int w, h; int mirror; double scale; };

    raster_worker() : thread_([this] { run(); }) {}
    ~raster_worker() {
        {
            std::lock_guard<std::mutex> l(m_);
            quit_ = true;
            queue_.clear();
        }
        cv_.notify_all();
        thread_.join();
        for (auto& [slot, r] : done_) SDL_FreeSurface(r.surface);
    }
    void add(job j) {
        {
            std::lock_guard<std::mutex> l(m_);
            queue_.push_back(std::move(j));
        }
        cv_.notify_all();
    }
    void clear() {
        std::unique_lock<std::mutex> l(m_);
        queue_.clear();
        idle_.wait(l, [&] { return !busy_; });
        for (auto& [slot, r] : done_) SDL_FreeSurface(r.surface);
        done_.clear();
        bytes_ = 0;
    }
    // The pixels for a slot when they were made at this scale; waits if they are being made.
    // Nothing when they are not there: the caller rasterises them itself.
    SDL_Surface* take(std::size_t slot, double scale) {
        std::unique_lock<std::mutex> l(m_);
        queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const job& j) { return j.slot == slot; }),
                     queue_.end());
        idle_.wait(l, [&] { return !(busy_ && busy_slot_ == slot); });
        auto it = done_.find(slot);
        if (it == done_.end()) return nullptr;
        SDL_Surface* s = it->second.surface;
        bool fits = std::abs(it->second.scale - scale) < 1e-9;
        bytes_ -= static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
        done_.erase(it);
        if (!fits) { SDL_FreeSurface(s); return nullptr; }
        return s;
    }

private:
    struct result { SDL_Surface* surface; double scale; };
    static constexpr std::size_t budget = 24u << 20;  // refilled as images are taken into use
    void run() {
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            cv_.wait(l, [&] { return quit_ || !queue_.empty(); });
            if (quit_) return;
            job j = std::move(queue_.front());
            queue_.pop_front();
            std::size_t need = static_cast<std::size_t>(j.w) * static_cast<std::size_t>(j.h) * 4;
            if (bytes_ + need > budget) continue;  // made on first use instead
            busy_ = true;
            busy_slot_ = j.slot;
            l.unlock();
            SDL_Surface* s = rasterise(j.path, j.w, j.h, j.mirror, nullptr);
            l.lock();
            busy_ = false;
            if (s) {
                auto old = done_.find(j.slot);
                if (old != done_.end()) { bytes_ -= static_cast<std::size_t>(old->second.surface->pitch) * old->second.surface->h; SDL_FreeSurface(old->second.surface); }
                done_[j.slot] = {s, j.scale};
                bytes_ += static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
            }
            idle_.notify_all();
        }
    }
    std::mutex m_;
    std::condition_variable cv_, idle_;
    std::deque<job> queue_;
    std::map<std::size_t, result> done_;
    std::size_t bytes_ = 0;
    bool busy_ = false, quit_ = false;
    std::size_t busy_slot_ = 0;
    std::thread thread_;
};

// ------------------------------------------------------------------ display

class sdl_display : public display_backend {
public:
    sdl_display(SDL_Window* w, SDL_Renderer* r) : win_(w), ren_(r) {
        SDL_GetRendererOutputSize(ren_, &out_w_, &out_h_);
        start_w_ = out_w_;
        start_h_ = out_h_;
    }
    ~sdl_display() override {
        for (auto& t : sprite_tex_) if (t.tex) SDL_DestroyTexture(t.tex);
        for (auto& [k, t] : text_tex_) SDL_DestroyTexture(t.tex);
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    }
    int width() const override { return start_w_; }
    int height() const override { return start_h_; }

    void set_view(const rectd& v) override {
        view_ = v;
        relayout();
        prefetch();
    }
    void window_changed() {
        SDL_GetRendererOutputSize(ren_, &out_w_, &out_h_);
        double old = scale_;
        relayout();
        if (std::abs(scale_ - old) > 1e-9) {
            drop_textures();
            worker_.clear();
            prefetch();
        }
        dirty_ = true;
    }
    void exposed() { dirty_ = true; }

    // Display pixel to layout pixel.
    void to_layout(double wx, double wy, double& lx, double& ly) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win_, &ww, &wh);
        double fx = ww > 0 ? static_cast<double>(out_w_) / ww : 1;
        double fy = wh > 0 ? static_cast<double>(out_h_) / wh : 1;
        lx = view_.left + (wx * fx - off_x_) / scale_;
        ly = view_.top + (wy * fy - off_y_) / scale_;
    }

    void present(const draw_list& list, bool changed) override {
        ++frame_;
        if (!changed && !dirty_) {
            if (frame_ % 600 == 0) purge();
            return;
        }
        dirty_ = false;
        SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
        SDL_RenderClear(ren_);
        for (const draw_cmd& c : list.cmds()) {
            switch (c.kind) {
                case draw_cmd::sprite: draw_sprite(c); break;
                case draw_cmd::text: draw_text(c); break;
                case draw_cmd::rect: draw_rect(c); break;
            }
        }
        SDL_RenderPresent(ren_);
        if (frame_ % 600 == 0) purge();
        if (!error_.empty()) { trace("Centjes: " + error_); std::fflush(stderr); std::_Exit(2); }
    }

private:
    struct tex { SDL_Texture* tex = nullptr; double made_at = 0; std::uint64_t used = 0; };
    struct text_tex { SDL_Texture* tex; int w, h; std::uint64_t used; };

    // The scale an image is first drawn at: 1, or the cover factor for backgrounds.
    double natural_scale(const sprite_def& d) const {
        if (!d.covers_view) return scale_;
        return scale_ * std::max({1.0, view_.width / d.width, view_.height / d.height});
    }
    void prefetch() {
        index_of(0);
        for (int i = 0; i < sprite_count(); ++i) {
            const sprite_def& d = sprite_info(i);
            double sc = natural_scale(d);
            int pw = std::max(1, static_cast<int>(std::lround(d.width * sc)));
            int ph = std::max(1, static_cast<int>(std::lround(d.height * sc)));
            for (int f = 0; f < d.frames && f < static_cast<int>(d.files.size()); ++f) {
                auto fi = static_cast<std::size_t>(f);
                if (d.files[fi].empty()) continue;
                int m = frame_mirror(d, fi);
                if (((m & 1) && view_.left >= 0) || ((m & 2) && view_.top >= 0)) continue;  // no margin
                worker_.add({first_slot_[static_cast<std::size_t>(i)] + fi, asset_dir() + "/" + d.files[fi], pw, ph, m, sc});
            }
        }
    }
    void relayout() {
        if (view_.width <= 0 || view_.height <= 0) return;
        scale_ = std::min(out_w_ / view_.width, out_h_ / view_.height);
        off_x_ = (out_w_ - view_.width * scale_) / 2;
        off_y_ = (out_h_ - view_.height * scale_) / 2;
    }
    void drop_textures() {
        for (auto& t : sprite_tex_) if (t.tex) { SDL_DestroyTexture(t.tex); t.tex = nullptr; }
        for (auto& [k, t] : text_tex_) SDL_DestroyTexture(t.tex);
        text_tex_.clear();
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    // Text textures not drawn for a while are let go (amounts change every exercise). Images
    // stay: there are few, and making one again would stall a frame.
    void purge() {
        for (auto it = text_tex_.begin(); it != text_tex_.end();) {
            if (frame_ - it->second.used > 600) { SDL_DestroyTexture(it->second.tex); it = text_tex_.erase(it); }
            else ++it;
        }
    }
    double dx(double x) const { return off_x_ + (x - view_.left) * scale_; }
    double dy(double y) const { return off_y_ + (y - view_.top) * scale_; }

    TTF_Font* font_px(const std::string& file, int px) {
        auto key = file + "#" + std::to_string(px);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        std::string path = asset_dir() + "/fonts/" + file;
        TTF_Font* f = TTF_OpenFont(path.c_str(), std::max(1, px));
        if (!f) { error_ = "cannot read font " + path + ": " + TTF_GetError(); return nullptr; }
        fonts_[key] = f;
        return f;
    }

    SDL_Texture* sprite_texture(sprite_id id, int frame, double want_scale) {
        const sprite_def& d = sprite_info(id);
        std::size_t base = index_of(id);
        std::size_t slot = base + static_cast<std::size_t>(std::clamp(frame, 0, d.frames - 1));
        tex& t = sprite_tex_[slot];
        t.used = frame_;
        // Made at the scale it is drawn, so edges stay crisp; remade only for a much larger draw.
        if (t.tex && want_scale <= t.made_at * 1.25) return t.tex;
        if (t.tex) { SDL_DestroyTexture(t.tex); t.tex = nullptr; }
        std::size_t fi = static_cast<std::size_t>(std::clamp(frame, 0, d.frames - 1));
        std::string file = d.files.empty() ? "" : d.files[std::min(fi, d.files.size() - 1)];
        if (file.empty()) return nullptr;
        std::string path = asset_dir() + "/" + file;
        SDL_Surface* s = worker_.take(slot, want_scale);
        if (!s) {
            int pw = std::max(1, static_cast<int>(std::lround(d.width * want_scale)));
            int ph = std::max(1, static_cast<int>(std::lround(d.height * want_scale)));
            s = rasterise(path, pw, ph, frame_mirror(d, fi), &error_);
        }
        if (!s) return nullptr;
        if (!d.texts.empty()) {
            const auto& list = d.texts[std::min(fi, d.texts.size() - 1)];
            bake(s, list, want_scale);
        }
        t.tex = SDL_CreateTextureFromSurface(ren_, s);
        SDL_FreeSurface(s);
        if (t.tex) {
            SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
        }
        t.made_at = want_scale;
        return t.tex;
    }
    void bake(SDL_Surface* s, const std::vector<baked_text>& list, double sc) {
        for (const baked_text& b : list) {
            TTF_Font* f = font_px(b.font_file, static_cast<int>(std::lround(b.size * sc)));
            if (!f) continue;
            SDL_Color c{b.col.r, b.col.g, b.col.b, b.col.a};
            SDL_Surface* ts = TTF_RenderUTF8_Blended(f, b.text.c_str(), c);
            if (!ts) continue;
            SDL_Rect dst{static_cast<int>(std::lround(b.x * sc - ts->w / 2.0)),
                         static_cast<int>(std::lround(b.y * sc - ts->h / 2.0)), ts->w, ts->h};
            SDL_SetSurfaceBlendMode(ts, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(ts, nullptr, s, &dst);
            SDL_FreeSurface(ts);
        }
    }
    std::size_t index_of(sprite_id id) {
        if (first_slot_.empty()) {
            std::size_t n = 0;
            for (int i = 0; i < sprite_count(); ++i) { first_slot_.push_back(n); n += static_cast<std::size_t>(sprite_info(i).frames); }
            sprite_tex_.resize(n);
        }
        return first_slot_[static_cast<std::size_t>(id)];
    }

    void draw_sprite(const draw_cmd& c) {
        const sprite_def& d = sprite_info(c.spr);
        double sx = std::abs(c.xscale), sy = std::abs(c.yscale);
        double want = scale_ * std::max({sx, sy, 1.0});
        if (d.covers_view) want = std::max(want, natural_scale(d));
        SDL_Texture* t = sprite_texture(c.spr, c.frame, want);
        if (!t) return;
        SDL_FRect r;
        r.w = static_cast<float>(d.width * sx * scale_);
        r.h = static_cast<float>(d.height * sy * scale_);
        r.x = static_cast<float>(dx(c.x - d.xorig * c.xscale - (c.xscale < 0 ? d.width * sx : 0)));
        r.y = static_cast<float>(dy(c.y - d.yorig * c.yscale - (c.yscale < 0 ? d.height * sy : 0)));
        int flip = (c.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
        // Smoothing and blending cost a full pass per pixel: skip what the picture does not need.
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        bool exact = std::abs(r.w - static_cast<float>(tw)) < 0.5f && std::abs(r.h - static_cast<float>(th)) < 0.5f;
        SDL_SetTextureScaleMode(t, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (d.opaque) SDL_SetTextureBlendMode(t, c.alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(c.alpha, 0.0, 1.0) * 255));
        SDL_RenderCopyExF(ren_, t, nullptr, &r, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }

    void draw_rect(const draw_cmd& c) {
        SDL_SetRenderDrawBlendMode(ren_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ren_, c.col.r, c.col.g, c.col.b,
                               static_cast<Uint8>(std::clamp(c.alpha, 0.0, 1.0) * c.col.a));
        double x1 = std::clamp(dx(c.x), -1.0, out_w_ + 1.0), x2 = std::clamp(dx(c.x2), -1.0, out_w_ + 1.0);
        double y1 = std::clamp(dy(c.y), -1.0, out_h_ + 1.0), y2 = std::clamp(dy(c.y2), -1.0, out_h_ + 1.0);
        SDL_FRect r{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                    static_cast<float>(std::abs(x2 - x1)), static_cast<float>(std::abs(y2 - y1))};
        SDL_RenderFillRectF(ren_, &r);
    }

    const text_tex* line_texture(const draw_cmd& c, const std::string& line) {
        std::string key;
        key.reserve(line.size() + 16);
        key.append(std::to_string(c.font)).push_back('|');
        key.append(reinterpret_cast<const char*>(&c.col), sizeof c.col).push_back('|');
        key.append(line);
        auto it = text_tex_.find(key);
        if (it != text_tex_.end()) { it->second.used = frame_; return &it->second; }
        const font_def& fd = font_info(c.font);
        TTF_Font* f = font_px(fd.file, static_cast<int>(std::lround(fd.size * scale_)));
        if (!f) return nullptr;
        SDL_Color col{c.col.r, c.col.g, c.col.b, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), col);
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(ren_, s);
        text_tex tt{t, s->w, s->h, frame_};
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return &(text_tex_[key] = tt);
    }

    void draw_text(const draw_cmd& c) {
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
            for (auto& l : lines) if (auto* t = line_texture(c, l)) widest = std::max(widest, static_cast<double>(t->w));
            double limit = c.max_width * scale_;
            if (widest > limit) shrink = limit / widest;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            const text_tex* t = line_texture(c, lines[i]);
            if (!t) continue;
            double w = t->w * shrink, h = t->h * shrink;
            double x = dx(c.x);
            if (c.ha == halign::center) x -= w / 2;
            else if (c.ha == halign::right) x -= w;
            double y = top + step * static_cast<double>(i) + (step - h) / 2;
            SDL_FRect r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
            SDL_SetTextureAlphaMod(t->tex, static_cast<Uint8>(std::clamp(c.alpha, 0.0, 1.0) * c.col.a));
            SDL_RenderCopyF(ren_, t->tex, nullptr, &r);
        }
    }

    SDL_Window* win_;
    SDL_Renderer* ren_;
    int out_w_ = 0, out_h_ = 0, start_w_ = 0, start_h_ = 0;
    rectd view_{0, 0, 1920, 1080};
    double scale_ = 1, off_x_ = 0, off_y_ = 0;
    bool dirty_ = true;
    std::uint64_t frame_ = 0;
    std::vector<std::size_t> first_slot_;
    std::vector<tex> sprite_tex_;
    std::unordered_map<std::string, text_tex> text_tex_;
    std::map<std::string, TTF_Font*> fonts_;
    std::string error_;
    raster_worker worker_;  // last: stopped before the textures go
};

bool check_assets() {
    bool ok = true;
    auto need = [&](const std::string& path) {
        if (!readable(path)) { fail("missing or unreadable asset: " + path); ok = false; }
    };
    for (int i = 0; i < sprite_count(); ++i)
        for (auto& f : sprite_info(i).files) if (!f.empty()) need(asset_dir() + "/" + f);
    for (int i = 0; i < font_count(); ++i) need(asset_dir() + "/fonts/" + font_info(i).file);
    return ok;
}

// On desktop video drivers a GL renderer is often drawn on the CPU all the same (no GPU, a
// remote or virtual display), and SDL's own software renderer then starts faster, draws
// faster and needs far less memory. Tablets and phones (Android, iOS, KMS) keep SDL's choice.
SDL_Renderer* create_renderer(SDL_Window* win) {
    const char* drv = SDL_GetCurrentVideoDriver();
    std::string v = drv ? drv : "";
    SDL_Renderer* ren = nullptr;
    if (v == "x11" || v == "wayland" || v == "offscreen" || v == "dummy")
        ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!ren) ren = SDL_CreateRenderer(win, -1, 0);
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    return ren;
}

}  // namespace

int run_sdl_app(const app_config& cfg) {
    if (const char* base = SDL_GetBasePath()) {
        set_asset_dir(std::string(base) + "assets");
        SDL_free(const_cast<char*>(base));
    }
    if (!check_assets()) return 2;

    // Touches arrive as finger events; SDL's mouse copies of them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail(std::string("no display: ") + SDL_GetError());
        return 1;
    }
    if (TTF_Init() != 0) { fail(std::string("cannot start text: ") + TTF_GetError()); SDL_Quit(); return 1; }

    SDL_DisplayMode dm{};
    if (SDL_GetDesktopDisplayMode(0, &dm) != 0) { dm.w = 1280; dm.h = 720; }
    SDL_Window* win = SDL_CreateWindow(cfg.title.c_str(), 0, 0, dm.w, dm.h,
                                       SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    if (!win) {
        // Full-screen refused: a window of the usable desktop size.
        SDL_Rect ub{0, 0, 1280, 720};
        SDL_GetDisplayUsableBounds(0, &ub);
        win = SDL_CreateWindow(cfg.title.c_str(), ub.x, ub.y, ub.w, ub.h, SDL_WINDOW_RESIZABLE);
    }
    if (!win) { fail(std::string("no display: ") + SDL_GetError()); TTF_Quit(); SDL_Quit(); return 1; }
    SDL_Renderer* ren = create_renderer(win);
    if (!ren) { fail(std::string("no renderer: ") + SDL_GetError()); SDL_DestroyWindow(win); TTF_Quit(); SDL_Quit(); return 1; }

    std::string storage;
    if (char* p = SDL_GetPrefPath(cfg.pref_org.c_str(), cfg.pref_app.c_str())) { storage = p; SDL_free(p); }
    if (storage.empty()) storage = "./";

    int status = 0;
    {
        auto sound = std::make_unique<sdl_sound>();
        std::unique_ptr<sound_backend> silent;
        sound_backend* snd = sound.get();
        if (!sound->open()) { silent = std::make_unique<silent_sound>(); snd = silent.get(); }
        sdl_display display(win, ren);
        in_game_dialogs dialogs;  // drawn by the game: a tablet has no dialog of its own
        runtime r(display, *snd, dialogs, storage, clock_seed());
        set_rt(&r);
        cfg.install(r);
        r.start(cfg.first_screen);

        SDL_FingerID finger = 0;
        bool finger_down = false;
        const Uint64 freq = SDL_GetPerformanceFrequency();
        const double frame_ticks = static_cast<double>(freq) / 60.0;
        double next = static_cast<double>(SDL_GetPerformanceCounter());
        while (!r.quitting()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                double lx, ly;
                switch (e.type) {
                    case SDL_QUIT: r.quit(); break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) display.window_changed();
                        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) display.exposed();
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                        if (finger_down) break;
                        display.to_layout(e.button.x, e.button.y, lx, ly);
                        if (e.type == SDL_MOUSEBUTTONDOWN) r.queue_press(lx, ly);
                        else r.queue_release(lx, ly);
                        break;
                    case SDL_MOUSEMOTION:
                        if (e.motion.which == SDL_TOUCH_MOUSEID || finger_down) break;
                        display.to_layout(e.motion.x, e.motion.y, lx, ly);
                        r.queue_move(lx, ly);
                        break;
                    case SDL_FINGERDOWN:
                    case SDL_FINGERUP:
                    case SDL_FINGERMOTION: {
                        int ww = 0, wh = 0;
                        SDL_GetWindowSize(win, &ww, &wh);
                        display.to_layout(e.tfinger.x * ww, e.tfinger.y * wh, lx, ly);
                        if (e.type == SDL_FINGERDOWN) {
                            if (finger_down) break;  // a second finger resting on the screen
                            finger_down = true;
                            finger = e.tfinger.fingerId;
                            r.queue_press(lx, ly);
                        } else if (finger_down && e.tfinger.fingerId == finger) {
                            if (e.type == SDL_FINGERUP) { finger_down = false; r.queue_release(lx, ly); }
                            else r.queue_move(lx, ly);
                        }
                        break;
                    }
                    case SDL_KEYDOWN:
                        switch (e.key.keysym.sym) {
                            case SDLK_r: if (!e.key.repeat) r.queue_key(key_r); break;
                            case SDLK_BACKSPACE: r.queue_key(key_backspace); break;  // repeats while held
                            case SDLK_RETURN:
                            case SDLK_KP_ENTER: if (!e.key.repeat) r.queue_key(key_return); break;
                            case SDLK_ESCAPE:
                            case SDLK_AC_BACK: if (!e.key.repeat) r.queue_key(key_escape); break;
                            default: break;
                        }
                        break;
                    case SDL_TEXTINPUT:
                        // Typed text on a desktop keyboard; on a tablet the game's own keypad
                        // serves, so the system's on-screen keyboard is never asked for.
                        r.queue_text(e.text.text);
                        break;
                    default: break;
                }
            }
            if (r.quitting()) break;
            r.step();
            next += frame_ticks;
            double now = static_cast<double>(SDL_GetPerformanceCounter());
            if (now - next > frame_ticks * 5) next = now;  // fell far behind: do not race to catch up
            double wait_ms = (next - now) * 1000.0 / static_cast<double>(freq);
            if (wait_ms >= 1) SDL_Delay(static_cast<Uint32>(wait_ms));
        }
        set_rt(nullptr);
    }
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace plat
