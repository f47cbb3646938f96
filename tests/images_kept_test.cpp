// SPDX-License-Identifier: GPL-3.0-or-later
// What the game keeps of its images on SDL's software renderer, the path of every desktop: a
// child's whole road through the game at 3840 x 2160 (a classroom's whiteboard), each frame
// handed to the real display on a window of the dummy video driver, with every picture really
// made. Large images are drawn from their packed pixels, so a texture is held only for what
// is drawn now (or was, a moment ago) and all the images kept stay within a bound.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl_display.h"
#include "tests/childs_road.h"
#include "tests/game_fixture.h"

using test::harness;

namespace {

// The headless game's namings and frames handed to a real display, as the window's session
// hands them, and what the display keeps looked at after every frame.
class kept_watch : public test::road_watch<kept_watch> {
    friend class test::road_watch<kept_watch>;

public:
    kept_watch(harness& h, int w, int hgt) : road_watch(h) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && TTF_Init() == 0;
        if (ok_) win_ = SDL_CreateWindow("kept", 0, 0, w, hgt, 0);
        if (win_) ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
        if (ren_) display_ = std::make_unique<plat::sdl_display>(win_, ren_, false);
    }
    ~kept_watch() {
        display_.reset();
        if (ren_) SDL_DestroyRenderer(ren_);
        if (win_) SDL_DestroyWindow(win_);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return display_ != nullptr; }


    std::size_t most_texture_bytes = 0, most_kept_bytes = 0;
    std::set<std::string> textures_undrawn;  // large textures of images not drawn a while

private:
    void after_step() {
        const plat::rectd& v = h_.runtime().view();
        if (!viewed_ || v.left != view_.left || v.top != view_.top || v.width != view_.width) {
            viewed_ = true;
            view_ = v;
            display_->set_view(v);
        }
        const auto& namings = h_.display().expected();
        for (; namings_seen_ < namings.size(); ++namings_seen_) display_->expect(namings[namings_seen_].uses);
        if (h_.display().presents() == presents_) return;
        presents_ = h_.display().presents();
        const bool drew = h_.display().renders() != renders_;
        renders_ = h_.display().renders();
        ++frame_;
        const std::vector<plat::draw_cmd>& cmds = h_.display().last().cmds();
        display_->present(h_.display().last(), drew);
        display_->flip();
        for (int i = 0; i < 50 && display_->idle(); ++i) {}
        for (const plat::draw_cmd& c : cmds)
            if (c.kind == plat::draw_cmd::sprite) drawn_at_[{c.spr, c.frame}] = frame_;
        look();
    }

    // A texture of an image not drawn for longer than the service keeps one (30 frames) is
    // memory no screen uses; the small ones (a coin, an icon) may stay.
    void look() {
        std::size_t textures = 0, kept = display_->copies_bytes();
        for (const plat::image_service::kept_image& k : display_->images().kept()) {
            textures += k.texture_bytes;
            kept += k.texture_bytes + k.packed_bytes;
            if (k.texture_bytes < plat::image_service::kept_packed) continue;
            auto at = drawn_at_.find({k.spr, k.frame});
            if (at == drawn_at_.end() || at->second + 32 < frame_)
                textures_undrawn.insert(plat::sprite_info(k.spr).name + " frame " + std::to_string(k.frame));
        }
        most_texture_bytes = std::max(most_texture_bytes, textures);
        most_kept_bytes = std::max(most_kept_bytes, kept);
    }

    bool ok_ = false;
    SDL_Window* win_ = nullptr;
    SDL_Renderer* ren_ = nullptr;
    std::unique_ptr<plat::sdl_display> display_;
    bool viewed_ = false;
    plat::rectd view_;
    std::size_t namings_seen_ = 0;
    int presents_ = 0, renders_ = 0;
    std::uint64_t frame_ = 0;
    std::map<std::pair<int, int>, std::uint64_t> drawn_at_;
};

TEST(ImagesKept, OnAChildsRoadAt4KOnlyWhatIsDrawnHoldsATextureAndAllKeptStaysSmall) {
    const test::display_shape whiteboard{3840, 2160};
    harness h(test::shaped_options(whiteboard));
    kept_watch w(h, whiteboard.w, whiteboard.h);
    ASSERT_TRUE(w.ok()) << SDL_GetError();
    test::childs_road(h, w);
    if (::testing::Test::HasFatalFailure()) return;
    for (const std::string& s : w.textures_undrawn) ADD_FAILURE() << "a texture kept for " << s;
    // Drawn as textures, the question band, the price lists' articles and the popups held
    // 33 MB of textures at once here, and everything kept 45 MB.
    EXPECT_LT(w.most_texture_bytes, 16u << 20);
    EXPECT_LT(w.most_kept_bytes, 32u << 20);
}

}  // namespace
