// Real sound check of the voice: one question of the game read aloud in each language
// through the real sound device and espeak-ng. Run it with SDL's "disk" driver
// (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=<file>): what was played is then read back from the
// file, and each sentence must have made clearly audible sound of a plausible length.
// Prints, per language, the time from speak() to the first samples in the mix. The sound
// device opens as the game opens it (44100 Hz, stereo).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "core/speech.h"
#include "platform/sdl_sound.h"
#include "platform/sdl_speech.h"

namespace {

long file_size(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

struct heard { double loud_seconds, span_seconds, rms; };

// The part of the played file between two sizes: 16-bit stereo at `rate`.
heard listen(const std::string& path, long from, long to, int rate) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    heard h{0, 0, 0};
    if (!f) return h;
    std::fseek(f, from, SEEK_SET);
    std::vector<short> pcm(static_cast<std::size_t>(std::max(0L, to - from)) / sizeof(short));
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
    h.loud_seconds = static_cast<double>(loud) / rate;
    h.span_seconds = first < 0 ? 0 : static_cast<double>(last - first) / rate;
    h.rms = frames > 0 ? std::sqrt(sum / frames) : 0;
    return h;
}

}  // namespace

int main() {
    const char* file = std::getenv("SDL_DISKAUDIOFILE");
    int status = 0;
    {
        auto sound = plat::open_sound();
        auto voice = plat::open_speech();
        // The game opens its voice at start-up, seconds before the first question.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        struct sentence { int taal; const char* lang; const char* shown; };
        const sentence sentences[] = {
            {0, "nl", "Een ijsje kost \xE2\x82\xAC" "7 euro. \nJe betaalt met \xE2\x82\xAC" "12 euro. \nWat krijg je terug?"},
            {1, "en", "Put down \xE2\x82\xAC" "46,80 euro."},
            {2, "fr", "Compose \xE2\x82\xAC" "18999,90 euros."},
        };
        for (const sentence& s : sentences) {
            const std::string text = game::spoken_text(s.shown, s.taal);
            const long before = file ? file_size(file) : -1;
            const auto t0 = std::chrono::steady_clock::now();
            voice->speak(text, s.lang);
            while (voice->is_speaking() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(20))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the device's last pieces
            const long after = file ? file_size(file) : -1;
            std::printf("%s: \"%s\" first samples in the mix after %.1f ms, played out after %.2f s\n", s.lang,
                        text.c_str(), plat::speech_onset_ms(*voice), seconds);
            if (!file) continue;
            heard h = listen(file, before, after, 44100);
            std::printf("%s: %.2f s audible within %.2f s, rms %.0f\n", s.lang, h.loud_seconds, h.span_seconds, h.rms);
            // A sentence of a few words takes one to ten seconds; silence or a click fails.
            if (h.span_seconds < 0.8 || h.span_seconds > 12 || h.loud_seconds < 0.3 || h.rms < 100) {
                std::printf("%s: FAILED: no plausible speech in the played sound\n", s.lang);
                status = 1;
            }
        }
    }
    return status;
}
