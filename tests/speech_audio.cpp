// SPDX-License-Identifier: GPL-3.0-or-later
// The voice in the real game: a real window (under Xvfb), the real frame loop, espeak-ng and
// the real sound device. In each language the child's tap on game 1's speaker is made, and
// what is played is read back from the file SDL's "disk" driver writes (SDL_AUDIODRIVER=disk,
// SDL_DISKAUDIOFILE=<file>): each question must sound clearly and for a plausible time.
// The game's music is stopped before each tap, so the file holds the voice alone. Prints,
// per language, the time from the tap to the first samples of the voice in the mix.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/install.h"
#include "core/core.h"
#include "core/hooks.h"
#include "core/speech.h"
#include "exercises/exercises.h"
#include "platform/sdl_app.h"
#include "platform/sdl_speech.h"

namespace {

using clock_type = std::chrono::steady_clock;
constexpr int device_rate = 44100;  // as the game opens the device: 16-bit stereo

long file_size(const char* path) {
    struct stat st {};
    return path && stat(path, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

struct heard { double loud_seconds, span_seconds, rms; };

heard listen(const char* path, long from, long to) {
    heard h{0, 0, 0};
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f || to <= from) { if (f) std::fclose(f); return h; }
    std::fseek(f, from - from % 4, SEEK_SET);
    std::vector<short> pcm(static_cast<std::size_t>(to - from) / sizeof(short));
    pcm.resize(std::fread(pcm.data(), sizeof(short), pcm.size(), f));
    std::fclose(f);
    long first = -1, last = -1, loud = 0;
    double sum = 0;
    for (std::size_t i = 0; i + 1 < pcm.size(); i += 2) {
        const int v = pcm[i];
        sum += static_cast<double>(v) * v;
        if (std::abs(v) > 800) {
            ++loud;
            if (first < 0) first = static_cast<long>(i / 2);
            last = static_cast<long>(i / 2);
        }
    }
    const double frames = static_cast<double>(pcm.size() / 2);
    h.loud_seconds = static_cast<double>(loud) / device_rate;
    h.span_seconds = first < 0 ? 0 : static_cast<double>(last - first) / device_rate;
    h.rms = frames > 0 ? std::sqrt(sum / frames) : 0;
    return h;
}

int status = 0;

// Drives the run: a game screen in each language, a tap on its speaker, then listens. Drawn
// last in every frame, so it sees what that frame's updates did.
class listener : public plat::object {
public:
    void created() override {
        persistent = true;
        depth = -1000000;
        next_language();
    }
    // It counts frames as it draws: an update of its own, never settled, keeps every frame
    // running (a still frame is not drawn again).
    void update() override {}
    void draw(plat::draw_list&) override {
        using namespace game;
        plat::runtime& r = plat::rt();
        ++frames_;
        if (r.screen() != rm_spel1) return;
        if (frames_ == 30) {
            // The music rule has run: silence it, so the file holds the voice alone.
            r.sound().stop_all();
            if (auto* s = r.first<speaker_button>()) {
                from_ = file_size(file_);
                tapped_ = clock_type::now();
                r.queue_press(s->x, s->y);
                r.queue_release(s->x, s->y);
            }
        } else if (frames_ > 30 && !spoke_ && r.speech().is_speaking()) {
            spoke_ = true;
            spoken_at_ = clock_type::now();
        } else if (spoke_ && !r.speech().is_speaking() && quiet_++ == 20) {
            report();
            if (++taal_ < 3) next_language();
            else r.quit();
        } else if (frames_ > 30 * 60) {
            std::printf("%d: FAILED: the tap was not read aloud\n", taal_);
            status = 1;
            r.quit();
        }
    }

private:
    void next_language() {
        game::g().taal = taal_;
        game::g().niveau = 56;  // read when tapped only
        frames_ = 0;
        spoke_ = false;
        quiet_ = 0;
        plat::rt().goto_screen(game::rm_spel1);
    }
    void report() {
        const char* lang = game::speech_language(taal_);
        std::string said;
        for (plat::object* o : plat::rt().live_objects())
            if (auto* c = dynamic_cast<const game::game_controller*>(o)) said = game::voiced_text(c->question(), taal_);
        const double to_speak = std::chrono::duration<double, std::milli>(spoken_at_ - tapped_).count();
        const double onset = plat::speech_onset_ms(plat::rt().speech());
        std::printf("%s: \"%s\"\n", lang, said.c_str());
        std::printf("%s: tap to speak() within %.1f ms (one frame at most), speak() to the first samples in the mix "
                    "%.1f ms\n", lang, to_speak, onset);
        if (!file_) return;
        const heard h = listen(file_, from_, file_size(file_));
        std::printf("%s: %.2f s audible within %.2f s, rms %.0f\n", lang, h.loud_seconds, h.span_seconds, h.rms);
        // A question of a few words takes one to ten seconds; silence or a click fails.
        if (h.span_seconds < 0.8 || h.span_seconds > 12 || h.loud_seconds < 0.3 || h.rms < 100 || onset < 0) {
            std::printf("%s: FAILED: no plausible speech in the played sound\n", lang);
            status = 1;
        }
    }

    const char* file_ = std::getenv("SDL_DISKAUDIOFILE");
    int taal_ = 0, frames_ = 0, quiet_ = 0;
    bool spoke_ = false;
    long from_ = 0;
    clock_type::time_point tapped_{}, spoken_at_{};
};

}  // namespace

int main() {
    plat::app_config cfg;
    cfg.title = "Centjes";
    cfg.pref_org = "";
    cfg.pref_app = "centjes-speech-check";
    cfg.windowed = true;
    cfg.install = [](plat::runtime& r) {
        game::install(r);
        std::vector<plat::builder_fn> b(game::hooks().builders.begin(), game::hooks().builders.end());
        b[game::rm_splash] = [] { plat::rt().create<listener>(0, 0, 0); };
        r.set_screens(game::screen_count, std::move(b));
    };
    cfg.first_screen = game::rm_init;
    const int run = plat::run_sdl_app(cfg);
    return run != 0 ? run : status;
}
