// SPDX-License-Identifier: GPL-3.0-or-later
// Each picture made once per size: a child's whole road through the game, followed by the
// image service as a display with a renderer would follow it (named images made ahead between
// frames, every draw taking its texture), counting every rasterising by file and size. A
// picture rasterised twice at one size is work thrown away, and at 4K a stalled frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "images/image_service.h"
#include "tests/childs_road.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

plat::picture flat_picture(int w, int h) {
    auto* px = new std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xff808080u);
    return plat::picture(px, [](void* o) { delete static_cast<std::vector<std::uint32_t>*>(o); }, w, h,
                         static_cast<std::size_t>(w) * 4, px->data(), 1, 4, true);
}

// Pixels of the right size; every rasterising counted by file and size. A frame drawn mirrored
// (a background's margins) is a picture of its own.
struct counting_maker : plat::image_maker {
    std::mutex m;
    std::map<std::string, int> made;
    plat::picture rasterise(const std::string& path, int w, int h, int mirror, std::string*) override {
        std::lock_guard<std::mutex> l(m);
        ++made[path.substr(path.rfind('/') + 1) + " " + std::to_string(w) + "x" + std::to_string(h) +
               (mirror ? " mirrored " + std::to_string(mirror) : "")];
        return flat_picture(w, h);
    }
    bool as_drawn(const plat::picture&, int w, int h, std::uint32_t, std::uint32_t, plat::drawn_picture& out) override {
        plat::picture p = flat_picture(w, h);
        out.pixels.pack(p.pixels(), p.pitch(), w, h);
        return true;
    }
};

// Textures as tokens; fonts that always open.
struct token_host : plat::image_host {
    int live = 0;
    void* texture_of(const plat::picture&) override { return make(); }
    void* texture_of(const plat::packed_pixels&, std::uint32_t) override { return make(); }
    void drop_texture(void* t) override {
        if (t) { --live; delete static_cast<int*>(t); }
    }
    plat::picture unpacked(const plat::packed_pixels& p, std::uint32_t) override { return flat_picture(p.width(), p.height()); }
    void forget_shown(std::size_t) override {}
    // As on the software renderer: an opaque image is kept as the pixels of its draw.
    bool as_drawn_job(const plat::sprite_def& d, plat::raster_worker::job& j) override {
        if (!d.opaque) return false;
        j.draw_w = j.w;
        j.draw_h = j.h;
        return true;
    }
    bool font_opens(const std::string&, int) override { return true; }
    bool text_width(const std::string&, int px, const std::string& text, int& w) override {
        w = static_cast<int>(text.size()) * px / 2;
        return true;
    }
    plat::picture text_line(const std::string&, int px, const std::string& text, plat::colour) override {
        return flat_picture(std::max(1, static_cast<int>(text.size()) * px / 2), std::max(1, px));
    }
    void blend_onto(plat::picture&, const plat::picture&, int, int) override {}

private:
    void* make() {
        ++live;
        return new int(0);
    }
};

// The headless game's namings and frames handed to the image service in their order, as the
// window's display hands them: a naming before the frame it came in, and each frame's draws.
class service_watch : public test::road_watch<service_watch> {
    friend class test::road_watch<service_watch>;

public:
    explicit service_watch(harness& h) : road_watch(h), images_(maker_, host_, error_, false) {}
    ~service_watch() { images_.drop(); }

    // Every file and size rasterised more than once.
    std::vector<std::string> made_again() {
        std::vector<std::string> again;
        for (auto& [k, n] : maker_.made)
            if (n > 1) again.push_back(k + " " + std::to_string(n) + " times");
        return again;
    }
    std::size_t made() const { return maker_.made.size(); }
    // Every size one file was rasterised at, with how often.
    std::vector<std::string> made_of(const std::string& file) {
        std::vector<std::string> sizes;
        for (auto& [k, n] : maker_.made)
            if (k.rfind(file + " ", 0) == 0) sizes.push_back(k + " " + std::to_string(n) + " times");
        return sizes;
    }
    const std::string& error() const { return error_; }

private:
    void after_step() {
        const plat::rectd& v = h_.runtime().view();
        const double scale = std::min(h_.display().width() / v.width, h_.display().height() / v.height);
        if (scale != images_.scale() || v.left != view_.left || v.top != view_.top) {
            const bool rescaled = view_.width > 0 && scale != images_.scale();
            view_ = v;
            images_.set_layout(scale, v);
            if (rescaled) {
                images_.drop();
                images_.rescaled();
            } else {
                images_.name_ahead();
            }
        }
        const auto& namings = h_.display().expected();
        for (; namings_seen_ < namings.size(); ++namings_seen_) {
            images_.expect(namings[namings_seen_].uses);
            sweep_ = true;
        }
        if (h_.display().presents() == presents_) return;
        presents_ = h_.display().presents();
        images_.set_frame(static_cast<std::uint64_t>(presents_));
        const bool drew = h_.display().renders() != renders_;
        renders_ = h_.display().renders();
        if (drew) {
            const std::vector<plat::draw_cmd>& cmds = h_.display().last().cmds();
            if (sweep_) images_.let_go_unnamed(cmds);
            sweep_ = false;
            for (const plat::draw_cmd& c : cmds) {
                if (c.kind != plat::draw_cmd::sprite) continue;
                const plat::sprite_def& d = plat::sprite_info(c.spr);
                const double want = images_.want_scale(c, d);
                if (static_cast<int>(std::clamp(c.alpha, 0.0, 1.0) * 255) == 0) images_.owe(c.spr, c.frame, want);
                else if (d.opaque && c.alpha >= 1 && c.xscale > 0 && c.yscale > 0) as_drawn(c, d, want);
                else images_.texture(c.spr, c.frame, want);
            }
            images_.let_go_undrawn();
        }
        // Between frames the worker makes what is named, as fast as it can, and a still
        // picture leaves time for what waits to become a texture.
        for (int i = 0; i < 200 && images_.idle(!drew); ++i) {}
    }

    // An opaque draw on the window's own pixels: from its drawn picture, made when there is none
    // at this size.
    void as_drawn(const plat::draw_cmd& c, const plat::sprite_def& d, double want) {
        const std::size_t slot = images_.slot_of(c);
        const plat::image_service::entry& t = images_.at(slot);
        if (t.drawn && std::abs(t.made_at - want) < 1e-9) return;
        const std::size_t fi = static_cast<std::size_t>(std::clamp(c.frame, 0, d.frames - 1));
        const int m = fi < d.mirror.size() ? d.mirror[fi] : 0;
        plat::raster_worker::job j{slot, plat::asset_dir() + "/" + d.files[fi], static_cast<int>(std::lround(d.width * want)),
                                   static_cast<int>(std::lround(d.height * want)), m, want};
        host_.as_drawn_job(d, j);
        if (auto p = images_.drawn_picture_for(slot, j)) images_.keep_drawn(slot, std::move(p), j.w, j.h, want);
    }

    counting_maker maker_;
    token_host host_;
    std::string error_;
    plat::image_service images_;
    plat::rectd view_;
    std::size_t namings_seen_ = 0;
    int presents_ = 0, renders_ = 0;
    bool sweep_ = false;
};

using test::display_shape;

class made_once : public ::testing::TestWithParam<display_shape> {};

// The real-window play-through's road (childs_road.h), with every game played twice.
TEST_P(made_once, EveryPictureIsRasterisedOncePerSizeOnAChildsRoadThroughTheGame) {
    harness h(test::shaped_options(GetParam()));
    service_watch w(h);
    test::childs_road(h, w, 2);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_GT(w.made(), 40u);
    EXPECT_EQ(w.error(), "");
    for (const std::string& f : w.made_again()) ADD_FAILURE() << f;
}

// The splash's pig grows in, overshoots and swells as each coin goes in: one image for all of
// it, made once at its largest draw, not again at each size as it grows.
TEST_P(made_once, TheSplashsPigIsRasterisedOnceAsItGrows) {
    harness h(test::shaped_options(GetParam()));
    service_watch w(h);
    int pig_draws = 0;
    for (int f = 0; f < 200 && h.screen() == rm_splash; ++f) {
        w.frames(1);
        pig_draws += static_cast<int>(h.sprites("spr_splash_pig").size());
    }
    EXPECT_GT(pig_draws, 80);
    const std::vector<std::string> pig = w.made_of("spr_splash_pig.svg");
    ASSERT_EQ(pig.size(), 1u) << ::testing::PrintToString(pig);
    EXPECT_EQ(pig[0].substr(pig[0].size() - 7), "1 times") << pig[0];
    EXPECT_EQ(w.error(), "");
}

INSTANTIATE_TEST_SUITE_P(shapes, made_once,
                         ::testing::Values(display_shape{1920, 1080}, display_shape{2048, 1536}, display_shape{2340, 1080},
                                           display_shape{1280, 800}, display_shape{3840, 2160}),
                         [](const auto& i) { return std::to_string(i.param.w) + "x" + std::to_string(i.param.h); });

}  // namespace
