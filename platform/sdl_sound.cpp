#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

namespace plat {

namespace {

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
        return true;
    }
    ~sdl_sound() override {
        if (!ok_) return;
        Mix_HaltChannel(-1);
        for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    void play(sound_id s, int priority, bool loop) override {
        if (!ok_) return;
        Mix_Chunk* c = chunk(s);
        if (!c) return;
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
    void soften(bool soft) override {
        if (!ok_ || soft == soft_) return;
        soft_ = soft;
        for (int i = 0; i < channels; ++i)
            if (loop_[i]) Mix_Volume(i, soft ? soft_volume : MIX_MAX_VOLUME);
    }
    void stop_all() override {
        if (ok_) Mix_HaltChannel(-1);
    }
    bool is_playing(sound_id s) const override {
        if (!ok_) return false;
        for (int i = 0; i < channels; ++i) if (snd_[i] == s && Mix_Playing(i)) return true;
        return false;
    }

private:
    static constexpr int channels = 16;
    // The music under a spoken sentence: low enough that the words stand out.
    static constexpr int soft_volume = MIX_MAX_VOLUME / 4;
    struct buf { std::vector<std::int16_t> pcm; Mix_Chunk* chunk; };
    Mix_Chunk* chunk(sound_id s) {
        auto it = chunks_.find(s);
        if (it != chunks_.end()) return it->second.chunk;
        // Made when first played, so start-up only pays for the sounds it uses.
        buf b{sound_info(s).make(), nullptr};
        if (b.pcm.empty()) return nullptr;
        auto& slot = chunks_[s];
        slot.pcm = std::move(b.pcm);
        slot.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.pcm.data()),
                                       static_cast<Uint32>(slot.pcm.size() * sizeof(std::int16_t)));
        return slot.chunk;
    }
    bool ok_ = false;
    std::map<sound_id, buf> chunks_;
    int prio_[channels] = {};
    bool loop_[channels] = {};
    bool soft_ = false;
    sound_id snd_[channels] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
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
