// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/synth.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace synth {
namespace {

// A sound is made the first time it is played, while the game runs, so speed matters here. Two things keep it fast: no
// std::sin per sample (a partial is a phasor that one complex multiplication turns, and
// shrinks for its decay, from sample to sample), and the mix is made in short blocks from
// start to end, so it stays in cache and the only big buffer ever touched is the result.

// ---- Vector helpers ---------------------------------------------------------------------
// Four lanes in one SSE/NEON register, written out by hand: at -O2 the compiler leaves loops
// of unknown length scalar.
typedef float f4 __attribute__((vector_size(16)));
typedef std::int32_t i4 __attribute__((vector_size(16)));

inline f4 load4(const float* p) {
    f4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store4(float* p, f4 v) { std::memcpy(p, &v, sizeof v); }

// Stereo frames four at a time: one 32-bit lane holds one frame's two 16-bit samples, the
// left one first in memory, as the sound device takes them in the machine's own byte order.
// So the left sample is the lane's low half on a little-endian machine and its high half on
// a big-endian one.
constexpr bool little_endian = std::endian::native == std::endian::little;
constexpr int left_shift = little_endian ? 0 : 16, right_shift = 16 - left_shift;
// The sample in a lane's half at `shift`, sign and all.
inline i4 half_at(i4 frames, int shift) { return (frames << (16 - shift)) >> 16; }
inline i4 left_of(i4 frames) { return half_at(frames, left_shift); }
inline i4 right_of(i4 frames) { return half_at(frames, right_shift); }
// Writes four stereo frames from four left and four right samples (each within 16 bits).
inline void store_frames(std::int16_t* out, i4 left, i4 right) {
    const i4 frames = ((left & 0xFFFF) << left_shift) | ((right & 0xFFFF) << right_shift);
    std::memcpy(out, &frames, sizeof frames);
}

// out[i] += g * in[i]
void add_scaled(float* out, const float* in, int n, float g) {
    int i = 0;
    for (; i + 4 <= n; i += 4) store4(out + i, load4(out + i) + g * load4(in + i));
    for (; i < n; ++i) out[i] += g * in[i];
}

// ---- Oscillators ------------------------------------------------------------------------

constexpr int lanes = 8;

// One partial: amp * r^i * sin(phase_i). A steady pitch runs eight samples side by side, each
// lane turned by eight samples' worth at a time, which vectorises. A sliding pitch (only the
// knock, a few thousand samples) turns one sample at a time, in double, by a turn that itself
// turns, so its frequency moves in a straight line and then holds.
struct partial_osc {
    bool glide = false;
    int left = 0;  // samples still worth making
    f4 re0{}, re1{}, im0{}, im1{};
    float c = 1, s = 0;
    double zr = 0, zi = 0, tr = 1, ti = 0, ur = 1, ui = 0;
    int glide_left = 0;
};

// w: radians per sample.
partial_osc steady_osc(double w, double r, float amp, int length) {
    partial_osc o;
    o.left = length;
    for (int j = 0; j < 4; ++j) {
        const double a0 = amp * std::pow(r, j), a1 = amp * std::pow(r, j + 4);
        o.re0[j] = float(a0 * std::cos(j * w));
        o.im0[j] = float(a0 * std::sin(j * w));
        o.re1[j] = float(a1 * std::cos((j + 4) * w));
        o.im1[j] = float(a1 * std::sin((j + 4) * w));
    }
    const double rn = std::pow(r, lanes);
    o.c = float(rn * std::cos(lanes * w));
    o.s = float(rn * std::sin(lanes * w));
    return o;
}

// From w_from to w_to over glide_frames samples, then steady.
partial_osc gliding_osc(double w_from, double w_to, int glide_frames, double r, float amp,
                        int length) {
    partial_osc o;
    o.glide = true;
    o.left = length;
    o.zr = amp;
    o.tr = r * std::cos(w_from);
    o.ti = r * std::sin(w_from);
    const double dw = (w_to - w_from) / glide_frames;
    o.ur = std::cos(dw);
    o.ui = std::sin(dw);
    o.glide_left = glide_frames;
    return o;
}

// Adds the next count samples (a multiple of eight) of the partial to out.
void add_block(partial_osc& o, float* out, int count) {
    if (o.glide) {
        for (int i = 0; i < count; ++i) {
            out[i] += float(o.zi);
            const double zr = o.zr * o.tr - o.zi * o.ti;
            o.zi = o.zr * o.ti + o.zi * o.tr;
            o.zr = zr;
            if (o.glide_left > 0) {
                --o.glide_left;
                const double tr = o.tr * o.ur - o.ti * o.ui;
                o.ti = o.tr * o.ui + o.ti * o.ur;
                o.tr = tr;
            }
        }
    } else {
        // Locals, so the state stays in registers rather than going through memory that out
        // might alias.
        f4 re0 = o.re0, re1 = o.re1, im0 = o.im0, im1 = o.im1;
        const float c = o.c, s = o.s;
        for (int i = 0; i < count; i += lanes) {
            store4(out + i, load4(out + i) + im0);
            store4(out + i + 4, load4(out + i + 4) + im1);
            const f4 x0 = re0 * c - im0 * s, x1 = re1 * c - im1 * s;
            im0 = re0 * s + im0 * c;
            im1 = re1 * s + im1 * c;
            re0 = x0;
            re1 = x1;
        }
        o.re0 = re0;
        o.re1 = re1;
        o.im0 = im0;
        o.im1 = im1;
    }
    o.left -= count;
}

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// ---- Voices -----------------------------------------------------------------------------
// A voice is a few sine partials, each fading at its own rate, under one envelope: a smooth
// attack, a hold for the note's length, then a release to silence. Upper partials fade faster,
// as on a struck bar, so every note starts a little bright and mellows.

struct partial {
    double ratio;  // times the note's frequency
    float amp;
    double decay;  // seconds to fall to 1/e; 0 holds
};

struct voice {
    std::array<partial, 3> partials;
    double attack, release;  // seconds
};

// Music box: clear, sweet, rings on.
constexpr voice music_box{{{{1, 1.0f, 0.8}, {2, 0.22f, 0.3}, {3, 0.05f, 0.15}}}, 0.004, 0.15};
// Soft mallet, a wooden marimba-like plink; the fourth partial is a bar's own overtone.
constexpr voice mallet{{{{1, 1.0f, 0.45}, {4, 0.10f, 0.04}, {2, 0.04f, 0.2}}}, 0.006, 0.10};
// Soft round bass; the second and third partials let small tablet speakers hint at it.
constexpr voice soft_bass{{{{1, 1.0f, 1.2}, {2, 0.35f, 0.5}, {3, 0.10f, 0.3}}}, 0.015, 0.12};
// Ocarina-like, breathy slow attack, nearly sustained: the calm melody.
constexpr voice ocarina{{{{1, 1.0f, 3.0}, {2, 0.12f, 2.0}, {3, 0.04f, 1.5}}}, 0.09, 0.25};
// Small bell for the chime.
constexpr voice bell{{{{1, 1.0f, 0.16}, {2, 0.35f, 0.08}, {3, 0.12f, 0.05}}}, 0.003, 0.06};
// Felt-covered knock for a wrong answer: low, nothing above the third partial, all fading
// fast. The second and third carry it on tablet speakers, which hardly play the first.
constexpr voice knock{{{{1, 1.0f, 0.09}, {2, 0.45f, 0.06}, {3, 0.15f, 0.04}}}, 0.006, 0.05};

// One note to play.
struct tone {
    const voice* v = nullptr;
    double start = 0;     // seconds
    double length = 0;    // seconds held; the voice's release follows
    double hz = 440;
    double glide_to = 0;  // if set, the pitch slides to this over glide_time
    double glide_time = 0;
    double ring = 1;      // stretches every partial's decay
    float gain = 1;
    float pan = 0;        // -1 left .. 1 right
};

// A tone as the mixer holds it: times in samples from the start of the sound.
struct sounding {
    int start = 0, hold = 0, attack = 0, release = 0, total = 0;
    float inv_attack = 1, inv_release = 1;
    float gl = 1, gr = 1;  // pan; the tone's gain is in its partials
    int n_osc = 0;
    std::array<partial_osc, 3> osc;
};

// Starts are put on a multiple of eight samples (0.2 ms at most, far below hearing), so a
// tone's blocks stay whole numbers of eight-sample steps.
int aligned_frame(double seconds) { return int(std::lround(seconds * sample_rate)) & ~7; }

sounding start_tone(const tone& t, int shift) {
    const voice& v = *t.v;
    sounding s;
    s.start = aligned_frame(t.start) + shift;
    s.hold = std::max(1, int(std::lround(t.length * sample_rate)));
    s.attack = std::max(1, int(std::lround(v.attack * sample_rate)));
    s.release = std::max(1, int(std::lround(v.release * sample_rate)));
    s.total = s.hold + s.release;
    s.inv_attack = 1.0f / float(s.attack);
    s.inv_release = 1.0f / float(s.release);
    // Constant-power pan, unity in both channels at the centre.
    const double angle = (double(t.pan) + 1) * std::numbers::pi / 4;
    s.gl = float(std::cos(angle) * std::numbers::sqrt2);
    s.gr = float(std::sin(angle) * std::numbers::sqrt2);

    const bool glide = t.glide_to > 0;
    const int glide_frames = std::max(1, int(std::lround(t.glide_time * sample_rate)));
    const double top = std::max(t.hz, t.glide_to);
    for (const partial& p : v.partials) {
        if (p.amp <= 0 || top * p.ratio >= 0.45 * sample_rate) continue;  // no aliasing
        const double r = p.decay > 0 ? std::exp(-1.0 / (p.decay * t.ring * sample_rate)) : 1.0;
        // Stop a partial once it is 80 dB down; most upper partials are gone early.
        int n = s.total;
        if (r < 1) n = std::min(s.total, int(std::log(1e-4 / p.amp) / std::log(r)) + 1);
        const double w = 2 * std::numbers::pi * t.hz * p.ratio / sample_rate;
        s.osc[std::size_t(s.n_osc++)] =
            glide ? gliding_osc(w, w * t.glide_to / t.hz, glide_frames, r, p.amp * t.gain, n)
                  : steady_osc(w, r, p.amp * t.gain, n);
    }
    return s;
}

// Adds samples [age, age + count) of a tone to bus, which has room for count rounded up to
// eight. Between attack and release the partials go straight in; around them, through tmp
// to be shaped.
void render(sounding& s, int age, int count, float* bus, float* tmp) {
    const int whole = (count + lanes - 1) / lanes * lanes;
    const bool plain = age >= s.attack && age + whole <= s.hold;
    float* out = plain ? bus : tmp;
    if (!plain) std::fill_n(tmp, whole, 0.0f);
    for (int k = 0; k < s.n_osc; ++k)
        if (s.osc[std::size_t(k)].left > 0) add_block(s.osc[std::size_t(k)], out, whole);
    if (plain) return;
    // Smoothstep over linear attack and release ramps: no corner, so no click.
    const f4 step{0, 1, 2, 3};
    for (int i = 0; i < whole; i += 4) {
        const f4 at = float(age + i) + step;
        f4 up = at * s.inv_attack;
        up = up < 1.0f ? up : f4{} + 1.0f;
        f4 down = (float(s.total) - at) * s.inv_release;
        down = at < float(s.hold) ? f4{} + 1.0f : down;
        const f4 e = up < down ? up : down;
        store4(tmp + i, load4(tmp + i) * (e * e * (3.0f - 2.0f * e)));
    }
    add_scaled(bus, tmp, count, 1.0f);
}

// ---- Mixer ------------------------------------------------------------------------------

// Cross-channel echoes: a little room around the music.
struct echo_tap {
    double delay;  // seconds
    float gain;
};

struct mix_setup {
    int frames = 0;
    // A loop's last notes ring on into its start, and its end echoes into its start, exactly
    // as when the player goes round: no click at the loop point.
    bool loop = false;
    std::vector<echo_tap> echoes;
    double peak_dbfs = 0;
};

constexpr int block = 512;

struct pass_result {
    float peak = 0;        // of the float mix
    bool clamped = false;  // some sample did not fit in 16 bits at the gain used
};

int delay_frames(const echo_tap& e) { return int(std::lround(e.delay * sample_rate)); }

// The tones to mix in start order, and how far before frame 0 the mix begins.
struct tone_queue {
    std::vector<sounding> tones;
    int pre = 0;  // whole blocks before frame 0
};

// A loop starts early, in the end of its previous round: the tones that sound there, moved
// back a round, fill the echo memory and ring on into the start. The early start reaches
// back to the first of those tones, as a tone is made from its beginning.
tone_queue queue_tones(const std::vector<tone>& tones, const mix_setup& setup, int longest_delay) {
    const int n = setup.frames;
    tone_queue q;
    int earliest = 0;
    for (const tone& t : tones) {
        const sounding s = start_tone(t, 0);
        if (s.start < n) q.tones.push_back(s);
        if (setup.loop && s.start + s.total > n - longest_delay) {
            q.tones.push_back(start_tone(t, -n));
            earliest = std::min(earliest, q.tones.back().start);
        }
    }
    std::stable_sort(q.tones.begin(), q.tones.end(),
                     [](const sounding& a, const sounding& b) { return a.start < b.start; });
    q.pre = (std::max(-earliest, setup.loop ? longest_delay : 0) + block - 1) / block * block;
    return q;
}

// One mono bus per pan position: each tone is added once, and each bus panned once a block.
struct bus {
    float gl, gr;
    alignas(16) float x[block + lanes];
};

// The tones sounding in a block, each rendered into the bus of its pan.
class bus_mixer {
public:
    explicit bus_mixer(const std::vector<sounding>& queue) : queue_(queue), bus_of_(queue.size()) {
        for (std::size_t q = 0; q < queue.size(); ++q) {
            std::size_t b = 0;
            while (b < buses_.size() && (buses_[b].gl != queue[q].gl || buses_[b].gr != queue[q].gr)) ++b;
            if (b == buses_.size()) buses_.push_back({queue[q].gl, queue[q].gr, {}});
            bus_of_[q] = int(b);
        }
    }

    // The dry stereo mix of frames [t, t + len) into bl and br.
    void mix(int t, int len, float* bl, float* br) {
        std::fill_n(bl, len, 0.0f);
        std::fill_n(br, len, 0.0f);
        for (bus& b : buses_) std::fill_n(b.x, block + lanes, 0.0f);
        while (next_ < queue_.size() && queue_[next_].start < t + len) {
            live_bus_.push_back(bus_of_[next_]);
            live_.push_back(queue_[next_++]);
        }
        for (std::size_t k = 0; k < live_.size();) {
            sounding& s = live_[k];
            const int off = std::max(0, s.start - t);
            const int age = t + off - s.start;
            const int count = std::min(len - off, s.total - age);
            render(s, age, count, buses_[std::size_t(live_bus_[k])].x + off, tmp_);
            if (age + count >= s.total) {
                live_[k] = live_.back();
                live_.pop_back();
                live_bus_[k] = live_bus_.back();
                live_bus_.pop_back();
            } else {
                ++k;
            }
        }
        for (const bus& b : buses_) {
            add_scaled(bl, b.x, len, b.gl);
            add_scaled(br, b.x, len, b.gr);
        }
    }

private:
    const std::vector<sounding>& queue_;
    std::vector<bus> buses_;
    std::vector<int> bus_of_;
    std::vector<sounding> live_;
    std::vector<int> live_bus_;
    std::size_t next_ = 0;
    alignas(16) float tmp_[block + lanes];
};

// Cross-channel echoes of the dry mix: a memory of the last dry samples, just long enough for
// the longest echo of a whole block.
class echo_room {
public:
    echo_room(const std::vector<echo_tap>& echoes, int longest_delay)
        : echoes_(echoes), ring_(longest_delay + block) {
        dry_l_.resize(std::size_t(echoes.empty() ? 0 : ring_));
        dry_r_.resize(dry_l_.size());
    }

    // Remembers the dry block at u (counted from the mix's start, never negative) and adds the
    // echoes of earlier blocks to the wet one.
    void add(int u, int len, const float* bl, const float* br, float* wl, float* wr) {
        if (echoes_.empty()) return;
        for (int i = 0; i < len;) {
            const int at = (u + i) % ring_, m = std::min(len - i, ring_ - at);
            std::copy_n(bl + i, m, dry_l_.data() + at);
            std::copy_n(br + i, m, dry_r_.data() + at);
            i += m;
        }
        for (const echo_tap& e : echoes_) {
            const int d = delay_frames(e);
            for (int i = 0; i < len;) {
                const int at = ((u + i - d) % ring_ + ring_) % ring_, m = std::min(len - i, ring_ - at);
                add_scaled(wl + i, dry_r_.data() + at, m, e.gain);
                add_scaled(wr + i, dry_l_.data() + at, m, e.gain);
                i += m;
            }
        }
    }

private:
    const std::vector<echo_tap>& echoes_;
    int ring_;
    std::vector<float> dry_l_, dry_r_;
};

// Writes a block as interleaved 16-bit frames at `gain`, noting the float peak.
void write_pcm(const float* wl, const float* wr, int len, float gain, std::int16_t* o, pass_result& res) {
    f4 hi{}, lo{};
    int i = 0;
    for (; i + 4 <= len; i += 4) {
        const f4 x = load4(wl + i), y = load4(wr + i);
        hi = x > hi ? x : hi;
        hi = y > hi ? y : hi;
        lo = x < lo ? x : lo;
        lo = y < lo ? y : lo;
        auto pcm = [gain](f4 v) {
            v *= gain;
            v = v > 32766.0f ? f4{} + 32766.0f : v;
            v = v < -32766.0f ? f4{} - 32766.0f : v;
            return __builtin_convertvector(v + (v < 0 ? f4{} - 0.5f : f4{} + 0.5f), i4);
        };
        store_frames(o + 2 * i, pcm(x), pcm(y));
    }
    for (int j = 0; j < 4; ++j) res.peak = std::max({res.peak, hi[j], -lo[j]});
    for (; i < len; ++i) {
        res.peak = std::max({res.peak, std::abs(wl[i]), std::abs(wr[i])});
        o[2 * i] = std::int16_t(std::lround(std::clamp(wl[i] * gain, -32766.0f, 32766.0f)));
        o[2 * i + 1] = std::int16_t(std::lround(std::clamp(wr[i] * gain, -32766.0f, 32766.0f)));
    }
}

int longest_delay_of(const mix_setup& setup) {
    int longest = 0;
    for (const echo_tap& e : setup.echoes) longest = std::max(longest, delay_frames(e));
    return longest;
}

// One round of a mix, a block at a time from the start of its lead-in. The whole buffer and the
// music made as it plays both come from here, so they are the same samples.
class block_mixer {
public:
    block_mixer(const std::vector<tone>& tones, const mix_setup& setup)
        : n_(setup.frames),
          queue_(queue_tones(tones, setup, longest_delay_of(setup))),
          dry_(queue_.tones),
          room_(setup.echoes, longest_delay_of(setup)),
          t_(-queue_.pre) {}
    block_mixer(const block_mixer&) = delete;  // dry_ and room_ point into the queue and setup
    block_mixer& operator=(const block_mixer&) = delete;

    // Writes the next block of the round as 16-bit frames at `gain` per unit of the float mix
    // (room for `block` frames), noting its peak; its length in frames, 0 once the round is over.
    int next(float gain, std::int16_t* out, pass_result& res) {
        alignas(16) float bl[block], br[block], wl[block], wr[block];
        while (t_ < n_) {
            const int t = t_, len = std::min(block, n_ - t);
            t_ += block;
            dry_.mix(t, len, bl, br);
            std::copy_n(bl, len, wl);
            std::copy_n(br, len, wr);
            room_.add(t + queue_.pre, len, bl, br, wl, wr);
            if (t < 0) continue;  // the previous round: heard only through its tails and echoes
            write_pcm(wl, wr, len, gain, out, res);
            return len;
        }
        return 0;
    }

private:
    int n_;
    tone_queue queue_;
    bus_mixer dry_;
    echo_room room_;
    int t_;
};

// Mixes from start to end, writing 16-bit samples at `gain` per unit of the float mix.
pass_result mix_pass(const std::vector<tone>& tones, const mix_setup& setup, float gain,
                     std::vector<std::int16_t>& out) {
    block_mixer mixer(tones, setup);
    out.assign(std::size_t(setup.frames) * 2, 0);
    pass_result res;
    std::size_t at = 0;
    while (const int len = mixer.next(gain, out.data() + at, res)) at += 2 * std::size_t(len);
    res.clamped = res.peak * gain > 32766.0f;
    return res;
}

// The same, keeping only the peak.
pass_result peak_pass(const std::vector<tone>& tones, const mix_setup& setup, float gain) {
    block_mixer mixer(tones, setup);
    std::int16_t scratch[2 * block];
    pass_result res;
    while (mixer.next(gain, scratch, res) > 0) {}
    res.clamped = res.peak * gain > 32766.0f;
    return res;
}

// o[i] *= k, rounded half away from zero, eight samples at a time from o.
void scale_pcm(std::int16_t* o, int n, float k) {
    int i = 0;
    auto scaled = [k](i4 q) {
        f4 x = __builtin_convertvector(q, f4) * k;
        return __builtin_convertvector(x + (x < 0 ? f4{} - 0.5f : f4{} + 0.5f), i4);
    };
    for (; i + 8 <= n; i += 8) {
        i4 v;
        std::memcpy(&v, o + i, sizeof v);
        store_frames(o + i, scaled(left_of(v)), scaled(right_of(v)));
    }
    for (; i < n; ++i) o[i] = std::int16_t(std::lround(float(o[i]) * k));
}

// Every sound is set by its peak, so the effects always stand the same distance above the
// music. The peak is known only once everything is mixed, so the mix is written at a rough
// level first and then scaled; only if that rough level clipped is it mixed again.
constexpr float rough = 8192;  // room for a mix peak of four before anything clips

// How a sound's float mix becomes its samples: written at `gain`, then times `k` if `scale`.
struct level {
    float gain = rough;
    bool scale = false;
    float k = 1;
};

level level_of(const pass_result& first, const mix_setup& setup) {
    const float target = float(32768.0 * std::pow(10.0, setup.peak_dbfs / 20.0));
    level lv;
    if (first.peak <= 0) return lv;
    if (first.clamped) {
        lv.gain = target / first.peak;
        return lv;
    }
    lv.scale = true;
    lv.k = target / (first.peak * rough);
    return lv;
}

std::vector<std::int16_t> mix_down(const std::vector<tone>& tones, const mix_setup& setup) {
    std::vector<std::int16_t> out;
    const level lv = level_of(mix_pass(tones, setup, rough, out), setup);
    if (lv.scale) scale_pcm(out.data(), int(out.size()), lv.k);
    else if (lv.gain != rough) mix_pass(tones, setup, lv.gain, out);
    return out;
}

// A loop made a block at a time as it is read, and begun again after its last block; the
// level comes from one whole pass, made once.
class mixed_loop final : public loop_stream {
public:
    mixed_loop(std::vector<tone> tones, mix_setup setup, level lv)
        : tones_(std::move(tones)), setup_(std::move(setup)), lv_(lv) {}

    void read(std::int16_t* out, int frames) override {
        while (frames > 0) {
            if (at_ == have_) {
                if (!mixer_) mixer_ = std::make_unique<block_mixer>(tones_, setup_);
                pass_result res;
                have_ = mixer_->next(lv_.gain, pcm_, res);
                at_ = 0;
                if (have_ == 0) {  // the round is over: the next begins
                    mixer_.reset();
                    continue;
                }
                if (lv_.scale) scale_pcm(pcm_, 2 * have_, lv_.k);
            }
            const int m = std::min(frames, have_ - at_);
            std::copy_n(pcm_ + 2 * at_, 2 * m, out);
            out += 2 * m;
            at_ += m;
            frames -= m;
        }
    }
    int frames() const override { return setup_.frames; }

private:
    std::vector<tone> tones_;
    mix_setup setup_;
    level lv_;
    std::unique_ptr<block_mixer> mixer_;
    std::int16_t pcm_[2 * block];
    int have_ = 0, at_ = 0;  // frames in pcm_, and read of them
};

constexpr double effect_peak_dbfs = -3;
constexpr double music_peak_dbfs = -14;

// ---- Music ------------------------------------------------------------------------------

struct note {
    float pitch;  // MIDI number, 60 = middle C
    float beat;   // start
    float beats;  // length held
    float vel;
};

struct track {
    const voice* v;
    float pan;
    std::vector<note> notes;
};

struct chord {
    int root;  // MIDI
    bool minor;
};

// A loop of whole bars: whole beats of whole samples, so the loop point is a bar line.
struct loop_score {
    std::vector<tone> tones;
    mix_setup setup;
};

loop_score score_loop(double bpm, int beats, const std::vector<track>& tracks, std::vector<echo_tap> echoes) {
    const double beat_s = 60.0 / bpm;
    loop_score score;
    for (const track& p : tracks)
        for (const note& n : p.notes) {
            tone t;
            t.v = p.v;
            t.start = n.beat * beat_s;
            t.length = n.beats * beat_s;
            t.hz = midi_hz(n.pitch);
            t.gain = n.vel;
            t.pan = p.pan;
            score.tones.push_back(t);
        }
    score.setup.frames = int(std::lround(beats * beat_s * sample_rate));
    score.setup.loop = true;
    score.setup.echoes = std::move(echoes);
    score.setup.peak_dbfs = music_peak_dbfs;
    return score;
}

std::vector<std::int16_t> render_loop(const loop_score& score) { return mix_down(score.tones, score.setup); }

std::unique_ptr<loop_stream> stream_loop(const loop_score& score, const level& lv) {
    return std::make_unique<mixed_loop>(score.tones, score.setup, lv);
}

level measure_loop(const loop_score& score) {
    return level_of(peak_pass(score.tones, score.setup, rough), score.setup);
}

// Menu: C major, 4/4, 120 bpm, eight bars (16 s). Music box tune over an "oom-pah" of soft
// bass and mallet chords. The last beat rests, a breath before the tune starts again.
std::vector<track> menu_tune() {
    track melody{&music_box, -0.2f, {
        {79, 0, 1, 1}, {76, 1, .5f, .8f}, {79, 1.5f, .5f, .85f}, {84, 2, 1, 1}, {79, 3, 1, .85f},
        {81, 4, 1, 1}, {84, 5, .5f, .8f}, {81, 5.5f, .5f, .85f}, {76, 6, 2, .9f},
        {77, 8, 1, 1}, {81, 9, .5f, .8f}, {84, 9.5f, .5f, .85f}, {81, 10, 1, .9f}, {77, 11, 1, .85f},
        {79, 12, 1.5f, 1}, {81, 13.5f, .5f, .8f}, {83, 14, 1, .9f}, {86, 15, 1, .9f},
        {88, 16, 1, 1}, {86, 17, .5f, .8f}, {84, 17.5f, .5f, .85f}, {79, 18, 1, .9f}, {76, 19, 1, .85f},
        {81, 20, 1, 1}, {83, 21, .5f, .8f}, {84, 21.5f, .5f, .85f}, {88, 22, 2, .9f},
        {86, 24, 1, 1}, {84, 25, .5f, .8f}, {81, 25.5f, .5f, .85f}, {77, 26, 1, .9f}, {81, 27, 1, .85f},
        {83, 28, 1, 1}, {81, 29, .5f, .8f}, {79, 29.5f, .5f, .85f}, {74, 30, 1.5f, .9f},
    }};
    // C | Am | F | G | C | Am | Dm | G
    const std::array<chord, 8> bars{{{48, false}, {45, true}, {41, false}, {43, false},
                                     {48, false}, {45, true}, {38, true}, {43, false}}};
    track bass{&soft_bass, 0.0f, {}};
    track chords{&mallet, 0.25f, {}};
    for (int b = 0; b < int(bars.size()); ++b) {
        const chord c = bars[std::size_t(b)];
        const float at = float(4 * b);
        const int third = c.minor ? 3 : 4;
        // Root on one, the fifth on three, whichever way keeps it low.
        const int fifth = c.root + 7 > 50 ? c.root - 5 : c.root + 7;
        bass.notes.push_back({float(c.root), at, 1.5f, .55f});
        bass.notes.push_back({float(fifth), at + 2, 1.5f, .45f});
        // The chord around middle C on two and four, under the tune.
        int r = c.root;
        while (r < 55) r += 12;
        for (float off : {1.0f, 3.0f})
            for (int iv : {0, third, 7}) {
                int p = r + iv;
                if (p > 67) p -= 12;
                chords.notes.push_back({float(p), at + off, .5f, .2f});
            }
    }
    return {melody, bass, chords};
}

// Games and splash: F major, 3/4, 90 bpm, eight bars (16 s). A slow rocking arpeggio with a
// few long ocarina notes on top; nothing that pulls a child's eyes away from the money.
std::vector<track> game_tune() {
    track melody{&ocarina, -0.15f, {
        {72, 0, 2, .5f}, {69, 2, 1, .4f},
        {74, 3, 2, .5f}, {77, 5, 1, .4f},
        {77, 6, 2, .5f}, {74, 8, 1, .4f},
        {76, 9, 2, .5f}, {72, 11, 1, .4f},
        {81, 12, 2, .5f}, {79, 14, 1, .4f},
        {76, 15, 2, .5f}, {72, 17, 1, .4f},
        {74, 18, 2, .5f}, {70, 20, 1, .4f},
        {72, 21, 1, .45f}, {67, 22, 1.5f, .4f},
    }};
    // F | Dm | Bb | C | F | Am | Gm | C
    const std::array<chord, 8> bars{{{53, false}, {50, true}, {46, false}, {48, false},
                                     {53, false}, {45, true}, {43, true}, {48, false}}};
    track arp{&mallet, 0.2f, {}};
    track bass{&soft_bass, 0.0f, {}};
    for (int b = 0; b < int(bars.size()); ++b) {
        const chord c = bars[std::size_t(b)];
        const float at = float(3 * b);
        const int third = c.minor ? 15 : 16;
        // Root, fifth, octave, tenth, octave, fifth: rises and falls within the bar.
        const std::array<int, 6> steps{0, 7, 12, third, 12, 7};
        for (int j = 0; j < 6; ++j)
            arp.notes.push_back({float(c.root + steps[std::size_t(j)]), at + .5f * float(j), 1,
                                 j == 0 ? .38f : .3f});
        const int low = c.root - 12 >= 36 ? c.root - 12 : c.root;
        bass.notes.push_back({float(low), at, 3, .4f});
    }
    return {melody, arp, bass};
}

mix_setup effect(double seconds) {
    mix_setup setup;
    setup.frames = int(std::lround(seconds * sample_rate));
    setup.peak_dbfs = effect_peak_dbfs;
    return setup;
}

}  // namespace

double seconds(const std::vector<std::int16_t>& s) { return double(s.size()) / 2.0 / sample_rate; }

// Do-mi-sol, quick and rising, panned a little from left to right. The last bell rings a
// little longer; all of it is over by 0.34 s.
std::vector<std::int16_t> snd_good() {
    std::vector<tone> tones;
    struct step {
        double at, hold, ring;
        int pitch;
        float gain, pan;
    };
    for (const step& s : {step{0.00, 0.08, 1.0, 84, .8f, -.25f}, step{0.06, 0.08, 1.0, 88, .8f, 0.0f},
                          step{0.12, 0.15, 1.3, 91, 1.0f, .25f}}) {
        tone t;
        t.v = &bell;
        t.start = s.at;
        t.length = s.hold;
        t.ring = s.ring;
        t.hz = midi_hz(s.pitch);
        t.gain = s.gain;
        t.pan = s.pan;
        tones.push_back(t);
    }
    return mix_down(tones, effect(0.34));
}

// Sol-do-mi-sol up to a ringing high do, on the music box and the bell together: a little
// fanfare for a finished series, over in 0.8 s.
std::vector<std::int16_t> snd_hoera() {
    std::vector<tone> tones;
    struct step { double at, hold; int pitch; float gain, pan; };
    for (const step& s : {step{0.00, 0.09, 79, .7f, -.3f}, step{0.10, 0.09, 84, .75f, -.15f},
                          step{0.20, 0.09, 88, .8f, 0.0f}, step{0.30, 0.09, 91, .85f, .15f},
                          step{0.42, 0.22, 96, 1.0f, .3f}}) {
        for (const voice* v : {&music_box, &bell}) {
            tone t;
            t.v = v;
            t.start = s.at;
            t.length = s.hold;
            t.ring = v == &bell ? 1.4 : 0.8;
            t.hz = midi_hz(s.pitch);
            t.gain = s.gain * (v == &bell ? 0.6f : 0.5f);
            t.pan = s.pan;
            tones.push_back(t);
        }
    }
    return mix_down(tones, effect(0.8));
}

// A soft knock whose pitch drops a fifth as it fades: says "not that one" without a buzzer.
std::vector<std::int16_t> snd_wrong() {
    tone t;
    t.v = &knock;
    t.length = 0.22;
    t.hz = midi_hz(55);        // G3 down to C3
    t.glide_to = midi_hz(48);
    t.glide_time = 0.12;
    return mix_down({t}, effect(0.30));
}

loop_score menu_loop() { return score_loop(120, 32, menu_tune(), {{0.18, .18f}, {0.36, .08f}}); }
loop_score game_loop() { return score_loop(90, 24, game_tune(), {{0.25, .2f}, {0.5, .08f}}); }

std::vector<std::int16_t> bg_music_1() { return render_loop(menu_loop()); }
std::vector<std::int16_t> bg_music_2() { return render_loop(game_loop()); }

// The level of each loop is measured by its first stream, once for the run.
std::unique_ptr<loop_stream> bg_music_1_stream() {
    static const level lv = measure_loop(menu_loop());
    return stream_loop(menu_loop(), lv);
}
std::unique_ptr<loop_stream> bg_music_2_stream() {
    static const level lv = measure_loop(game_loop());
    return stream_loop(game_loop(), lv);
}

}  // namespace synth
