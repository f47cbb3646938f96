// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_sound.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sound_mixer.h"

namespace plat {

namespace {

void duck_effect(int, void* stream, int len, void* self) {
    static_cast<music_duck*>(self)->apply(static_cast<std::int16_t*>(stream), len / 2);
}

// A looping sound heard as it is made (the music). A channel plays a short silent chunk round
// and round, and an effect on it writes the music over each piece before the channel's volume
// is applied, exactly where a whole chunk's own samples would be. The sound thread keeps a
// ring of the next samples filled, and the mixer only copies. (Without a sound thread the
// mixer would have to make them itself, in the browser on the thread that draws: there the
// music is made whole, as the other sounds are.)
class feed {
public:
    static constexpr int ring_frames = 1 << 15;  // 0.74 s
    // Made ahead, before the loop is first played: long enough for the sound thread to take
    // over, which it does at once.
    static constexpr int head_frames = ring_frames / 4;  // 0.19 s

    // Begins with the loop's first samples, made ahead and never changed (nothing is copied,
    // so a screen's music starts the moment it is asked for); the sound thread goes on from
    // there in a ring of its own.
    feed(sound_id s, const std::vector<std::int16_t>& head)
        : sound(s), head_(head), head_n_(std::uint64_t(head.size() / 2)) {
        written_.store(head_n_, std::memory_order_relaxed);
    }

    const sound_id sound;

    // The mixer: the next frames, or silence past what is made (the sound thread held up for
    // most of a second).
    void take(std::int16_t* out, int frames) {
        const std::uint64_t w = written_.load(std::memory_order_acquire);
        std::uint64_t r = read_.load(std::memory_order_relaxed);
        int k = int(std::min<std::uint64_t>(std::uint64_t(frames), w - r));
        std::fill(out + 2 * k, out + 2 * frames, std::int16_t(0));
        while (k > 0) {
            int m;
            if (r < head_n_) {
                m = int(std::min<std::uint64_t>(std::uint64_t(k), head_n_ - r));
                std::copy_n(head_.data() + 2 * r, 2 * m, out);
            } else {  // made once written_ says so, the ring too
                const int at = int(r % ring_frames);
                m = std::min(k, ring_frames - at);
                std::copy_n(ring_.data() + 2 * at, 2 * m, out);
            }
            out += 2 * m;
            r += std::uint64_t(m);
            k -= m;
        }
        read_.store(r, std::memory_order_release);
    }
    // The sound thread: wants topping up once half of the ring is heard.
    bool hungry() const {
        return written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire) <= ring_frames / 2;
    }
    void top_up() {
        std::uint64_t w = written_.load(std::memory_order_relaxed);
        if (!src_) {  // the stream goes on after the head
            src_ = sound_info(sound).stream();
            std::int16_t skip[2 * 1024];
            for (std::uint64_t n = head_n_; n > 0;) {
                const int m = int(std::min<std::uint64_t>(n, 1024));
                src_->read(skip, m);
                n -= std::uint64_t(m);
            }
            ring_.resize(2 * std::size_t(ring_frames));
        }
        // The frames from w on go where the mixer has done with: a frame's place in the ring
        // is its number modulo the ring, and the mixer reads at most a ring behind.
        const std::uint64_t r = read_.load(std::memory_order_acquire);
        for (int room = ring_frames - int(w - r); room > 0;) {
            const int at = int(w % ring_frames), m = std::min(room, ring_frames - at);
            src_->read(ring_.data() + 2 * at, m);
            w += std::uint64_t(m);
            room -= m;
        }
        written_.store(w, std::memory_order_release);
    }

    // The channel let it go: freed by whoever tops feeds up.
    std::atomic<bool> done{false};

private:
    const std::vector<std::int16_t>& head_;  // kept by the backend for the whole run
    const std::uint64_t head_n_;
    std::unique_ptr<sound_stream> src_;  // the sound thread's
    std::vector<std::int16_t> ring_;     // made by the sound thread before its first frames
    std::atomic<std::uint64_t> written_{0}, read_{0};  // frames, since the start
};

void feed_effect(int, void* stream, int len, void* f) {
    static_cast<feed*>(f)->take(static_cast<std::int16_t*>(stream), len / 4);
}
void feed_done(int, void* f) { static_cast<feed*>(f)->done.store(true, std::memory_order_release); }

// The sounds are synthesised on a thread of their own, so that making the music holds up
// neither the first picture nor a screen change; a sound asked for before it is made starts
// as soon as it is (a frame or a few later) and counts as playing meanwhile. Of the music only
// its first samples are kept ahead, and the rest made as it plays.
class sdl_sound : public sound_backend {
public:
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !mixer::open(44100, AUDIO_S16SYS, 2, 1024)) {
            // No device: try the silent driver so the game still runs with sound "on".
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHintWithPriority("SDL_AUDIODRIVER", "dummy", SDL_HINT_OVERRIDE);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !mixer::open(44100, AUDIO_S16SYS, 2, 1024)) {
                trace("Centjes: no sound device, playing silently");
                return false;
            }
            trace("Centjes: no sound device, playing silently");
        }
        mixer::allocate(channels);
        int rate = 0, chans = 0;
        SDL_AudioFormat format = 0;
        if (mixer::query(&rate, &format, &chans) && rate > 0 && chans > 0)
            for (music_duck& d : ducks_) d.configure(rate, chans);
        ok_ = true;
        if (threaded) thread_ = std::thread([this] { run(); });
        return true;
    }
    ~sdl_sound() override {
        if (!ok_) return;
        mixer::halt(-1);  // first, so the mixer reads no feed any more
        {
            std::lock_guard<std::mutex> l(m_);
            quit_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
        mixer::close();
        live_.clear();
    }
    void play(sound_id s, int priority, bool loop) override {
        if (!ok_) return;
        if (loop && streamed(s)) {
            if (!start_feed(s, priority)) {
                pending_.push_back({s, priority, loop});
                ask(s);
            }
            return;
        }
        if (const samples* c = chunk(s)) { start(s, c, priority, loop); return; }
        if (made(s)) return;  // made, and empty
        if (!threaded) {  // no thread to make it beside: made now, as it is first played
            std::vector<std::int16_t> pcm = sound_info(s).make();
            {
                std::lock_guard<std::mutex> l(m_);
                pcm_[s] = std::move(pcm);
            }
            if (const samples* c = chunk(s)) start(s, c, priority, loop);
            return;
        }
        pending_.push_back({s, priority, loop});
        ask(s, true);
    }
    void soften(bool soft) override {
        if (!ok_ || soft == soft_) return;
        soft_ = soft;
        for (music_duck& d : ducks_) d.set_soft(soft);
    }
    void stop_all() override {
        pending_.clear();
        if (ok_) mixer::halt(-1);
    }
    bool is_playing(sound_id s) const override {
        if (!ok_) return false;
        for (auto& p : pending_) if (p.s == s) return true;
        for (int i = 0; i < channels; ++i) if (snd_[i] == s && mixer::playing(i)) return true;
        return false;
    }
    bool busy() const override {
        if (!ok_) return false;
        if (!pending_.empty()) return true;
        for (int i = 0; i < channels; ++i) if (!loop_[i] && snd_[i] >= 0 && mixer::playing(i)) return true;
        return false;
    }
    void tick() override {
        for (std::size_t i = 0; i < pending_.size();) {
            const request p = pending_[i];
            if (p.loop && streamed(p.s)) {
                if (!start_feed(p.s, p.priority)) { ++i; continue; }
                pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const samples* c = chunk(p.s);
            if (!c && !made(p.s)) { ++i; continue; }
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            if (c) start(p.s, c, p.priority, p.loop);
        }
    }

private:
    static constexpr int channels = 16;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool threaded = false;  // a browser build without threads
#else
    static constexpr bool threaded = true;
#endif
    // How often the sound thread looks whether a ring wants topping up: well within the
    // half ring (0.37 s) that is left when it does.
    static constexpr std::chrono::milliseconds top_up_every{50};
    struct request { sound_id s; int priority; bool loop; };
    using samples = std::vector<std::int16_t>;
    static std::uint32_t bytes(const samples& v) { return static_cast<std::uint32_t>(v.size() * sizeof(std::int16_t)); }
    struct wish { sound_id s; bool whole; };

    static bool streamed(sound_id s) { return threaded && sound_info(s).stream; }
    bool made(sound_id s) {
        std::lock_guard<std::mutex> l(m_);
        return pcm_.count(s) > 0;
    }
    void ask(sound_id s, bool whole = false) {
        {
            std::lock_guard<std::mutex> l(m_);
            wanted_.push_back({s, whole || !streamed(s)});
        }
        cv_.notify_all();
    }
    // The chunk of a synthesised sound once it is made; nothing before, or for an empty one.
    const samples* chunk(sound_id s) {
        auto it = chunks_.find(s);
        if (it != chunks_.end()) return it->second;
        std::lock_guard<std::mutex> l(m_);
        auto pit = pcm_.find(s);
        if (pit == pcm_.end() || pit->second.empty()) return nullptr;
        auto& pcm = pit->second;  // never changed again once made
        chunks_[s] = &pcm;
        return &pcm;
    }
    // A free channel, or the one of the lowest priority at or below this one; -1 if none.
    int channel_for(int priority) {
        for (int i = 0; i < channels; ++i) if (!mixer::playing(i)) return i;
        int best = -1;
        for (int i = 0; i < channels; ++i)
            if (prio_[i] <= priority && (best < 0 || prio_[i] < prio_[best])) best = i;
        if (best >= 0) mixer::halt(best);
        return best;
    }
    void started(int ch, sound_id s, int priority, bool loop) {
        prio_[ch] = priority;
        snd_[ch] = s;
        loop_[ch] = loop;
        mixer::volume(ch, mixer::max_volume);
        // The music ducks under a spoken sentence on its channel's last effect, after the
        // samples are in place; a channel's effects go when it stops.
        if (loop) {
            ducks_[ch].set_soft(soft_);
            ducks_[ch].restart();
            mixer::add_effect(ch, duck_effect, nullptr, &ducks_[ch]);
        }
    }
    void start(sound_id s, const samples* c, int priority, bool loop) {
        const int ch = channel_for(priority);
        if (ch >= 0 && mixer::play(ch, c->data(), bytes(*c), loop ? -1 : 0) >= 0) started(ch, s, priority, loop);
    }
    // A looping sound made as it plays starts at once if its first samples are made (false if
    // not yet).
    bool start_feed(sound_id s, int priority) {
        std::unique_ptr<feed> f;
        {
            std::lock_guard<std::mutex> l(m_);
            auto it = heads_.find(s);
            if (it == heads_.end()) return false;
            f = std::make_unique<feed>(s, it->second);
        }
        const int ch = channel_for(priority);
        if (ch < 0) return true;  // every channel busy with something that matters more
        // On the idle channel first, so that no piece of it is mixed without the music.
        if (!mixer::add_effect(ch, feed_effect, feed_done, f.get())) return true;
        if (mixer::play(ch, silent_, sizeof silent_, -1) < 0) {
            mixer::remove_effect(ch, feed_effect);
            return true;
        }
        started(ch, s, priority, true);
        {
            std::lock_guard<std::mutex> l(m_);
            live_.push_back(std::move(f));
        }
        cv_.notify_all();
        return true;
    }
    // The loop's first samples, made ahead so that it starts the moment it is played.
    static std::vector<std::int16_t> head_of(sound_id s) {
        std::vector<std::int16_t> head(2 * std::size_t(feed::head_frames));
        sound_info(s).stream()->read(head.data(), feed::head_frames);
        return head;
    }
    // The sound thread: the rings of the music playing, the sounds asked for first, then all
    // the others ahead of use.
    void run() {
        sound_id next_ahead = 0;
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            if (quit_) return;
            std::vector<feed*> hungry;
            std::erase_if(live_, [](const std::unique_ptr<feed>& f) { return f->done.load(std::memory_order_acquire); });
            for (auto& f : live_) if (f->hungry()) hungry.push_back(f.get());
            if (!hungry.empty()) {  // only this thread frees a feed: these stay
                l.unlock();
                for (feed* f : hungry) f->top_up();
                l.lock();
                continue;
            }
            wish w{-1, false};
            auto made_already = [this](const wish& x) { return x.whole ? pcm_.count(x.s) > 0 : heads_.count(x.s) > 0; };
            while (!wanted_.empty() && w.s < 0) {
                if (!made_already(wanted_.front())) w = wanted_.front();
                wanted_.pop_front();
            }
            while (w.s < 0 && next_ahead < sound_count()) {
                const wish x{next_ahead, !streamed(next_ahead)};
                if (!made_already(x)) w = x;
                ++next_ahead;
            }
            if (w.s < 0) {
                if (live_.empty()) cv_.wait(l, [&] { return quit_ || !wanted_.empty() || !live_.empty(); });
                else cv_.wait_for(l, top_up_every, [&] { return quit_ || !wanted_.empty(); });
                continue;
            }
            l.unlock();
            if (w.whole) {
                std::vector<std::int16_t> pcm = sound_info(w.s).make();
                l.lock();
                pcm_[w.s] = std::move(pcm);
            } else {
                std::vector<std::int16_t> head = head_of(w.s);
                l.lock();
                heads_.emplace(w.s, std::move(head));  // never replaced: feeds read it
            }
        }
    }

    bool ok_ = false;
    std::int16_t silent_[2 * 1024] = {};
    // Frame thread only.
    std::vector<request> pending_;
    std::map<sound_id, const samples*> chunks_;  // into pcm_, never changed once made
    int prio_[channels] = {};
    bool loop_[channels] = {};
    bool soft_ = false;
    music_duck ducks_[channels];
    sound_id snd_[channels] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Shared with the sound thread, under m_.
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<wish> wanted_;
    std::map<sound_id, std::vector<std::int16_t>> pcm_;
    std::map<sound_id, std::vector<std::int16_t>> heads_;  // never changed once made: feeds read them
    std::vector<std::unique_ptr<feed>> live_;  // freed by the sound thread
    bool quit_ = false;
    std::thread thread_;
};

class silent_sound : public sound_backend {
public:
    void play(sound_id, int, bool) override {}
    void stop_all() override {}
    bool is_playing(sound_id) const override { return false; }
};

}  // namespace

void music_duck::apply(std::int16_t* samples, int count) {
    const int frames = count / channels_;
    const float target = target_.load(std::memory_order_relaxed);
    if (fresh_.exchange(false, std::memory_order_relaxed)) gain_ = target;
    if (gain_ == 1.0f && target == 1.0f) return;  // the music as it was made, sample for sample
    for (int f = 0; f < frames; ++f) {
        if (gain_ < target) gain_ = std::min(target, gain_ + step_);
        else if (gain_ > target) gain_ = std::max(target, gain_ - step_);
        for (int c = 0; c < channels_; ++c) {
            std::int16_t& v = samples[f * channels_ + c];
            v = static_cast<std::int16_t>(std::lround(static_cast<float>(v) * gain_));
        }
    }
}

std::unique_ptr<sound_backend> open_sound() {
    auto s = std::make_unique<sdl_sound>();
    if (s->open()) return s;
    return std::make_unique<silent_sound>();
}

namespace {

class later_sound : public sound_backend {
public:
    explicit later_sound(std::function<bool()> allowed) : allowed_(std::move(allowed)) {}
    void play(sound_id s, int priority, bool loop) override {
        if (real_) { real_->play(s, priority, loop); return; }
        if (loop) loops_.push_back({s, priority});
    }
    void stop_all() override {
        if (real_) real_->stop_all();
        loops_.clear();
    }
    bool is_playing(sound_id s) const override {
        if (real_) return real_->is_playing(s);
        for (auto& l : loops_) if (l.id == s) return true;
        return false;
    }
    // Until it opens, busy once it may: the next tick opens it.
    bool busy() const override { return real_ ? real_->busy() : allowed_(); }
    void tick() override {
        if (!real_ && allowed_()) {
            real_ = open_sound();
            for (auto& l : loops_) real_->play(l.id, l.priority, true);
            loops_.clear();
        }
        if (real_) real_->tick();
    }

private:
    struct loop { sound_id id; int priority; };
    std::function<bool()> allowed_;
    std::unique_ptr<sound_backend> real_;
    std::vector<loop> loops_;
};

}  // namespace

std::unique_ptr<sound_backend> open_sound_later(std::function<bool()> allowed) {
    return std::make_unique<later_sound>(std::move(allowed));
}

}  // namespace plat
