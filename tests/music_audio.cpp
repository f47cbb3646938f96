// SPDX-License-Identifier: GPL-3.0-or-later
// The music in the real game: a real window (under Xvfb), the real frame loop and the real
// sound device, whose output SDL's "disk" driver writes to a file (SDL_AUDIODRIVER=disk,
// SDL_DISKAUDIOFILE=<file>). A game screen plays for a few seconds, then the main menu does;
// the file must hold each screen's own tune sample for sample from its first sample on, for
// as long as it played: made as it plays, it must never fall silent or slip, well past the
// part made ahead.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/install.h"
#include "core/assets.h"
#include "core/core.h"
#include "core/hooks.h"
#include "platform/assets.h"
#include "platform/sdl_app.h"

namespace {

constexpr int device_rate = 44100;  // as the game opens the device: 16-bit stereo
constexpr int frames_per_screen = 200;
// The part made ahead is under a second; the rest comes from the sound thread.
constexpr double must_match_s = 2.0;

int status = 0;

std::vector<std::int16_t> read_all(const char* path) {
    std::vector<std::int16_t> pcm;
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return pcm;
    std::int16_t buf[4096];
    for (std::size_t n; (n = std::fread(buf, sizeof buf[0], std::size(buf), f)) > 0;) pcm.insert(pcm.end(), buf, buf + n);
    std::fclose(f);
    return pcm;
}

// The longest stretch of the file, in frames, that is the tune from its first sample on, and
// where it starts.
struct found { std::size_t at = 0, frames = 0; };

found longest_from_start(const std::vector<std::int16_t>& file, const std::vector<std::int16_t>& tune) {
    found best;
    for (std::size_t at = 0; at + 2 <= file.size(); at += 2) {
        if (file[at] != tune[0] || file[at + 1] != tune[1]) continue;
        std::size_t n = 0;
        while (n < tune.size() && at + n < file.size() && file[at + n] == tune[n]) ++n;
        if (n / 2 > best.frames) best = {at / 2, n / 2};
    }
    return best;
}

// Drives the run: a game screen, then the main menu, then the end.
class conductor : public plat::object {
public:
    void created() override {
        persistent = true;
        game::g().niveau = 56;  // nothing read aloud over the music
        plat::rt().goto_screen(game::rm_spel1);
    }
    // It counts frames as it draws: an update of its own, never settled, keeps every frame
    // running (a still frame is not drawn again).
    void update() override {}
    void draw(plat::draw_list&) override {
        if (++frames_ == frames_per_screen) plat::rt().goto_screen(game::rm_menu1);
        else if (frames_ == 2 * frames_per_screen) {
            report();
            plat::rt().quit();
        }
    }

private:
    void report() {
        const std::vector<std::int16_t> file = read_all(std::getenv("SDL_DISKAUDIOFILE"));
        const found game_tune = longest_from_start(file, plat::sound_info(game::bg_music_2).make());
        const found menu_tune = longest_from_start(file, plat::sound_info(game::bg_music_1).make());
        std::printf("%.1f s heard; the game's tune from %.2f s for %.2f s, the menu's from %.2f s for %.2f s\n",
                    double(file.size() / 2) / device_rate, double(game_tune.at) / device_rate,
                    double(game_tune.frames) / device_rate, double(menu_tune.at) / device_rate,
                    double(menu_tune.frames) / device_rate);
        const auto enough = std::size_t(must_match_s * device_rate);
        if (game_tune.frames < enough || menu_tune.frames < enough) {
            std::printf("FAILED: a tune is not heard whole for %.1f s\n", must_match_s);
            status = 1;
        }
        if (menu_tune.at < game_tune.at + game_tune.frames) {
            std::printf("FAILED: the menu's tune does not follow the game's\n");
            status = 1;
        }
    }

    int frames_ = 0;
};

}  // namespace

int main() {
    plat::app_config cfg;
    cfg.title = "Centjes";
    cfg.pref_org = "";
    cfg.pref_app = "centjes-music-check";
    cfg.windowed = true;
    cfg.install = [](plat::runtime& r) {
        game::install(r);
        std::vector<plat::builder_fn> b(game::hooks().builders.begin(), game::hooks().builders.end());
        b[game::rm_splash] = [] { plat::rt().create<conductor>(0, 0, 0); };
        r.set_screens(game::screen_count, std::move(b));
    };
    cfg.first_screen = game::rm_init;
    const int run = plat::run_sdl_app(cfg);
    return run != 0 ? run : status;
}
