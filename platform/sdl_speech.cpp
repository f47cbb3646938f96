// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_speech.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime.h"

namespace plat {

namespace {

using clock_type = std::chrono::steady_clock;

// A child listens better to a voice a little slower than espeak's usual 175 words a minute.
constexpr int words_per_minute = 150;
// espeak hands over its samples in pieces of this many milliseconds: small pieces let the
// first words play while the rest of the sentence is still being made.
constexpr int piece_ms = 20;
// How much of a sentence is made ahead of what is heard: plenty for espeak, which makes a
// piece in a fraction of its length.
constexpr int ahead_ms = 500;

class espeak_speech : public speech_backend {
public:
    bool open() {
        int freq = 0, chans = 0;
        Uint16 fmt = 0;
        if (!Mix_QuerySpec(&freq, &fmt, &chans) || fmt != AUDIO_S16SYS || freq <= 0 || chans <= 0) return false;
        out_rate_ = freq;
        out_channels_ = chans;
        worker_ = std::thread([this] { run(); });
        Mix_SetPostMix(&espeak_speech::mix, this);
        return true;
    }
    ~espeak_speech() override {
        Mix_SetPostMix(nullptr, nullptr);
        {
            std::lock_guard<std::mutex> l(m_);
            quit_ = true;
            ++gen_;
        }
        cv_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    void speak(const std::string& text, const std::string& language) override {
        {
            std::lock_guard<std::mutex> l(m_);
            ++gen_;  // a sentence still being made or played ends here
            job_text_ = text;
            job_lang_ = language;
            has_job_ = true;
            samples_.clear();
            pos_ = 0;
            speaking_ = !broken_;
            asked_at_ = clock_type::now();
            onset_ms_ = -1;
        }
        cv_.notify_all();
    }
    void stop() override {
        std::lock_guard<std::mutex> l(m_);
        ++gen_;
        has_job_ = false;
        samples_.clear();
        pos_ = 0;
        speaking_ = false;
    }
    bool is_speaking() const override {
        std::lock_guard<std::mutex> l(m_);
        return speaking_;
    }
    double onset_ms() const {
        std::lock_guard<std::mutex> l(m_);
        return onset_ms_;
    }

private:
    struct token { espeak_speech* self; std::uint64_t gen; };

    // The synthesis thread: espeak is used from here only.
    void run() {
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, piece_ms, nullptr, espeakINITIALIZE_DONT_EXIT);
        std::unique_lock<std::mutex> l(m_);
        if (rate <= 0) {
            trace("Centjes: no voices for reading aloud");
            broken_ = true;
            speaking_ = false;
            return;
        }
        in_rate_ = rate;
        espeak_SetSynthCallback(&espeak_speech::synth_piece);
        std::string voice;
        for (;;) {
            cv_.wait(l, [&] { return quit_ || has_job_; });
            if (quit_) break;
            token t{this, gen_};
            const std::string text = job_text_, lang = job_lang_;
            has_job_ = false;
            synthesising_ = true;
            l.unlock();
            phase_ = -1;
            previous_ = 0;
            if (lang != voice) {
                if (espeak_SetVoiceByName(lang.c_str()) == EE_OK) voice = lang;
                espeak_SetParameter(espeakRATE, words_per_minute, 0);
            }
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &t);
            l.lock();
            synthesising_ = false;
            if (t.gen == gen_ && pos_ >= samples_.size()) speaking_ = has_job_;  // said nothing
        }
        l.unlock();
        espeak_Terminate();
    }

    static int synth_piece(short* wav, int n, espeak_EVENT* events) {
        if (!events) return 0;
        auto* t = static_cast<token*>(events->user_data);
        if (!t) return 0;
        return t->self->take(wav, n, t->gen) ? 0 : 1;  // 1 stops a sentence that was replaced
    }

    // Resamples a piece from espeak's rate to the device's (linear, which speech allows) and
    // queues it for the mixer.
    bool take(const short* wav, int n, std::uint64_t gen) {
        std::vector<std::int16_t> out;
        if (wav && n > 0) {
            const double step = static_cast<double>(in_rate_) / out_rate_;
            out.reserve(static_cast<std::size_t>(n / step) + 2);
            while (phase_ < n - 1) {
                const int i = static_cast<int>(phase_ < 0 ? -1 : phase_);
                const double f = phase_ - i;
                const double a = i < 0 ? previous_ : wav[i], b = wav[i + 1];
                out.push_back(static_cast<std::int16_t>(a + (b - a) * f));
                phase_ += step;
            }
            phase_ -= n;
            previous_ = wav[n - 1];
        }
        std::unique_lock<std::mutex> l(m_);
        // Only a little is made ahead of what is heard: a long sentence is not held whole.
        // The mixer wakes this as it takes; the timeout only guards against a missed wake.
        while (gen == gen_ && !quit_ && samples_.size() - pos_ > ahead_samples())
            cv_.wait_for(l, std::chrono::milliseconds(piece_ms));
        if (gen != gen_ || quit_) return false;
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(pos_));  // heard
        pos_ = 0;
        samples_.insert(samples_.end(), out.begin(), out.end());
        return true;
    }
    std::size_t ahead_samples() const { return static_cast<std::size_t>(out_rate_) * ahead_ms / 1000; }

    static void mix(void* self, Uint8* stream, int len) {
        static_cast<espeak_speech*>(self)->mix_into(reinterpret_cast<Sint16*>(stream), len / 2);
    }
    // The audio thread: adds the waiting words to what the channels have mixed.
    void mix_into(Sint16* s, int count) {
        std::lock_guard<std::mutex> l(m_);
        const std::size_t frames = static_cast<std::size_t>(count / out_channels_);
        const std::size_t k = std::min(frames, samples_.size() - pos_);
        for (std::size_t f = 0; f < k; ++f) {
            const int v = samples_[pos_ + f];
            for (int c = 0; c < out_channels_; ++c) {
                Sint16& o = s[f * static_cast<std::size_t>(out_channels_) + static_cast<std::size_t>(c)];
                o = static_cast<Sint16>(std::clamp(o + v, -32768, 32767));
            }
        }
        if (k > 0 && onset_ms_ < 0)
            onset_ms_ = std::chrono::duration<double, std::milli>(clock_type::now() - asked_at_).count();
        pos_ += k;
        if (k > 0) cv_.notify_all();
        if (pos_ >= samples_.size()) {
            samples_.clear();
            pos_ = 0;
            if (!synthesising_ && !has_job_) speaking_ = false;
        }
    }

    mutable std::mutex m_;
    std::condition_variable cv_;
    std::thread worker_;
    // Shared, under m_.
    std::uint64_t gen_ = 0;
    std::string job_text_, job_lang_;
    bool has_job_ = false, synthesising_ = false, speaking_ = false, quit_ = false, broken_ = false;
    std::vector<std::int16_t> samples_;  // mono, at the device's rate
    std::size_t pos_ = 0;
    clock_type::time_point asked_at_{};
    double onset_ms_ = -1;
    // Set before the thread starts, or the thread's own.
    int out_rate_ = 44100, out_channels_ = 2, in_rate_ = 22050;
    double phase_ = -1, previous_ = 0;
};

}  // namespace

std::unique_ptr<speech_backend> open_speech() {
    auto s = std::make_unique<espeak_speech>();
    if (s->open()) return s;
    return std::make_unique<silent_speech>();
}

double speech_onset_ms(const speech_backend& s) {
    if (auto* l = dynamic_cast<const later_speech*>(&s)) return l->opened() ? speech_onset_ms(*l->opened()) : -1;
    if (auto* e = dynamic_cast<const espeak_speech*>(&s)) return e->onset_ms();
    return -1;
}

}  // namespace plat
