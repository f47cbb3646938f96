// SPDX-License-Identifier: GPL-3.0-or-later
// The game's images for any display: which image is made at which size, made ahead of first
// use by the raster worker within its budget, its texts baked in, kept while it serves and
// let go when it does not. No SDL in here: a display gives the service an image_maker
// (files to pixels, pixels as drawn) and an image_host (textures and the fonts that bake
// text), and draws what the service hands it.
//
// Each image frame ("slot") is in one of these states (image_service::state_of):
//
//   none     nothing kept
//   owed     drawn only unseen so far: the scale it will be made at is noted, nothing made
//   texture  a texture (a large one keeps its pixels packed beside it)
//   packed   only its pixels packed: a texture again from them, without rasterising, or drawn
//            from them by a display that draws packed pixels itself (the software renderer's)
//   let_go   drawn only as the window showed it (the display's kept picture); the texture went
//   drawn    kept as the pixels its draw leaves on the window (opaque backgrounds)
//
// A slot may hold more than one of these at once (a texture and its packed pixels); its
// state is the first that holds in the order texture, drawn, let_go, packed, owed.
// and moves only as image_transitions below says; every move is checked against that table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "images/picture.h"
#include "images/raster_worker.h"
#include "platform/runtime.h"

namespace plat {

enum class image_state : std::uint8_t { none, owed, texture, packed, let_go, drawn };
enum class image_event : std::uint8_t {
    drawn_unseen,   // drawn fully transparent: owed (or a texture that is too small goes)
    drawn_seen,     // drawn visibly: a texture, made, taken from the worker or from packed pixels (or
                    // only packed pixels, for a display that draws from them)
    kept_as_drawn,  // an opaque background kept as the pixels of its draw
    shown_only,     // a large image drawn only from the window's kept picture: its texture goes
    undrawn,        // a large packed image not drawn for a while: its texture goes
    screen_left,    // a large image that the new screen does not name goes (its packed pixels stay)
    given_up_kept,  // made by the worker for a name given up: kept packed, a texture if it packs badly
    rescaled,       // the display's scale changed: everything goes
};
struct image_transition { image_state from; image_event on; image_state to; };
// Every way a slot's state changes. A slot that does not change is not listed.
inline constexpr image_transition image_transitions[] = {
    {image_state::none, image_event::drawn_unseen, image_state::owed},
    {image_state::texture, image_event::drawn_unseen, image_state::owed},
    {image_state::texture, image_event::drawn_unseen, image_state::packed},
    {image_state::none, image_event::drawn_seen, image_state::texture},
    {image_state::none, image_event::drawn_seen, image_state::packed},
    {image_state::owed, image_event::drawn_seen, image_state::texture},
    {image_state::packed, image_event::drawn_seen, image_state::texture},
    {image_state::let_go, image_event::drawn_seen, image_state::texture},
    {image_state::owed, image_event::drawn_seen, image_state::packed},     // drawn from packed pixels:
    {image_state::texture, image_event::drawn_seen, image_state::packed},  // made anew for a larger draw,
    {image_state::let_go, image_event::drawn_seen, image_state::packed},   // without a texture
    {image_state::drawn, image_event::drawn_seen, image_state::texture},
    {image_state::none, image_event::kept_as_drawn, image_state::drawn},
    {image_state::owed, image_event::kept_as_drawn, image_state::drawn},
    {image_state::packed, image_event::kept_as_drawn, image_state::drawn},
    {image_state::let_go, image_event::kept_as_drawn, image_state::drawn},
    {image_state::texture, image_event::shown_only, image_state::let_go},
    {image_state::texture, image_event::undrawn, image_state::packed},
    {image_state::texture, image_event::screen_left, image_state::packed},
    {image_state::texture, image_event::screen_left, image_state::none},
    {image_state::let_go, image_event::screen_left, image_state::none},
    {image_state::let_go, image_event::screen_left, image_state::packed},
    {image_state::none, image_event::given_up_kept, image_state::texture},
    {image_state::none, image_event::given_up_kept, image_state::packed},
    {image_state::owed, image_event::rescaled, image_state::none},
    {image_state::texture, image_event::rescaled, image_state::none},
    {image_state::packed, image_event::rescaled, image_state::none},
    {image_state::let_go, image_event::rescaled, image_state::none},
    {image_state::drawn, image_event::rescaled, image_state::none},
};
constexpr bool image_transition_allowed(image_state from, image_event on, image_state to) {
    if (from == to) return true;
    for (const image_transition& t : image_transitions)
        if (t.from == from && t.on == on && t.to == to) return true;
    return false;
}
const char* image_state_name(image_state s);
const char* image_event_name(image_event e);

// What a display gives the service besides its image_maker. Texture handles are the
// backend's own (an SDL_Texture on the desktop), opaque here.
struct image_host {
    virtual ~image_host() = default;
    // A texture of the image's pixels, blended and smoothed by default; nothing when it cannot.
    virtual void* texture_of(const picture& p) = 0;
    // The same of packed pixels of `format`.
    virtual void* texture_of(const packed_pixels& p, std::uint32_t format) = 0;
    virtual void drop_texture(void* t) = 0;
    // Packed pixels of `format` as an image.
    virtual picture unpacked(const packed_pixels& p, std::uint32_t format) = 0;
    // The slot's image is made anew or goes: what the display kept of its draws no longer holds.
    virtual void forget_shown(std::size_t slot) = 0;
    // For an opaque image that the display keeps as the pixels of its draw: the draw's size and
    // formats filled into the job; false where it cannot be kept so.
    virtual bool as_drawn_job(const sprite_def& d, raster_worker::job& j) = 0;
    // Baked text. A font file at a size in pixels: whether it opens; its width of `text`; one
    // line of it in a colour; and a line blended onto an image at (x, y).
    virtual bool font_opens(const std::string& file, int px) = 0;
    virtual bool text_width(const std::string& file, int px, const std::string& text, int& w) = 0;
    virtual picture text_line(const std::string& file, int px, const std::string& text, colour col) = 0;
    virtual void blend_onto(picture& onto, const picture& line, int x, int y) = 0;
};

class image_service {
public:
    // An image this large takes a few milliseconds to become a texture.
    static constexpr std::size_t large_image = 1u << 20;
    // An image this large keeps its pixels packed, and its texture only while it is drawn: one
    // not drawn for this many frames goes.
    static constexpr std::size_t kept_packed = 256u << 10;
    static constexpr std::uint64_t undrawn_frames = 30;

    struct entry {
        void* tex = nullptr;
        double made_at = 0;  // the scale it was made at (owed: will be made at)
        std::uint64_t used = 0;
        bool owed = false, let_go = false;
        int w = 0, h = 0;    // its size as made
        std::shared_ptr<drawn_picture> drawn;  // an opaque image kept as the pixels of its draw
        // A large image's pixels packed, of packed_format: its texture goes when it has not
        // been drawn for a while and is made again from them when it is.
        std::shared_ptr<packed_pixels> packed;
        std::uint32_t packed_format = 0;
    };

    // threaded false: images are made ahead on this thread, in `idle`, between frames. Font and
    // image errors are written to `error`, which the display checks after each frame.
    image_service(image_maker& maker, image_host& host, std::string& error, bool threaded = true);
    ~image_service();
    image_service(const image_service&) = delete;
    image_service& operator=(const image_service&) = delete;

    // Display pixels per layout pixel, and the view.
    void set_layout(double scale, const rectd& view) { scale_ = scale; view_ = view; }
    double scale() const { return scale_; }
    void set_frame(std::uint64_t f) { frame_ = f; }
    // The scale an image is first drawn at: the display's, or the cover factor for backgrounds.
    double natural_scale(const sprite_def& d) const;
    // The scale a draw wants its image made at.
    double want_scale(const draw_cmd& c, const sprite_def& d) const;

    std::size_t index_of(sprite_id id);
    std::size_t slot_of(const draw_cmd& c);
    entry& at(std::size_t slot) { return slots_[slot]; }
    image_state state_of(std::size_t slot) const;
    // Counts image textures made anew at another scale, and kept pictures that no longer hold.
    std::uint64_t generation() const { return generation_; }
    void changed() { ++generation_; }

    // The images to make ahead now (runtime's expect).
    void expect(const std::vector<image_use>& uses);
    // The scale changed (after drop): what the worker made for the old one goes, and the named
    // images are made anew.
    void rescaled();
    // The named images to the worker again, at the scale now.
    void name_ahead();
    // The texture a visible draw wants, made now when it is not there.
    void* texture(sprite_id id, int frame, double want_scale);
    // The image a visible draw wants as packed pixels, for a display that draws them itself
    // without a texture: made now as `texture` makes it, but with no texture where it keeps its
    // pixels packed. Nothing where it does not (small, or packing badly): a texture then.
    const entry* packed(sprite_id id, int frame, double want_scale);
    // A fully transparent draw: its image is owed.
    void owe(sprite_id id, int frame, double want_scale);
    // Whether the worker has something made for the slot at this scale.
    bool made_ahead(std::size_t slot, double scale) { return worker_.done(slot, scale); }
    // The drawn picture for a slot, made ahead or made now; nothing where it cannot be.
    std::shared_ptr<drawn_picture> drawn_picture_for(std::size_t slot, raster_worker::job& j);
    // The slot is kept as drawn now, made at `want` from an image of w x h.
    void keep_drawn(std::size_t slot, std::shared_ptr<drawn_picture> p, int w, int h, double want);
    // The large images of this frame drawn only from, or into, kept pictures let go:
    // pictured[i] per command, looks[i] 0 for a command that drew no image.
    void let_go_pictured(const std::vector<draw_cmd>& cmds, const std::vector<std::uint8_t>& looks,
                         const std::vector<std::uint8_t>& pictured);
    void let_go_undrawn();
    // As the first frame of a screen is drawn: what neither it nor the names want goes.
    void let_go_unnamed(const std::vector<draw_cmd>& cmds);
    // Between frames: one image made (without a thread) and, when `quiet`, one texture made
    // ahead; true while more is to do.
    bool idle(bool quiet);
    // Nothing made, named or to settle.
    bool at_rest();
    // Everything goes (the scale changed, or the display closes).
    void drop();
    // What is kept of each image that holds anything: its state, size as made, and the bytes
    // of its texture (as the renderer holds it) and of its packed or drawn pixels.
    struct kept_image {
        sprite_id spr;
        int frame;
        image_state state;
        int w, h;
        std::size_t texture_bytes, packed_bytes;
    };
    std::vector<kept_image> kept() const;
    // The display draws packed pixels itself: what is made ahead of a draw waits packed,
    // without a texture.
    void draws_packed(bool on) { draws_packed_ = on; }
    // Every transition, when watched (tests).
    using watch_fn = std::function<void(std::size_t slot, image_state from, image_event on, image_state to)>;
    void watch(watch_fn f) { watch_ = std::move(f); }

private:
    struct ahead { sprite_id spr; int frame; std::size_t slot; double scale; };
    void keep_given_up();
    bool settle_given_up();
    void texture_ahead();
    void* made(sprite_id id, int frame, double want_scale, bool as_texture);
    void* texture_again(entry& t);
    void* make_texture(entry& t, std::size_t slot, const sprite_def& d, std::size_t fi, const std::string& path,
                       raster_worker::made m, double want_scale, bool now = true, bool small_too = false);
    // Whether an image of w x h with packed pixels keeps them alone until it is drawn (settle
    // keeps the packed pixels of such an image only).
    static bool kept_packed_alone(int w, int h) {
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 >= kept_packed;
    }
    // Keeps the pixels of a twinned image as rasterised (before its texts), for its twins.
    void share(std::size_t slot, const picture& s, const std::shared_ptr<packed_pixels>& packed, std::uint32_t format,
               double scale);
    std::size_t raster_of(std::size_t slot) const { return raster_of_[slot]; }
    void* settle(entry& t, int w, int h, std::shared_ptr<packed_pixels> packed, std::uint32_t format, double made_at,
                 bool any_size = false);
    void bake(picture& p, const std::vector<baked_text>& list, double sc);
    void drop_texture(entry& t);
    void moved(std::size_t slot, image_state from, image_event on);

    image_maker& maker_;
    image_host& host_;
    std::string& error_;
    double scale_ = 1;
    rectd view_{0, 0, 1920, 1080};
    std::uint64_t frame_ = 0;
    std::vector<std::size_t> first_slot_;
    std::vector<entry> slots_;
    // Images of one file at one size (two sprites of the same picture, a picture's frames that
    // differ only in their baked texts) are rasterised once: per slot, the first slot of its
    // kind, which the worker makes it for, and whether it has twins at all.
    std::vector<std::size_t> raster_of_;
    std::vector<std::uint8_t> twinned_;
    struct shared_raster { double scale; std::shared_ptr<packed_pixels> packed; std::uint32_t format; };
    std::map<std::size_t, shared_raster> shared_;  // by first slot: the twins' pixels, packed
    std::vector<image_use> named_;    // named last, made again at a new scale
    std::vector<double> upto_;        // per slot: named `upto` this draw scale (0: not so named)
    std::vector<ahead> large_ahead_;  // named, first made at this size, large: a texture ahead
    std::vector<raster_worker::kept> given_up_;  // made by the worker for names given up
    std::uint64_t generation_ = 0;
    bool draws_packed_ = false;
    watch_fn watch_;
    raster_worker worker_;  // last: stopped before the rest goes
};

}  // namespace plat
