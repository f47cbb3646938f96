// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/image_service.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace plat {

namespace {
int frame_mirror(const sprite_def& d, std::size_t f) { return f < d.mirror.size() ? d.mirror[f] : 0; }
}  // namespace

const char* image_state_name(image_state s) {
    switch (s) {
        case image_state::none: return "none";
        case image_state::owed: return "owed";
        case image_state::texture: return "texture";
        case image_state::packed: return "packed";
        case image_state::let_go: return "let_go";
        case image_state::drawn: return "drawn";
    }
    return "?";
}

const char* image_event_name(image_event e) {
    switch (e) {
        case image_event::drawn_unseen: return "drawn_unseen";
        case image_event::drawn_seen: return "drawn_seen";
        case image_event::kept_as_drawn: return "kept_as_drawn";
        case image_event::shown_only: return "shown_only";
        case image_event::undrawn: return "undrawn";
        case image_event::screen_left: return "screen_left";
        case image_event::given_up_kept: return "given_up_kept";
        case image_event::rescaled: return "rescaled";
    }
    return "?";
}

image_service::image_service(image_maker& maker, image_host& host, std::string& error, bool threaded)
    : maker_(maker), host_(host), error_(error), worker_(maker, threaded) {}

// The textures are the host's: the display lets them go (drop) while it still can.
image_service::~image_service() = default;

image_state image_service::state_of(std::size_t slot) const {
    const entry& t = slots_[slot];
    if (t.tex) return image_state::texture;
    if (t.drawn) return image_state::drawn;
    if (t.let_go) return image_state::let_go;
    if (t.packed) return image_state::packed;
    if (t.owed) return image_state::owed;
    return image_state::none;
}

void image_service::moved(std::size_t slot, image_state from, image_event on) {
    if (!watch_) return;
    const image_state to = state_of(slot);
    if (to != from) watch_(slot, from, on, to);
}

double image_service::natural_scale(const sprite_def& d) const {
    if (!d.covers_view) return scale_;
    return scale_ * std::max({1.0, view_.width / d.width, view_.height / d.height});
}

double image_service::want_scale(const draw_cmd& c, const sprite_def& d) const {
    double want = scale_ * std::max({std::abs(c.xscale), std::abs(c.yscale), 1.0});
    if (d.covers_view) want = std::max(want, natural_scale(d));
    // Named to be made once for every draw up to a size (it grows): made at that size.
    if (c.spr >= 0 && static_cast<std::size_t>(c.spr) < first_slot_.size()) {
        const std::size_t slot = first_slot_[static_cast<std::size_t>(c.spr)] +
                                 static_cast<std::size_t>(std::clamp(c.frame, 0, d.frames - 1));
        if (slot < upto_.size() && upto_[slot] > 0 && want <= scale_ * upto_[slot]) want = scale_ * upto_[slot];
    }
    return want;
}

std::size_t image_service::index_of(sprite_id id) {
    if (first_slot_.empty()) {
        std::size_t n = 0;
        std::map<std::tuple<std::string, double, double, int>, std::size_t> first_of;
        for (int i = 0; i < sprite_count(); ++i) {
            first_slot_.push_back(n);
            const sprite_def& d = sprite_info(i);
            for (std::size_t f = 0; f < static_cast<std::size_t>(d.frames); ++f, ++n) {
                raster_of_.push_back(n);
                twinned_.push_back(0);
                if (d.files.empty() || d.files[std::min(f, d.files.size() - 1)].empty()) continue;
                auto [it, fresh] = first_of.try_emplace({d.files[std::min(f, d.files.size() - 1)], d.width, d.height,
                                                         frame_mirror(d, f)}, n);
                if (fresh) continue;
                raster_of_[n] = it->second;
                twinned_[n] = twinned_[it->second] = 1;
            }
        }
        slots_.resize(n);
    }
    return first_slot_[static_cast<std::size_t>(id)];
}

std::size_t image_service::slot_of(const draw_cmd& c) {
    return index_of(c.spr) + static_cast<std::size_t>(std::clamp(c.frame, 0, sprite_info(c.spr).frames - 1));
}

void image_service::drop_texture(entry& t) {
    host_.drop_texture(t.tex);
    t.tex = nullptr;
}

void image_service::expect(const std::vector<image_use>& uses) {
    named_ = uses;
    name_ahead();
    keep_given_up();
}

void image_service::rescaled() {
    worker_.clear();
    name_ahead();
}

void image_service::drop() {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        entry& t = slots_[slot];
        const image_state was = state_of(slot);
        if (t.tex) drop_texture(t);
        t.owed = false;
        t.let_go = false;
        t.drawn.reset();
        t.packed.reset();
        moved(slot, was, image_event::rescaled);
    }
    given_up_.clear();
    shared_.clear();
    ++generation_;
}

// The named images to the worker, at the sizes their draws will make them: an image is made
// again only for a draw much larger than the one it was made for (texture), so of an image
// drawn growing only the sizes of that chain are made.
void image_service::name_ahead() {
    index_of(0);
    std::vector<raster_worker::job> jobs;
    large_ahead_.clear();
    std::vector<std::pair<std::size_t, double>> made;  // slot, the size its next draw finds
    upto_.assign(slots_.size(), 0.0);
    for (const image_use& u : named_) {
        if (u.spr < 0 || u.spr >= sprite_count()) continue;
        const sprite_def& d = sprite_info(u.spr);
        const int n = std::min(d.frames, static_cast<int>(d.files.size()));
        for (int f = u.frame < 0 ? 0 : u.frame; f < (u.frame < 0 ? n : std::min(u.frame + 1, n)); ++f) {
            auto fi = static_cast<std::size_t>(f);
            if (d.files[fi].empty()) continue;
            int m = frame_mirror(d, fi);
            if (((m & 1) && view_.left >= 0) || ((m & 2) && view_.top >= 0)) continue;  // no margin
            std::size_t slot = first_slot_[static_cast<std::size_t>(u.spr)] + fi;
            if (u.upto) upto_[slot] = std::max(upto_[slot], std::max(std::abs(u.scale), 1.0));
            auto at = std::find_if(made.begin(), made.end(), [&](const auto& e) { return e.first == slot; });
            if (at == made.end()) {
                const entry& t = slots_[slot];
                // A background kept as the pixels of its draw is made: named again, it is not
                // rasterised again.
                double was = t.tex || t.packed || t.owed || t.let_go || t.drawn ? t.made_at : 0.0;
                // Made for a naming given up and not settled yet: made as well.
                for (const raster_worker::kept& k : given_up_)
                    if (was == 0 && k.slot == slot) was = k.scale;
                made.emplace_back(slot, was);
                at = made.end() - 1;
            }
            double sc = scale_ * std::max(std::abs(u.scale), 1.0);
            if (d.covers_view) sc = std::max(sc, natural_scale(d));
            if (at->second > 0 && sc <= at->second * remake_above) continue;  // what is made then serves
            const bool first = at->second == 0;
            at->second = sc;
            if (!u.seen) continue;
            if (twinned_[slot]) {  // made from its twin's pixels, rasterised at this size already
                auto it = shared_.find(raster_of_[slot]);
                if (it != shared_.end() && std::abs(it->second.scale - sc) < 1e-9) continue;
            }
            int pw = std::max(1, static_cast<int>(std::lround(d.width * sc)));
            int ph = std::max(1, static_cast<int>(std::lround(d.height * sc)));
            raster_worker::job j{raster_of_[slot], asset_dir() + "/" + d.files[fi], pw, ph, m, sc};
            const bool drawn = d.opaque && host_.as_drawn_job(d, j);
            jobs.push_back(std::move(j));
            if (first && !drawn && static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4 >= large_image)
                large_ahead_.push_back({u.spr, f, slot, sc});
        }
    }
    worker_.name(std::move(jobs));
}

// What the worker made for names these leave out is kept as the images a screen left keep
// theirs (let_go_unnamed): packed ones as they are, small ones as textures, made in `idle` as
// their first draw would make them; a screen that names them again finds them made.
void image_service::keep_given_up() {
    for (raster_worker::kept& k : worker_.take_given_up()) {
        if (k.slot >= slots_.size()) continue;
        entry& t = slots_[k.slot];
        const bool taken = t.tex || t.packed || t.owed || t.let_go;
        const bool small = k.surface && k.surface.bytes() < large_image;
        if (taken || (k.surface && !small)) continue;
        given_up_.push_back(std::move(k));
    }
}

// One image given up by the worker becomes what its first draw would have made of it.
bool image_service::settle_given_up() {
    if (given_up_.empty()) return false;
    raster_worker::kept k = std::move(given_up_.back());
    given_up_.pop_back();
    const auto up = std::upper_bound(first_slot_.begin(), first_slot_.end(), k.slot);
    entry& t = slots_[k.slot];
    if (up == first_slot_.begin() || t.tex || t.packed || t.owed || t.let_go) return true;
    const auto spr = static_cast<sprite_id>(up - first_slot_.begin() - 1);
    const sprite_def& d = sprite_info(spr);
    const std::size_t fi = k.slot - first_slot_[static_cast<std::size_t>(spr)];
    if (fi >= d.files.size() || d.files[fi].empty()) return true;
    const image_state was = state_of(k.slot);
    // No screen may ever draw it: it waits packed, small or large, and its texture is made from
    // those pixels as it is drawn (a texture only where it packs badly).
    make_texture(t, k.slot, d, fi, asset_dir() + "/" + d.files[fi], {std::move(k.surface), k.packed, k.format}, k.scale,
                 false, true);
    moved(k.slot, was, image_event::given_up_kept);
    return true;
}

bool image_service::idle(bool quiet) {
    bool more = worker_.pump();
    if (quiet && !settle_given_up()) texture_ahead();
    return more || !given_up_.empty();
}

bool image_service::at_rest() {
    if (!given_up_.empty() || worker_.working()) return false;
    for (const ahead& a : large_ahead_) {  // texture_ahead's work
        const entry& t = slots_[a.slot];
        if (!(t.tex || t.owed || t.let_go || t.packed) && worker_.ready(raster_of_[a.slot], a.scale)) return false;
    }
    return true;
}

// While the picture stands still, a large named image that is made (and did not pack small:
// those wait packed, and become textures as they are drawn) becomes a texture now rather than
// in the frame that first draws it, which would take milliseconds longer: one a frame.
void image_service::texture_ahead() {
    for (const ahead& a : large_ahead_) {
        const entry& t = slots_[a.slot];
        if (t.tex || t.owed || t.let_go || t.packed || !worker_.ready(raster_of_[a.slot], a.scale)) continue;
        made(a.spr, a.frame, a.scale, !draws_packed_);  // as its first draw would make it
        return;
    }
}

// Large images not drawn for a while keep only their packed pixels.
void image_service::let_go_undrawn() {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        entry& t = slots_[slot];
        if (!t.tex || !t.packed || t.used + undrawn_frames > frame_) continue;
        drop_texture(t);
        moved(slot, image_state::texture, image_event::undrawn);
    }
}

// A large image drawn this frame only from, or into, kept pictures is let go. A small one
// stays: it holds little, and let go it would be rasterised again whenever its kept picture
// does not serve.
void image_service::let_go_pictured(const std::vector<draw_cmd>& cmds, const std::vector<std::uint8_t>& looks,
                                    const std::vector<std::uint8_t>& pictured) {
    std::vector<std::size_t> keep, go;
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        if (cmds[i].kind != draw_cmd::sprite || looks[i] == 0) continue;
        (pictured[i] ? go : keep).push_back(slot_of(cmds[i]));
    }
    for (std::size_t slot : go) {
        entry& t = slots_[slot];
        if (!t.tex || std::find(keep.begin(), keep.end(), slot) != keep.end()) continue;
        if (static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4 < large_image) continue;
        drop_texture(t);
        t.let_go = true;
        moved(slot, image_state::texture, image_event::shown_only);
    }
}

// As the first frame of a screen is drawn: the large images of the screens left, that neither
// this screen nor the ones it leads to name and that this frame does not draw, go with their
// bytes; named again, they are made ahead again. The small ones stay: they hold little, and
// making them all again would keep the worker from the large ones when a screen is near.
void image_service::let_go_unnamed(const std::vector<draw_cmd>& cmds) {
    index_of(0);
    std::vector<bool> named(slots_.size(), false);  // or drawn in this frame
    for (const image_use& u : named_) {
        if (u.spr < 0 || u.spr >= sprite_count()) continue;
        const std::size_t base = first_slot_[static_cast<std::size_t>(u.spr)];
        const int n = sprite_info(u.spr).frames;
        for (int f = u.frame < 0 ? 0 : u.frame; f < (u.frame < 0 ? n : std::min(u.frame + 1, n)); ++f)
            named[base + static_cast<std::size_t>(f)] = true;
    }
    for (const draw_cmd& c : cmds)
        if (c.kind == draw_cmd::sprite && c.spr >= 0 && c.spr < sprite_count()) named[slot_of(c)] = true;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        entry& t = slots_[slot];
        if (named[slot] || !(t.tex || t.let_go || t.packed)) continue;
        if (static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4 < large_image) continue;
        const image_state was = state_of(slot);
        if (t.tex) drop_texture(t);
        host_.forget_shown(slot);
        if (t.packed) {
            // Packed, it holds little: kept for a screen that comes back, which then makes
            // its texture from these pixels instead of rasterising it again.
            t.owed = t.let_go = false;
            t.drawn.reset();
        } else {
            t = entry{};
        }
        moved(slot, was, image_event::screen_left);
    }
}

void* image_service::texture(sprite_id id, int frame, double want_scale) { return made(id, frame, want_scale, true); }

const image_service::entry* image_service::packed(sprite_id id, int frame, double want_scale) {
    const sprite_def& d = sprite_info(id);
    const entry& t = slots_[index_of(id) + static_cast<std::size_t>(std::clamp(frame, 0, d.frames - 1))];
    made(id, frame, want_scale, false);
    return t.packed ? &t : nullptr;
}

// The image for a visible draw: its texture, or with `as_texture` false its packed pixels
// where it keeps them (a texture then only where it does not).
void* image_service::made(sprite_id id, int frame, double want_scale, bool as_texture) {
    const sprite_def& d = sprite_info(id);
    std::size_t base = index_of(id);
    std::size_t slot = base + static_cast<std::size_t>(std::clamp(frame, 0, d.frames - 1));
    entry& t = slots_[slot];
    if (as_texture) t.used = frame_;
    // Made at the scale it is drawn, so edges stay crisp; remade only for a much larger draw.
    if ((t.tex || (!as_texture && t.packed)) && want_scale <= t.made_at * remake_above) return t.tex;
    const image_state was = state_of(slot);
    if (!t.tex && t.packed && want_scale <= t.made_at * remake_above) {
        void* tex = texture_again(t);
        moved(slot, was, image_event::drawn_seen);
        return tex;
    }
    t.packed.reset();
    if (t.tex) { drop_texture(t); ++generation_; host_.forget_shown(slot); }
    // First drawn unseen, or let go: made at the scale it had, as if it had been kept.
    if (t.owed || t.let_go) {
        if (want_scale <= t.made_at * remake_above) want_scale = t.made_at;
        else host_.forget_shown(slot);
        t.owed = t.let_go = false;
    }
    std::size_t fi = static_cast<std::size_t>(std::clamp(frame, 0, d.frames - 1));
    std::string file = d.files.empty() ? "" : d.files[std::min(fi, d.files.size() - 1)];
    if (file.empty()) { moved(slot, was, image_event::drawn_seen); return nullptr; }
    std::string path = asset_dir() + "/" + file;
    raster_worker::made m = worker_.take_made(raster_of_[slot], want_scale);
    if (!m.surface && !m.packed) {  // made for a naming given up, not settled yet
        auto k = std::find_if(given_up_.begin(), given_up_.end(), [&](const raster_worker::kept& g) {
            return g.slot == raster_of_[slot] && std::abs(g.scale - want_scale) < 1e-9;
        });
        if (k != given_up_.end()) {
            m = {std::move(k->surface), k->packed, k->format};
            given_up_.erase(k);
        }
    }
    void* tex = make_texture(t, slot, d, fi, path, std::move(m), want_scale, as_texture);
    moved(slot, was, image_event::drawn_seen);
    return tex;
}

// The texture of an image that let it go, made again from its packed pixels: the very pixels
// it had, in a texture of the kind the renderer made of them the first time.
void* image_service::texture_again(entry& t) {
    t.tex = host_.texture_of(*t.packed, t.packed_format);
    return t.tex;
}

// The texture of an image as the worker made it (packed, or as pixels), or rasterised now when
// it did not; a large image keeps its pixels packed (let_go_undrawn). Not drawn `now`, a large
// image that packs keeps only its packed pixels, and with `small_too` a small one as well.
void* image_service::make_texture(entry& t, std::size_t slot, const sprite_def& d, std::size_t fi,
                                  const std::string& path, raster_worker::made m, double want_scale, bool now,
                                  bool small_too) {
    const bool twinned = slot < twinned_.size() && twinned_[slot];
    if (twinned && !m.surface && !m.packed) {  // a twin rasterised it at this size already
        auto it = shared_.find(raster_of_[slot]);
        if (it != shared_.end() && std::abs(it->second.scale - want_scale) < 1e-9) {
            m.packed = it->second.packed;
            m.format = it->second.format;
        }
    }
    if (!m.surface && m.packed && d.texts.empty()) {  // made ahead, packed: unpacked into its texture
        if (twinned) share(slot, {}, m.packed, m.format, want_scale);
        const int w = m.packed->width(), h = m.packed->height();
        if (!now && (small_too || kept_packed_alone(w, h))) return settle(t, w, h, m.packed, m.format, want_scale, small_too);
        t.tex = host_.texture_of(*m.packed, m.format);
        if (t.tex) return settle(t, w, h, m.packed, m.format, want_scale);
    }
    picture s = m.surface ? std::move(m.surface) : m.packed ? host_.unpacked(*m.packed, m.format) : picture{};
    if (!s) {
        int pw = std::max(1, static_cast<int>(std::lround(d.width * want_scale)));
        int ph = std::max(1, static_cast<int>(std::lround(d.height * want_scale)));
        s = maker_.rasterise(path, pw, ph, frame_mirror(d, fi), &error_);
        m.packed.reset();
    }
    if (!s) return nullptr;
    if (twinned) share(slot, s, m.packed, s.format(), want_scale);
    if (!d.texts.empty()) {
        const auto& list = d.texts[std::min(fi, d.texts.size() - 1)];
        bake(s, list, want_scale);
        m.packed.reset();  // the pixels have the texts now
    }
    const bool large = static_cast<std::size_t>(s.width()) * static_cast<std::size_t>(s.height()) * 4 >= kept_packed;
    if ((large || small_too) && !m.packed && s.bytes_per_pixel() == 4 && s.direct()) {
        m.packed = std::make_shared<packed_pixels>();
        m.packed->pack(s.pixels(), s.pitch(), s.width(), s.height());
        if (m.packed->bytes() * 2 >= s.bytes()) m.packed.reset();  // packs badly: kept as a texture
    }
    const int w = s.width(), h = s.height();
    if (now || !m.packed || !(small_too || kept_packed_alone(w, h))) t.tex = host_.texture_of(s);
    const std::uint32_t format = s.format();
    s.reset();
    return settle(t, w, h, m.packed, format, want_scale, small_too);
}

void image_service::share(std::size_t slot, const picture& s, const std::shared_ptr<packed_pixels>& packed,
                          std::uint32_t format, double scale) {
    shared_raster& r = shared_[raster_of_[slot]];
    if (r.packed && std::abs(r.scale - scale) < 1e-9) return;
    r = {scale, packed, format};
    if (r.packed || !s || s.bytes_per_pixel() != 4 || !s.direct()) return;
    r.packed = std::make_shared<packed_pixels>();
    r.packed->pack(s.pixels(), s.pitch(), s.width(), s.height());
    r.packed->shrink();
}

// A new texture's size and packed pixels (kept for a large image only, or for any with
// `any_size`).
void* image_service::settle(entry& t, int w, int h, std::shared_ptr<packed_pixels> packed, std::uint32_t format,
                            double made_at, bool any_size) {
    t.w = w;
    t.h = h;
    const bool large = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 >= kept_packed;
    t.packed = large || any_size ? std::move(packed) : nullptr;
    t.packed_format = format;
    t.made_at = made_at;
    return t.tex;
}

// A fully transparent draw shows nothing, so its image need not be made yet (the splash's
// first frame holds the pig unseen): only the scale it would have been made at is noted.
void image_service::owe(sprite_id id, int frame, double want_scale) {
    const sprite_def& d = sprite_info(id);
    std::size_t slot = index_of(id) + static_cast<std::size_t>(std::clamp(frame, 0, d.frames - 1));
    entry& t = slots_[slot];
    t.used = frame_;
    if (t.tex ? want_scale <= t.made_at * remake_above : t.owed && want_scale <= t.made_at * remake_above) return;
    const image_state was = state_of(slot);
    if (t.tex) { drop_texture(t); ++generation_; }
    std::size_t fi = static_cast<std::size_t>(std::clamp(frame, 0, d.frames - 1));
    if (d.files.empty() || d.files[std::min(fi, d.files.size() - 1)].empty()) { moved(slot, was, image_event::drawn_unseen); return; }
    t.owed = true;
    t.made_at = want_scale;
    moved(slot, was, image_event::drawn_unseen);
    if (worker_.has(raster_of_[slot])) return;  // named ahead: made at the sizes its coming draws need
    int pw = std::max(1, static_cast<int>(std::lround(d.width * want_scale)));
    int ph = std::max(1, static_cast<int>(std::lround(d.height * want_scale)));
    worker_.add_first({raster_of_[slot], asset_dir() + "/" + d.files[std::min(fi, d.files.size() - 1)], pw, ph,
                       frame_mirror(d, fi), want_scale});
}

std::shared_ptr<drawn_picture> image_service::drawn_picture_for(std::size_t slot, raster_worker::job& j) {
    std::shared_ptr<drawn_picture> p = worker_.take_drawn(raster_of_[slot], j.scale);
    if (p) return p;
    // Not made ahead: made now.
    picture s = maker_.rasterise(j.path, j.w, j.h, j.mirror, &error_);
    if (!s) return nullptr;
    p = std::make_shared<drawn_picture>();
    if (!maker_.as_drawn(s, j.draw_w, j.draw_h, j.texture_format, j.window_format, *p)) return nullptr;
    return p;
}

void image_service::keep_drawn(std::size_t slot, std::shared_ptr<drawn_picture> p, int w, int h, double want) {
    entry& t = slots_[slot];
    const image_state was = state_of(slot);
    if (t.drawn) ++generation_;  // the kept picture of the frames before no longer holds it
    t.drawn = std::move(p);
    t.w = w;
    t.h = h;
    t.made_at = want;
    t.owed = t.let_go = false;
    host_.forget_shown(slot);
    moved(slot, was, image_event::kept_as_drawn);
}

// The texts of an image drawn into its pixels, made at scale `sc`: those that are baked on a
// display of this scale, each measured with its font and set smaller where it would overrun.
void image_service::bake(picture& s, const std::vector<baked_text>& list, double sc) {
    for (const baked_text& b : list) {
        if (!baked_at(b, scale_)) continue;
        int px = static_cast<int>(std::lround(b.size * sc));
        if (!host_.font_opens(b.font_file, px)) continue;
        int tw = 0;
        if (b.max_width > 0 && host_.text_width(b.font_file, px, b.text, tw) && tw > b.max_width * sc) {
            px = std::max(1, static_cast<int>(std::floor(px * b.max_width * sc / tw)));
            if (!host_.font_opens(b.font_file, px)) continue;
        }
        picture line = host_.text_line(b.font_file, px, b.text, b.col);
        if (!line) continue;
        const double left = b.align == halign::left    ? b.x * sc
                            : b.align == halign::right ? b.x * sc - line.width()
                                                       : b.x * sc - line.width() / 2.0;
        host_.blend_onto(s, line, static_cast<int>(std::lround(left)),
                         static_cast<int>(std::lround(b.y * sc - line.height() / 2.0)));
    }
}

std::vector<image_service::kept_image> image_service::kept() const {
    std::vector<kept_image> out;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const entry& t = slots_[slot];
        const image_state st = state_of(slot);
        if (st == image_state::none || st == image_state::owed) continue;
        const auto spr = static_cast<sprite_id>(std::upper_bound(first_slot_.begin(), first_slot_.end(), slot) -
                                                first_slot_.begin() - 1);
        const std::size_t texture = t.tex ? static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4 : 0;
        const std::size_t packed = (t.packed ? t.packed->bytes() : 0) + (t.drawn ? t.drawn->pixels.bytes() : 0);
        out.push_back({spr, static_cast<int>(slot - first_slot_[static_cast<std::size_t>(spr)]), st, t.w, t.h, texture, packed});
    }
    return out;
}

}  // namespace plat
