// SPDX-License-Identifier: GPL-3.0-or-later
// Images named ahead: every image a screen draws is asked of the display before the frame
// that first draws it, at the size that draw makes it, so a real window has it made on its
// worker instead of stalling that frame. Checked over a child's road through the whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/assets.h"
#include "tests/childs_road.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

using key = std::pair<plat::sprite_id, int>;  // an image: sprite and frame

// Follows the draw lists as the display does: the size each image is made at, and for each
// image made (first drawn visibly, or drawn much larger) whether the naming in force before
// that frame asked for it at that size.
class named_ahead_watch : public test::road_watch<named_ahead_watch> {
    friend class test::road_watch<named_ahead_watch>;

public:
    explicit named_ahead_watch(harness& h) : road_watch(h), at_start_(h.display().expected().size()) {
        states_.assign(at_start_, {});
    }

    const std::vector<std::string>& faults() const { return faults_; }
    int made() const { return made_count_; }

private:
    struct state { double size = 0; bool owed = false; };

    // An image named `upto` a size is wanted at that size by every draw no larger.
    double want(const plat::draw_cmd& c, const key& k, const std::vector<plat::image_use>* naming) const {
        const plat::sprite_def& d = plat::sprite_info(c.spr);
        double w = std::max({std::abs(c.xscale), std::abs(c.yscale), 1.0});
        if (d.covers_view) {
            const plat::rectd& v = h_.runtime().view();
            w = std::max({w, v.width / d.width, v.height / d.height});
        }
        if (naming)
            for (const plat::image_use& u : *naming)
                if (u.upto && u.spr == k.first && (u.frame < 0 || u.frame == k.second) && w <= std::max(std::abs(u.scale), 1.0))
                    w = std::max(std::abs(u.scale), 1.0);
        return w;
    }

    // The sizes a naming makes of one image, from what was made of it when it was named.
    std::vector<double> named_sizes(std::size_t naming, const key& k) const {
        const plat::sprite_def& d = plat::sprite_info(k.first);
        auto found = states_[naming].find(k);
        double made = found == states_[naming].end() ? 0 : found->second.size;
        std::vector<double> sizes;
        for (const plat::image_use& u : h_.display().expected()[naming].uses) {
            if (u.spr != k.first || (u.frame >= 0 && u.frame != k.second)) continue;
            double w = std::max(std::abs(u.scale), 1.0);
            if (d.covers_view) {
                const plat::rectd& v = h_.runtime().view();
                w = std::max({w, v.width / d.width, v.height / d.height});
            }
            if (made > 0 && w <= made * plat::remake_above) continue;
            made = w;
            if (u.seen) sizes.push_back(w);
        }
        return sizes;
    }

    void after_step() {
        const auto& namings = h_.display().expected();
        const int present = h_.display().presents();
        // A naming in this frame comes before its drawing: it sees what was made until now.
        while (states_.size() < namings.size()) states_.push_back(made_);
        std::size_t in_force = 0;
        bool any = false;
        for (std::size_t i = 0; i < namings.size(); ++i)
            if (i < at_start_ || namings[i].before_present < present - 1) { in_force = i; any = true; }
        for (const plat::draw_cmd& c : h_.display().last().cmds()) {
            if (c.kind != plat::draw_cmd::sprite) continue;
            const plat::sprite_def& d = plat::sprite_info(c.spr);
            if (d.files.empty()) continue;
            key k{c.spr, std::clamp(c.frame, 0, d.frames - 1)};
            state& s = made_[k];
            const double w = want(c, k, namings.empty() ? nullptr : &namings.back().uses);
            const bool seen = static_cast<int>(std::clamp(c.alpha, 0.0, 1.0) * 255) > 0;
            const bool served = s.size > 0 && w <= s.size * plat::remake_above;
            if (served && !(s.owed && seen)) continue;
            if (!served) s.size = w;
            s.owed = !seen;
            if (!seen) continue;
            ++made_count_;
            std::vector<double> sizes = any ? named_sizes(in_force, k) : std::vector<double>{};
            bool ok = std::any_of(sizes.begin(), sizes.end(), [&](double z) { return std::abs(z - s.size) < 1e-9; });
            if (!ok)
                faults_.push_back(d.name + " frame " + std::to_string(k.second) + " size " + std::to_string(s.size) +
                                  " on screen " + std::to_string(h_.screen()) + " not named ahead");
        }
    }

    std::size_t at_start_;
    std::map<key, state> made_;
    std::vector<std::map<key, state>> states_;  // per naming: what was made when it came
    std::vector<std::string> faults_;
    int made_count_ = 0;
};

using test::display_shape;

class images_ahead : public ::testing::TestWithParam<display_shape> {};

// The real-window play-through's road (childs_road.h).
TEST_P(images_ahead, EveryImageIsNamedBeforeTheFrameThatFirstDrawsItAtTheSizeItIsMade) {
    harness h(test::shaped_options(GetParam()));
    named_ahead_watch w(h);
    test::childs_road(h, w);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_GT(w.made(), 40);
    for (const std::string& f : w.faults()) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(shapes, images_ahead,
                         ::testing::Values(display_shape{1920, 1080}, display_shape{2048, 1536}, display_shape{2340, 1080}),
                         [](const auto& i) { return std::to_string(i.param.w) + "x" + std::to_string(i.param.h); });

}  // namespace
