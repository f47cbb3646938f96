#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

namespace {

// The sounds are synthesised on a thread of their own, so that making the music holds up
// neither the first picture nor a screen change; a sound asked for before it is made starts
// as soon as it is (a frame or a few later) and counts as playing meanwhile.
class sdl_sound : public sound_backend {
public:
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            // No device: try the silent driver so the game still runs with sound "on".
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHintWithPriority("SDL_AUDIODRIVER", "dummy", SDL_HINT_OVERRIDE);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
                trace("Centjes: no sound device, playing silently");
                return false;
            }
            trace("Centjes: no sound device, playing silently");
        }
        Mix_AllocateChannels(channels);
        ok_ = true;
        if (threaded) thread_ = std::thread([this] { run(); });
        return true;
    }
    ~sdl_sound() override {
        if (!ok_) return;
        {
            std::lock_guard<std::mutex> l(m_);
            quit_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
        Mix_HaltChannel(-1);
        for (auto& [id, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    void play(sound_id s, int priority, bool loop) override {
        if (!ok_) return;
        if (Mix_Chunk* c = chunk(s)) { start(s, c, priority, loop); return; }
        if (made(s)) return;  // made, and empty
        if (!threaded) {  // no thread to make it beside: made now, as it is first played
            std::vector<std::int16_t> pcm = sound_info(s).make();
            {
                std::lock_guard<std::mutex> l(m_);
                pcm_[s] = std::move(pcm);
            }
            if (Mix_Chunk* c = chunk(s)) start(s, c, priority, loop);
            return;
        }
        pending_.push_back({s, priority, loop});
        ask(s);
    }
    void soften(bool soft) override {
        if (!ok_ || soft == soft_) return;
        soft_ = soft;
        for (int i = 0; i < channels; ++i)
            if (loop_[i]) Mix_Volume(i, soft ? soft_volume : MIX_MAX_VOLUME);
    }
    void stop_all() override {
        pending_.clear();
        if (ok_) Mix_HaltChannel(-1);
    }
    bool is_playing(sound_id s) const override {
        if (!ok_) return false;
        for (auto& p : pending_) if (p.s == s) return true;
        for (int i = 0; i < channels; ++i) if (snd_[i] == s && Mix_Playing(i)) return true;
        return false;
    }
    void tick() override {
        for (std::size_t i = 0; i < pending_.size();) {
            Mix_Chunk* c = chunk(pending_[i].s);
            if (!c && !made(pending_[i].s)) { ++i; continue; }
            request p = pending_[i];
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
    // The music under a spoken sentence: low enough that the words stand out.
    static constexpr int soft_volume = MIX_MAX_VOLUME / 4;
    struct request { sound_id s; int priority; bool loop; };

    bool made(sound_id s) {
        std::lock_guard<std::mutex> l(m_);
        return pcm_.count(s) > 0;
    }
    void ask(sound_id s) {
        {
            std::lock_guard<std::mutex> l(m_);
            wanted_.push_back(s);
        }
        cv_.notify_all();
    }
    // The chunk of a synthesised sound once it is made; nothing before, or for an empty one.
    Mix_Chunk* chunk(sound_id s) {
        auto it = chunks_.find(s);
        if (it != chunks_.end()) return it->second;
        std::lock_guard<std::mutex> l(m_);
        auto pit = pcm_.find(s);
        if (pit == pcm_.end() || pit->second.empty()) return nullptr;
        auto& pcm = pit->second;  // never changed again once made
        Mix_Chunk* c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                         static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
        chunks_[s] = c;
        return c;
    }
    void start(sound_id s, Mix_Chunk* c, int priority, bool loop) {
        int ch = -1;
        for (int i = 0; i < channels; ++i) if (!Mix_Playing(i)) { ch = i; break; }
        if (ch < 0) {  // all busy: the lowest priority at or below this one gives way
            int best = -1;
            for (int i = 0; i < channels; ++i)
                if (prio_[i] <= priority && (best < 0 || prio_[i] < prio_[best])) best = i;
            if (best < 0) return;
            Mix_HaltChannel(best);
            ch = best;
        }
        if (Mix_PlayChannel(ch, c, loop ? -1 : 0) >= 0) {
            prio_[ch] = priority;
            snd_[ch] = s;
            loop_[ch] = loop;
            Mix_Volume(ch, loop && soft_ ? soft_volume : MIX_MAX_VOLUME);
        }
    }
    // The sound thread: the sounds asked for first, then all the others ahead of use.
    void run() {
        sound_id next_ahead = 0;
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            if (quit_) return;
            sound_id s = -1;
            while (!wanted_.empty() && s < 0) {
                if (!pcm_.count(wanted_.front())) s = wanted_.front();
                wanted_.pop_front();
            }
            while (s < 0 && next_ahead < sound_count()) {
                if (!pcm_.count(next_ahead)) s = next_ahead;
                ++next_ahead;
            }
            if (s < 0) { cv_.wait(l, [&] { return quit_ || !wanted_.empty(); }); continue; }
            l.unlock();
            std::vector<std::int16_t> pcm = sound_info(s).make();
            l.lock();
            pcm_[s] = std::move(pcm);
        }
    }

    bool ok_ = false;
    // Frame thread only.
    std::vector<request> pending_;
    std::map<sound_id, Mix_Chunk*> chunks_;
    int prio_[channels] = {};
    bool loop_[channels] = {};
    bool soft_ = false;
    sound_id snd_[channels] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Shared with the sound thread, under m_.
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<sound_id> wanted_;
    std::map<sound_id, std::vector<std::int16_t>> pcm_;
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
