// SPDX-License-Identifier: GPL-3.0-or-later
// The image service without a window: every change of an image's state that its table names,
// each made the way the game makes it, with what it costs in rasterising; and its baked texts
// placed and fitted as the art asks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "images/image_service.h"

namespace {

using plat::image_event;
using plat::image_service;
using plat::image_state;
using plat::picture;

// Drives an image service with a fake rasteriser and a fake display, so that its choices show up
// as counts and state changes instead of pixels. counting_maker counts what is rasterised,
// fake_host counts live textures and records blended texts, and service_fixture joins both to one
// service and logs the state changes it reports. The first test holds a list of cases against the
// service's own transition table, in both directions; the others follow how often images are made
// and where baked texts land. Pictures from heap_picture own their pixels and hold either one flat
// colour or noise.
picture heap_picture(int w, int h, bool noisy) {
    // The picture takes over this vector, and the callback given below deletes it as the same type
    // it was made with.
    auto* px = new std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xff4080c0u);
    // Noise packs badly: such an image is kept as a texture alone.
    if (noisy)
        for (std::size_t i = 0; i < px->size(); ++i) (*px)[i] = static_cast<std::uint32_t>(i * 2654435761u);
    return picture(px, [](void* o) { delete static_cast<std::vector<std::uint32_t>*>(o); }, w, h,
                   static_cast<std::size_t>(w) * 4, px->data(), 1, 4, true);
}

// m guards made in case rasterise() runs on another thread than total(). Only rasterise() counts;
// as_drawn() does not, so the 1 expected in the kept-as-drawn cases stands for one rasterise()
// call.
struct counting_maker : plat::image_maker {
    std::mutex m;
    std::map<std::string, int> made;  // "path WxH": times rasterised
    bool noisy = false;
    picture rasterise(const std::string& path, int w, int h, int, std::string*) override {
        std::lock_guard<std::mutex> l(m);
        ++made[path + " " + std::to_string(w) + "x" + std::to_string(h)];
        return heap_picture(w, h, noisy);
    }
    // Ignores the source and packs a flat picture of the draw size asked for, so it does not
    // depend on what was rasterised.
    bool as_drawn(const picture&, int draw_w, int draw_h, std::uint32_t, std::uint32_t,
                  plat::drawn_picture& out) override {
        picture p = heap_picture(draw_w, draw_h, false);
        out.pixels.pack(p.pixels(), p.pitch(), draw_w, draw_h);
        return true;
    }
    int total() {
        std::lock_guard<std::mutex> l(m);
        int n = 0;
        for (auto& [k, v] : made) n += v;
        return n;
    }
};

struct blend { int px, x, y, w, h; };

struct fake_host : plat::image_host {
    int live = 0;               // textures alive
    bool textures_fail = false; // a renderer out of memory
    bool drawn_ok = false;      // the display keeps opaque images as drawn
    std::vector<blend> blends;
    void* texture_of(const picture&) override { return make(); }
    void* texture_of(const plat::packed_pixels&, std::uint32_t) override { return make(); }
    // Null is accepted and leaves the count alone, which matches make() giving null when
    // textures_fail is set.
    void drop_texture(void* t) override {
        if (t) { --live; delete static_cast<int*>(t); }
    }
    picture unpacked(const plat::packed_pixels& p, std::uint32_t) override { return heap_picture(p.width(), p.height(), false); }
    void forget_shown(std::size_t) override {}
    bool as_drawn_job(const plat::sprite_def& d, plat::raster_worker::job& j) override {
        if (!drawn_ok) return false;
        j.draw_w = static_cast<int>(d.width);
        j.draw_h = static_cast<int>(d.height);
        return true;
    }
    // Letters half as wide as the size, as high as it.
    bool font_opens(const std::string&, int px) override { return px > 0; }
    // Eight letters at size 20 come to 8 * 20 / 2 = 80 wide, the figure the baked text cases count
    // on.
    bool text_width(const std::string&, int px, const std::string& text, int& w) override {
        w = static_cast<int>(text.size()) * px / 2;
        return true;
    }
    picture text_line(const std::string&, int px, const std::string& text, plat::colour) override {
        // blend_onto() gets a picture without its font size, so the size is kept here for the
        // blend that follows.
        last_px = px;
        return heap_picture(static_cast<int>(text.size()) * px / 2, px, false);
    }
    void blend_onto(picture&, const picture& line, int x, int y) override {
        blends.push_back({last_px, x, y, line.width(), line.height()});
    }
    int last_px = 0;

private:
    // Each texture is an int of its own on the heap. live rises by one here and falls by one in
    // drop_texture(), so zero means that all were given back.
    void* make() {
        if (textures_fail) return nullptr;
        ++live;
        return new int(0);
    }
};

struct move_seen {
    image_state from;
    image_event on;
    image_state to;
    // Orders by from, then on, then to, so that a std::set keeps each distinct move once.
    bool operator<(const move_seen& o) const {
        return std::tie(from, on, to) < std::tie(o.from, o.on, o.to);
    }
};

// One service at the layout's own scale, made ahead on this thread.
struct service_fixture {
    counting_maker maker;
    fake_host host;
    std::string error;
    // Built from maker, host and error, which therefore stand above it: they are initialised
    // before the service and destroyed after it.
    image_service s{maker, host, error, false};
    std::set<move_seen> moves;
    // Filled over the fixture's whole life, so a move outside the table is caught even when it
    // happens while a case is being prepared.
    std::vector<std::string> outside_table;
    plat::sprite_id bg = plat::find_sprite("bg_1");                // large, opaque, covers the view
    plat::sprite_id small = plat::find_sprite("spr_button_128_gr");  // small
    std::uint64_t frame = 0;

    service_fixture() {
        s.set_layout(1.0, {0, 0, 1920, 1080});
        // Every reported move is logged and checked against the table at once; the strings made
        // here only serve the failure message.
        s.watch([this](std::size_t, image_state from, image_event on, image_state to) {
            moves.insert({from, on, to});
            if (!plat::image_transition_allowed(from, on, to))
                outside_table.push_back(std::string(plat::image_state_name(from)) + " -" +
                                        plat::image_event_name(on) + "-> " + plat::image_state_name(to));
        });
    }
    // Dropping the images can report moves to the watcher, which writes to moves and
    // outside_table. Those are declared after s and are gone by the time its own destructor runs,
    // so the drop has to happen here.
    ~service_fixture() { s.drop(); }
    plat::draw_cmd cmd(plat::sprite_id id, double scale = 1) {
        plat::draw_cmd c;
        c.kind = plat::draw_cmd::sprite;
        c.spr = id;
        c.xscale = c.yscale = scale;
        return c;
    }
    std::size_t slot(plat::sprite_id id) { return s.slot_of(cmd(id)); }
    image_state state(plat::sprite_id id) { return s.state_of(slot(id)); }
    void draw(plat::sprite_id id, double scale = 1) {
        plat::draw_cmd c = cmd(id, scale);
        // The scale comes from the service's own want_scale(), so draw(), from_packed() and
        // unseen() ask for the same size when given the same scale.
        s.texture(id, 0, s.want_scale(c, plat::sprite_info(id)));
    }
    // Drawn by a display that draws packed pixels itself: they are there, and no texture.
    void from_packed(plat::sprite_id id, double scale = 1) {
        plat::draw_cmd c = cmd(id, scale);
        const image_service::entry* e = s.packed(id, 0, s.want_scale(c, plat::sprite_info(id)));
        // Checks both halves at once: the entry has packed pixels, and no texture stands beside
        // them.
        EXPECT_TRUE(e && e->packed && !e->tex);
    }
    void unseen(plat::sprite_id id, double scale = 1) {
        plat::draw_cmd c = cmd(id, scale);
        s.owe(id, 0, s.want_scale(c, plat::sprite_info(id)));
    }
    // Drawn from the window's kept picture only, in a frame of its own.
    void shown_only(plat::sprite_id id) { s.let_go_pictured({cmd(id)}, {1}, {1}); }
    void frames(std::uint64_t n) {
        // Moves the frame number on without drawing, so an image ages by n frames in one call.
        frame += n;
        s.set_frame(frame);
    }
    void kept_as_drawn(plat::sprite_id id) {
        const plat::sprite_def& d = plat::sprite_info(id);
        // The job is filled in here, with the draw size equal to the raster size, instead of by
        // the host's as_drawn_job(), which refuses while drawn_ok is false. The fake maker opens
        // no file, so the path is only a name.
        plat::raster_worker::job j{slot(id), "x.svg", static_cast<int>(d.width), static_cast<int>(d.height), 0, 1.0};
        j.draw_w = j.w;
        j.draw_h = j.h;
        s.keep_drawn(slot(id), s.drawn_picture_for(slot(id), j), j.w, j.h, 1.0);
    }
    void screen_left() {
        // Both lists are empty: nothing is named for a next screen, so no image is held back on
        // that account.
        s.expect({});
        s.let_go_unnamed({});
    }
    void settle_all() {
        // idle(true) also settles images that were given up, which idle(false) leaves waiting; the
        // loop ends when it reports nothing more to do.
        while (s.idle(true)) {}
    }
};

struct transition_case {
    const char* what;
    bool bg;  // the large background, or the small button
    // before brings the image of a fresh fixture into the from state; event then makes the one
    // move that is measured.
    std::function<void(service_fixture&, plat::sprite_id)> before, event;
    image_state from;
    image_event on;
    image_state to;
    int rasterised;  // by the event
};

std::vector<transition_case> transition_cases() {
    using S = image_state;
    using E = image_event;
    using F = service_fixture;
    auto nothing = [](F&, plat::sprite_id) {};
    auto draw = [](F& f, plat::sprite_id id) { f.draw(id); };
    auto unseen = [](F& f, plat::sprite_id id) { f.unseen(id); };
    // Scale 2 counts as much larger than a texture made at 1, where 1.2 in a later test does not.
    auto grown_unseen = [](F& f, plat::sprite_id id) { f.unseen(id, 2); };
    auto drop = [](F& f, plat::sprite_id) { f.s.drop(); };
    auto as_drawn = [](F& f, plat::sprite_id id) { f.kept_as_drawn(id); };
    auto shown = [](F& f, plat::sprite_id id) { f.draw(id); f.shown_only(id); };
    // 31 frames without a draw are enough for let_go_undrawn() to take the texture and leave the
    // packed pixels, which is how cases get a packed start.
    auto packed = [](F& f, plat::sprite_id id) { f.draw(id); f.frames(31); f.s.let_go_undrawn(); };
    auto left = [](F& f, plat::sprite_id) { f.screen_left(); };
    auto packed_draw = [](F& f, plat::sprite_id id) { f.from_packed(id); EXPECT_EQ(f.host.live, 0); };
    // One case starts from a live texture, so 0 here also shows that making the image anew dropped
    // the old one.
    auto packed_larger = [](F& f, plat::sprite_id id) { f.from_packed(id, 2); EXPECT_EQ(f.host.live, 0); };
    // The same event can end differently by size and content. Drawn unseen at scale 2, the small
    // button's texture ends up owed but the large background stays packed; when the screen is
    // left, a large texture becomes packed pixels, or nothing at all if noise made it pack badly.
    // In the given_up_kept rows the rasterising was already done in before, so the event itself
    // costs 0.
    return {
        {"an image drawn unseen is owed", false, nothing, unseen, S::none, E::drawn_unseen, S::owed, 0},
        {"a texture drawn unseen much larger goes, owed at the larger size", false, draw, grown_unseen, S::texture,
         E::drawn_unseen, S::owed, 0},
        {"a large texture drawn unseen much larger keeps its packed pixels", true, draw, grown_unseen, S::texture,
         E::drawn_unseen, S::packed, 0},
        {"an image drawn is made", false, nothing, draw, S::none, E::drawn_seen, S::texture, 1},
        {"a large image whose texture cannot be made keeps its packed pixels", true,
         [](F& f, plat::sprite_id) { f.host.textures_fail = true; }, draw, S::none, E::drawn_seen, S::packed, 1},
        {"an owed image drawn is made at the size it was owed", false, unseen, draw, S::owed, E::drawn_seen,
         S::texture, 1},
        {"packed pixels become a texture without rasterising", true, packed, draw, S::packed, E::drawn_seen,
         S::texture, 0},
        {"an image let go is a texture again from its packed pixels", true, shown, draw, S::let_go,
         E::drawn_seen, S::texture, 0},
        {"an owed image drawn from packed pixels is made packed, without a texture", true, unseen, packed_draw,
         S::owed, E::drawn_seen, S::packed, 1},
        {"a texture drawn from packed pixels much larger is made anew packed", true, draw, packed_larger,
         S::texture, E::drawn_seen, S::packed, 1},
        {"an image let go drawn from packed pixels much larger is made anew packed", true, shown, packed_larger,
         S::let_go, E::drawn_seen, S::packed, 1},
        {"an image kept as drawn and drawn otherwise gets a texture", true, as_drawn, draw, S::drawn, E::drawn_seen,
         S::texture, 1},
        {"an image is kept as drawn", true, nothing, as_drawn, S::none, E::kept_as_drawn, S::drawn, 1},
        {"an owed image is kept as drawn", true, unseen, as_drawn, S::owed, E::kept_as_drawn, S::drawn, 1},
        {"packed pixels give way to the drawn picture", true, packed, as_drawn, S::packed, E::kept_as_drawn, S::drawn,
         1},
        {"an image let go is kept as drawn", true, shown, as_drawn, S::let_go, E::kept_as_drawn, S::drawn, 1},
        {"a large image drawn only from its kept picture lets its texture go", true, draw,
         [](F& f, plat::sprite_id id) { f.shown_only(id); }, S::texture, E::shown_only, S::let_go, 0},
        {"a large image not drawn for a while keeps only its packed pixels", true, draw,
         [](F& f, plat::sprite_id) { f.frames(31); f.s.let_go_undrawn(); }, S::texture, E::undrawn, S::packed, 0},
        {"a large image of a screen left keeps its packed pixels", true, draw, left, S::texture, E::screen_left,
         S::packed, 0},
        {"a large image that packs badly goes with the screen left", true,
         [](F& f, plat::sprite_id id) { f.maker.noisy = true; f.draw(id); }, left, S::texture, E::screen_left,
         S::none, 0},
        {"an image let go that packs badly goes with the screen left", true,
         [](F& f, plat::sprite_id id) { f.maker.noisy = true; f.draw(id); f.shown_only(id); }, left, S::let_go,
         E::screen_left, S::none, 0},
        {"an image let go keeps its packed pixels when the screen is left", true, shown, left, S::let_go,
         E::screen_left, S::packed, 0},
        {"a small image made for a screen not taken is kept packed, without a texture", false,
         [](F& f, plat::sprite_id id) { f.s.expect({{id}}); f.s.idle(false); f.s.expect({}); },
         [](F& f, plat::sprite_id) { f.settle_all(); EXPECT_EQ(f.host.live, 0); }, S::none, E::given_up_kept,
         S::packed, 0},
        {"a small image made for a screen not taken that packs badly becomes a texture between frames", false,
         [](F& f, plat::sprite_id id) { f.maker.noisy = true; f.s.expect({{id}}); f.s.idle(false); f.s.expect({}); },
         [](F& f, plat::sprite_id) { f.settle_all(); }, S::none, E::given_up_kept, S::texture, 0},
        {"a large image made for a screen not taken is kept packed, without a texture", true,
         [](F& f, plat::sprite_id id) { f.s.expect({{id}}); f.s.idle(false); f.s.expect({}); },
         [](F& f, plat::sprite_id) { f.settle_all(); EXPECT_EQ(f.host.live, 0); }, S::none, E::given_up_kept,
         S::packed, 0},
        {"a new scale: an owed image is owed no more", false, unseen, drop, S::owed, E::rescaled, S::none, 0},
        {"a new scale: a texture goes", false, draw, drop, S::texture, E::rescaled, S::none, 0},
        {"a new scale: packed pixels go", true, packed, drop, S::packed, E::rescaled, S::none, 0},
        {"a new scale: an image let go is forgotten", true, shown, drop, S::let_go, E::rescaled, S::none, 0},
        {"a new scale: a drawn picture goes", true, as_drawn, drop, S::drawn, E::rescaled, S::none, 0},
    };
}

TEST(image_service, every_state_change_of_the_table_happens_as_the_game_makes_it) {
    std::set<move_seen> covered;
    for (const transition_case& c : transition_cases()) {
        SCOPED_TRACE(c.what);
        // A new service for each row, so no image, count or move carries over.
        service_fixture f;
        const plat::sprite_id id = c.bg ? f.bg : f.small;
        ASSERT_NE(id, plat::no_sprite);
        f.frames(1);
        c.before(f, id);
        // From a wrong start the rest of the row would mean nothing. ASSERT leaves the whole test
        // here, not just this row.
        ASSERT_EQ(f.state(id), c.from) << plat::image_state_name(f.state(id));
        // before may rasterise too, so only the difference counts: a packed background was made
        // once already, and turning it into a texture must add 0.
        const int made_before = f.maker.total();
        // Forgets the moves made by before; outside_table keeps what it has.
        f.moves.clear();
        c.event(f, id);
        EXPECT_EQ(f.state(id), c.to) << plat::image_state_name(f.state(id));
        EXPECT_EQ(f.maker.total() - made_before, c.rasterised);
        // The end state alone could be reached through another event, so the reported move itself
        // is looked up.
        EXPECT_EQ(f.moves.count({c.from, c.on, c.to}), 1u) << "the move was not seen as this event";
        // The streamed text is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(f.outside_table.empty()) << f.outside_table.front();
        // Recorded even if the checks above failed, so the comparison below speaks of cases
        // present, not of cases passed. Rows for the same move, such as the small and the large
        // image given up and kept packed, count once.
        covered.insert({c.from, c.on, c.to});
    }
    // Every row of the table has its case, and no case is of a move the table leaves out.
    std::set<move_seen> table;
    for (const plat::image_transition& t : plat::image_transitions) table.insert({t.from, t.on, t.to});
    for (const move_seen& m : table)
        EXPECT_EQ(covered.count(m), 1u) << "no case for " << plat::image_state_name(m.from) << " -"
                                        << plat::image_event_name(m.on) << "-> " << plat::image_state_name(m.to);
    // Once each move of the table is found in covered, equal sizes rule out a case for a move the
    // table lacks.
    EXPECT_EQ(covered.size(), table.size());
}

TEST(image_service, what_is_kept_is_drawn_again_without_rasterising_and_a_larger_draw_is_made_anew) {
    service_fixture f;
    f.frames(1);
    f.draw(f.small);
    f.draw(f.small, 1.2);  // a little larger: the texture serves, a little stretched
    EXPECT_EQ(f.maker.total(), 1);
    // Taken before the larger draw, to show that replacing the texture raises the generation.
    const std::uint64_t g = f.s.generation();
    f.draw(f.small, 2);    // much larger: made again at that size
    EXPECT_EQ(f.maker.total(), 2);
    EXPECT_GT(f.s.generation(), g) << "kept pictures of the old texture must not be used again";
    // The texture made at scale 2 now serves, so the count stays at 2.
    f.draw(f.small, 2);
    EXPECT_EQ(f.maker.total(), 2);
    EXPECT_EQ(f.host.live, 1) << "the smaller texture went";
    f.s.drop();
    EXPECT_EQ(f.host.live, 0);
}

TEST(image_service, named_images_are_made_ahead_once_and_taken_at_their_first_draw) {
    service_fixture f;
    f.frames(1);
    // Two groups of one image each are named and neither has been drawn, so the count of 2 below
    // comes from idle() alone.
    f.s.expect({{f.small}, {f.bg}});
    while (f.s.idle(false)) {}
    EXPECT_EQ(f.maker.total(), 2);
    // Asked before the first draw, while the image is still held as made ahead; 1.0 is the layout
    // scale set by the fixture.
    EXPECT_TRUE(f.s.made_ahead(f.slot(f.small), 1.0));
    f.draw(f.small);
    f.draw(f.bg);
    EXPECT_EQ(f.maker.total(), 2) << "drawn from what was made ahead";
    f.s.expect({{f.small}, {f.bg}});  // named again: nothing new to make
    while (f.s.idle(false)) {}
    EXPECT_EQ(f.maker.total(), 2);
    EXPECT_TRUE(f.s.at_rest());
}

// A screen named and then not taken, and named again before the image made for it became a
// texture: what was made serves, whether it is named again or drawn at once.
TEST(image_service, an_image_made_for_a_screen_not_taken_is_not_made_again_when_it_comes_back) {
    // Two ways back for the given-up image: named again with time between frames before its draw,
    // or drawn while it still waits to be settled. Both must find the first picture.
    for (bool drawn_at_once : {false, true}) {
        SCOPED_TRACE(drawn_at_once ? "drawn at once" : "named again");
        service_fixture f;
        f.frames(1);
        // Frames being drawn all along: what is given up waits to be settled.
        auto between_frames = [&] { for (int i = 0; i < 10 && f.s.idle(false); ++i) {} };
        f.s.expect({{f.small}});
        between_frames();
        ASSERT_EQ(f.maker.total(), 1);
        // Naming nothing gives up the image just made, before any draw has taken it.
        f.s.expect({});
        if (!drawn_at_once) {
            f.s.expect({{f.small}});
            between_frames();
        }
        f.draw(f.small);
        // Still 1 after the draw: a second rasterising would mean that the given-up picture had
        // been thrown away.
        EXPECT_EQ(f.maker.total(), 1);
        EXPECT_EQ(f.state(f.small), image_state::texture);
    }
}

// The baked texts of an image, placed at its scale: centred, left- or right-aligned on their
// point, set smaller when wider than their room, and left out on a display they are not for.
TEST(image_service, baked_texts_are_placed_and_fitted_at_the_scale_the_image_is_made) {
    struct bake_case {
        const char* what;
        plat::baked_text b;
        double made_at;
        int px, x, y;  // of the line blended in, -1: none
    };
    // The text's point is (100, 50) and its size 20. A max_width or min_scale left at 0 sets no
    // limit.
    auto text = [](plat::halign a, double max_width = 0, double min_scale = 0) {
        plat::baked_text b{"12345678", "Andika-Bold.ttf", 100, 50, {}, 20};
        b.align = a;
        b.max_width = max_width;
        b.min_display_scale = min_scale;
        return b;
    };
    // At scale 1 the line is 80 by 20, so centred on (100, 50) it starts at (60, 40); at scale 2
    // everything doubles and it starts at (120, 80). A room of 40 halves the size to 10, so the
    // line is 40 by 10 and starts at (80, 45). The last text wants a display scale of at least 1.5
    // and is drawn at 1, so nothing is blended.
    const std::vector<bake_case> cases = {
        {"centred", text(plat::halign::center), 1, 20, 100 - 40, 50 - 10},
        {"centred at twice the size", text(plat::halign::center), 2, 40, 200 - 80, 100 - 20},
        {"from its point", text(plat::halign::left), 1, 20, 100, 40},
        {"up to its point", text(plat::halign::right), 1, 20, 100 - 80, 40},
        {"too wide: smaller", text(plat::halign::center, 40), 1, 10, 100 - 20, 50 - 5},
        {"not on this display", text(plat::halign::center, 0, 1.5), 1, -1, 0, 0},
    };
    for (const bake_case& c : cases) {
        SCOPED_TRACE(c.what);
        service_fixture f;
        f.frames(1);
        // An image of its own with the one text, drawn at the case's scale.
        plat::sprite_def d = plat::sprite_info(f.small);
        d.texts = {{c.b}};
        const plat::sprite_id id = plat::find_sprite("spr_button_128_gr");
        // Held by value, since a reference would show the changed definition. It puts the sprite
        // back after the draw, because later cases and tests look up the same one.
        const plat::sprite_def saved = plat::sprite_info(id);
        const_cast<plat::sprite_def&>(plat::sprite_info(id)) = d;
        f.draw(id, c.made_at);
        const_cast<plat::sprite_def&>(plat::sprite_info(id)) = saved;
        // A text left out must cause no blend at all, so there is no line whose place could be
        // compared.
        if (c.px < 0) {
            EXPECT_TRUE(f.host.blends.empty());
            continue;
        }
        // ASSERT rather than EXPECT, since the checks below read blends[0].
        ASSERT_EQ(f.host.blends.size(), 1u);
        EXPECT_EQ(f.host.blends[0].px, c.px);
        EXPECT_EQ(f.host.blends[0].x, c.x);
        EXPECT_EQ(f.host.blends[0].y, c.y);
    }
}

}  // namespace
