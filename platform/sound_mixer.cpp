// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound_mixer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plat::mixer {

namespace {

// Keeps the list of channels that the game's calls change and the device's callback reads, and
// sums them into each buffer in mix(). The calls that change channels or the post-mix hold the
// device lock while they do, so mix() does not meet a half-changed channel. A channel that was
// playing ends in finish(), whether its samples ran out or it was halted, replaced, dropped by
// allocate() or closed. Closing an open device also drops the channels, so allocate() has to run
// again before play() accepts one.
struct effect {
    effect_fn f;
    effect_done_fn done;
    void* data;
};

struct channel {
    const Uint8* samples = nullptr;
    // Both count bytes; while the channel plays, at stays below bytes between passes, so mix() has
    // something to copy on each turn.
    std::uint32_t bytes = 0, at = 0;
    int loops = 0;
    bool playing = false;
    int volume = max_volume;
    std::vector<effect> effects;
};

// The device's, under its lock; the frame thread changes them only with the device locked.
// Never destroyed: a game ended by exit() (its X server gone) still has the device's thread
// mixing while the program's statics go.
struct state {
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec device_format{};  // what the device was opened with
    std::vector<channel> channels;
    std::vector<Uint8> piece;  // a channel's samples on their way into the sum
    post_fn post = nullptr;
    void* post_data = nullptr;
};
state& S = *new state;
SDL_AudioDeviceID& device = S.device;
SDL_AudioSpec& device_format = S.device_format;
std::vector<channel>& channels = S.channels;
std::vector<Uint8>& piece = S.piece;
post_fn& post = S.post;
void*& post_data = S.post_data;

// With no device open this does nothing, so the calls still work when mix() is driven by hand. The
// device must stay the same for the holder's lifetime, or the lock taken is not the one released.
struct locked {
    locked() { if (device) SDL_LockAudioDevice(device); }
    ~locked() { if (device) SDL_UnlockAudioDevice(device); }
    locked(const locked&) = delete;
    locked& operator=(const locked&) = delete;
};

bool valid(int ch) { return ch >= 0 && ch < int(channels.size()); }

// The channel stops: its effects hear so and are gone.
void finish(int ch) {
    // Runs with the device lock held: by the caller, or by SDL around the callback.
    channel& c = channels[std::size_t(ch)];
    c.playing = false;
    c.samples = nullptr;
    std::vector<effect> gone;
    // The list is taken off the channel first, so a done function finds it already stopped and
    // without effects.
    gone.swap(c.effects);
    for (const effect& e : gone)
        if (e.done) e.done(ch, e.data);
}

void callback(void*, Uint8* stream, int bytes) { mix(stream, bytes); }

}  // namespace

bool open(int rate, SDL_AudioFormat format, int chans, int frames_per_buffer) {
    close();
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = format;
    want.channels = Uint8(chans);
    want.samples = Uint16(frames_per_buffer);
    want.callback = callback;
    SDL_AudioSpec got{};
    // Nothing may change: the sounds are made in this form, and SDL converts for the card.
    const SDL_AudioDeviceID d = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (d == 0) return false;
    device_format = got;
    // For 1024 frames of two 16-bit channels this is 1024 * 2 * 16 / 8 = 4096 bytes, made here so
    // that the callback need not allocate.
    piece.assign(std::max<std::size_t>(got.size, std::size_t(frames_per_buffer) * chans * SDL_AUDIO_BITSIZE(format) / 8), 0);
    device = d;
    // SDL opens a device paused, so the callback first runs here, when the format and the piece
    // buffer are ready.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void close() {
    if (!device) return;
    {
        // Scoped so that the lock is released before the device is closed and its id cleared.
        locked l;
        for (int i = 0; i < int(channels.size()); ++i)
            if (channels[std::size_t(i)].playing) finish(i);
        channels.clear();
    }
    SDL_CloseAudioDevice(device);
    device = 0;
    device_format = {};
}

bool query(int* rate, SDL_AudioFormat* format, int* chans) {
    if (!device) return false;
    if (rate) *rate = device_format.freq;
    if (format) *format = device_format.format;
    if (chans) *chans = device_format.channels;
    return true;
}

void allocate(int n) {
    locked l;
    // Channels from n up are finished before resize drops them, so their effects still hear of it;
    // those below n carry on as they are.
    for (int i = n; i < int(channels.size()); ++i)
        if (channels[std::size_t(i)].playing) finish(i);
    channels.resize(std::size_t(std::max(n, 0)));
}

int play(int ch, const void* samples, std::uint32_t bytes, int loops) {
    if (!samples || bytes == 0) return -1;
    locked l;
    if (!valid(ch)) return -1;
    // This also drops effects added while the old sound played; those added to an idle channel
    // stay for the new one. The volume is kept either way.
    if (channels[std::size_t(ch)].playing) finish(ch);
    channel& c = channels[std::size_t(ch)];
    c.samples = static_cast<const Uint8*>(samples);
    c.bytes = bytes;
    c.at = 0;
    c.loops = loops;
    c.playing = true;
    return ch;
}

void halt(int ch) {
    locked l;
    for (int i = 0; i < int(channels.size()); ++i)
        if ((ch < 0 || i == ch) && channels[std::size_t(i)].playing) finish(i);
}

bool playing(int ch) {
    locked l;
    return valid(ch) && channels[std::size_t(ch)].playing;
}

void volume(int ch, int v) {
    locked l;
    if (valid(ch)) channels[std::size_t(ch)].volume = std::clamp(v, 0, max_volume);
}

bool add_effect(int ch, effect_fn f, effect_done_fn done, void* data) {
    if (!f) return false;
    locked l;
    if (!valid(ch)) return false;
    channels[std::size_t(ch)].effects.push_back({f, done, data});
    return true;
}

void remove_effect(int ch, effect_fn f) {
    locked l;
    if (!valid(ch)) return;
    auto& es = channels[std::size_t(ch)].effects;
    auto it = std::find_if(es.begin(), es.end(), [f](const effect& e) { return e.f == f; });
    // Only the first match goes, and its done function is not called.
    if (it != es.end()) es.erase(it);
}

void set_post_mix(post_fn f, void* data) {
    locked l;
    post = f;
    post_data = data;
}

void mix(Uint8* stream, int bytes) {
    std::memset(stream, device_format.silence, std::size_t(bytes));
    if (piece.size() < std::size_t(bytes)) piece.resize(std::size_t(bytes));  // a device that asks for more than it said
    for (int i = 0; i < int(channels.size()); ++i) {
        channel& c = channels[std::size_t(i)];
        // One buffer can span several rounds: with 4096 bytes to fill and a 3000-byte chunk with
        // loops 1, the first turn copies 3000 and the second 1096 from the start again.
        for (int done = 0; c.playing && done < bytes;) {
            const int n = int(std::min<std::uint32_t>(std::uint32_t(bytes - done), c.bytes - c.at));
            // Effects work on this copy, so the caller's samples stay unchanged for the next
            // round.
            std::memcpy(piece.data(), c.samples + c.at, std::size_t(n));
            for (const effect& e : c.effects) e.f(i, piece.data(), n, e.data);
            SDL_MixAudioFormat(stream + done, piece.data(), device_format.format, Uint32(n), c.volume);
            done += n;
            c.at += std::uint32_t(n);
            if (c.at < c.bytes) continue;
            if (c.loops != 0) {  // round again, from the start
                // A negative count is left alone and so never runs out.
                if (c.loops > 0) --c.loops;
                c.at = 0;
            } else {
                finish(i);
            }
        }
    }
    if (post) post(post_data, stream, bytes);
}

void lock() { if (device) SDL_LockAudioDevice(device); }
void unlock() { if (device) SDL_UnlockAudioDevice(device); }

}  // namespace plat::mixer
