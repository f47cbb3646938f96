// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_speech.h"

#include <SDL.h>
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
#include "platform/sound_mixer.h"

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
        SDL_AudioFormat fmt = 0;
        if (!mixer::query(&freq, &fmt, &chans) || fmt != AUDIO_S16SYS || freq <= 0 || chans <= 0) return false;
        out_rate_ = freq;
        out_channels_ = chans;
        worker_ = std::thread([this] { run(); });
        mixer::set_post_mix(&espeak_speech::mix, this);
        return true;
    }
    ~espeak_speech() override {
        mixer::set_post_mix(nullptr, nullptr);
        {
            std::lock_guard<std::mutex> l(m_);
            quit_ = true;
            ++gen_;
        }
        cv_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    void speak(const std::string& text, const std::string& language) override { speak_from(text, language, {}); }
    void speak_parts(const std::vector<std::string>& parts, const std::string& language) override {
        std::string text;
        std::vector<std::size_t> starts;  // in characters, as espeak counts its text positions
        std::size_t chars = 0;
        for (const std::string& p : parts) {
            starts.push_back(chars);
            for (char c : p) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            text += p;
        }
        speak_from(text, language, std::move(starts));
    }
    int heard_part() const override {
        std::lock_guard<std::mutex> l(m_);
        if (!speaking_) return -1;
        const double heard_ms = static_cast<double>(mixed_) * 1000.0 / out_rate_;
        int part = -1;
        for (const mark& k : marks_)
            if (k.ms <= heard_ms) part = k.part;
        return part;
    }

    void stop() override {
        std::lock_guard<std::mutex> l(m_);
        ++gen_;
        marks_.clear();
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
    struct token { espeak_speech* self; std::uint64_t gen; const std::vector<std::size_t>* starts; };
    // Where in the sentence, in milliseconds of its sound, a part begins to be heard.
    struct mark { double ms; int part; };

    void speak_from(const std::string& text, const std::string& language, std::vector<std::size_t> starts) {
        {
            std::lock_guard<std::mutex> l(m_);
            job_starts_ = std::move(starts);
            marks_.clear();
            mixed_ = 0;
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
            const std::vector<std::size_t> starts = job_starts_;
            token t{this, gen_, &starts};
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
        if (!t->starts->empty()) t->self->note_words(events, *t);
        return t->self->take(wav, n, t->gen) ? 0 : 1;  // 1 stops a sentence that was replaced
    }

    // Each word espeak is about to say, by its place in the text: the part it belongs to is
    // heard from the word's time on.
    void note_words(const espeak_EVENT* e, const token& t) {
        std::lock_guard<std::mutex> l(m_);
        if (t.gen != gen_) return;
        for (; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
            if (e->type != espeakEVENT_WORD || e->text_position < 1) continue;
            const auto at = static_cast<std::size_t>(e->text_position - 1);
            int part = 0;
            for (std::size_t i = 0; i < t.starts->size(); ++i)
                if ((*t.starts)[i] <= at) part = static_cast<int>(i);
            if (marks_.empty() || marks_.back().part != part) marks_.push_back({static_cast<double>(e->audio_position), part});
        }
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
        mixed_ += k;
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
    std::vector<std::size_t> job_starts_;
    std::vector<mark> marks_;
    std::size_t mixed_ = 0;  // frames of the sentence heard so far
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
