// SPDX-License-Identifier: GPL-3.0-or-later
// The small 2D runtime the game stands on. It knows screens, objects, frames, pointer and
// keys, drawing, sound, storage and dialogs; it knows nothing about money or children.
//
// Frame order (one thread, 60 frames per second):
//   0. every live object's previous position is taken (xprevious, yprevious);
//   1. timers: every live object's timers count down by one; the due ones fire by number
//      (every due timer 0 first, then every due timer 1, ...), objects in creation order
//      within a number. A timer set to N fires N frames later whichever phase sets it: one
//      set during this phase starts counting in the next frame;
//   2. key and pointer events, then dialog answers that are due;
//   3. per-frame update of every live object; then "animation end" for animated objects
//      whose animation ran past its last frame;
//   4. motion: objects with a speed move towards their target point;
//   5. overlap events between object bounds;
//   6. drawing: higher depth first, so lower depth ends up on top; equal depths in creation
//      order.
// Objects created during a phase take part from the next phase on; destroyed objects leave
// at once and receive nothing more. An object that must look right in the frame it is made
// in is created at its place.
//
// Screens: a request to go to a screen, to the next one, or to restart this one is recorded
// and carried out as soon as the outermost handler that made it has returned: screen-end
// handlers run, every non-persistent object is destroyed (without its destroyed handler;
// screen end is the place to act on leaving), the new screen's builder runs (each object's
// created handler runs as it is made), then the game-start handlers (once per run) and the
// screen-start handlers. Requests made while a screen is being entered are carried out once
// after all of that has run. Of several requests before one is carried out the last counts,
// and "next" is taken from the screen being left. The frame then goes on with the new
// screen's objects through its remaining phases.
//
// Pointer: press and release reach every object whose bounds hold the point, not only the
// topmost; "released anywhere" reaches every object. Every finger presses and releases for
// itself (a resting thumb blocks no other tap), and SDL's mouse copies of touches are dropped.
//
// Modal objects: while an object with `modal` set lives, pointer events (press, release over
// and anywhere, entering and leaving), keys and typed text reach that object only, and none
// of the objects beneath it; when several live, the one drawn on top (lowest depth, the latest
// made among equals) takes them. Which object is on top is decided for each event as it
// comes, so the rest of the event that opened a modal object still reaches everyone it was
// meant for. Objects beneath keep their entered/left state until the first pointer event
// after the modal object is gone. Timers, updates, motion, overlaps, drawing and dialog
// answers go on for all.
//
// Still frames: a frame that delivered nothing, fired no timer, made, destroyed, moved or
// animated nothing, drew the same list as the one before and in which every object with an
// update of its own says that update has settled (object::settled) changes nothing, and
// neither do the frames after it, up to the next timer or dialog answer that is due. The
// loop may let those pass without running them (still_frames, skip_frames): the frame count
// and every timer then stand as if they had run, so game time and every rule stay the same.
// Input, a sentence being spoken or a sound that the sound backend is busy with keeps every
// frame running. A draw handler therefore keeps no count of frames: one that must, counts
// in an update of its own that never says it settled.
//
// Dialogs: open_text and message return an id at once; the answer reaches every object's
// dialog handler in the key-and-pointer phase of a later frame. The real window draws its
// dialogs itself (in_game_dialogs in platform/dialogs.h: a tablet has none of its own);
// tests script the answers instead (headless.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/random.h"
#include "platform/assets.h"
#include "platform/speech.h"

namespace plat {

struct rectd {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool contains(double px, double py) const {
        return px >= left && px < right() && py >= top && py < bottom();
    }
    bool intersects(const rectd& o) const {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
    bool operator==(const rectd&) const = default;
};

struct dialog_answer {
    int id = -1;
    bool ok = false;     // false: cancelled
    std::string text;
};

constexpr int timer_count = 12;

enum key_code : int { key_backspace = 8, key_return = 13, key_r = 'r', key_escape = 27 };

class runtime;

// Every object kind gets a small number the first time it is used; finding objects by kind
// compares these numbers (a type_info comparison can fall back to comparing names).
using kind_id = int;
kind_id next_kind_id();
template <class T> kind_id kind_of() {
    static const kind_id id = next_kind_id();
    return id;
}
constexpr kind_id no_kind = -1;

class object {
public:
    object();
    virtual ~object();
    object(const object&) = delete;
    object& operator=(const object&) = delete;

    // Handlers. Defaults do nothing, except draw, which draws the object's own sprite.
    virtual void created() {}
    virtual void game_start() {}
    virtual void screen_start() {}
    virtual void update();
    virtual void animation_end() {}
    virtual void draw(draw_list& d);
    virtual void pressed() {}
    virtual void released_over() {}
    virtual void released_anywhere() {}
    virtual void entered() {}
    virtual void left() {}
    virtual void timer(int /*n*/) {}
    virtual void key(int /*code*/) {}
    virtual void typed(const std::string& /*utf8*/) {}  // text typed on a keyboard
    virtual void dialog(const dialog_answer&) {}
    // Whether this object's update has settled: run again and again on the world as it is now
    // it would change nothing, inside or outside the object (a popup standing, a control that
    // follows one). Asked only of kinds with an update of their own, after each frame; false
    // keeps the frames running. Changes the runtime sees (position, drawing) need not count.
    virtual bool settled() const { return false; }
    // Overlap events are asked for per kind: return kind_of<the kind to watch>().
    virtual kind_id overlap_kind() const { return no_kind; }
    virtual void overlap(object& /*other*/) {}
    virtual void screen_end() {}
    virtual void game_end() {}
    virtual void destroyed() {}

    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0;
    int depth = 0;
    sprite_id sprite = no_sprite;
    sprite_id mask = no_sprite;  // bounds taken from this sprite when set
    double frame = 0;            // current image frame (fractional while animating)
    double anim_speed = 0;       // frames advanced per game frame
    double xscale = 1, yscale = 1;
    double alpha = 1;
    bool visible = true;
    bool persistent = false;
    bool modal = false;          // takes all pointer and key input while it lives (see above)

    // Motion towards a point at a fixed speed (layout px per frame); stops on arrival.
    double speed = 0, target_x = 0, target_y = 0;
    void move_towards(double tx, double ty, double spd) { target_x = tx; target_y = ty; speed = spd; }
    void stop() { speed = 0; }
    void back_to_previous() { x = xprevious; y = yprevious; }

    // Timers count frames; -1 means off.
    void set_timer(int n, int frames);
    int timer_left(int n) const { return timers_[n]; }

    rectd bounds() const;
    bool has_bounds() const;
    double distance_to_point(double px, double py) const;  // 0 inside the bounds

    void destroy();
    bool alive() const { return alive_; }
    std::uint64_t serial() const { return serial_; }
    kind_id object_kind() const { return kind_; }

    void draw_self(draw_list& d) const;

private:
    friend class runtime;
    std::array<int, timer_count> timers_;
    bool alive_ = true;
    bool hover_ = false;
    bool own_update_ = true;  // false once the default update ran: the kind has none of its own
    std::uint64_t serial_ = 0;
    kind_id kind_ = no_kind;
};

// An image the game will draw soon, named so that it is made before its first draw (making
// a large one takes longer than a frame). `scale` is the draw's larger scale; `seen` false for
// a draw that shows nothing. An image drawn growing is named once, `upto` its largest draw:
// made once at that size, every smaller draw of it takes that image, drawn scaled down.
struct image_use {
    sprite_id spr = no_sprite;
    int frame = -1;  // -1: every frame
    double scale = 1;
    bool seen = true;
    bool upto = false;
};

// An image is made at the size of its first draw and made again only for a draw more than
// this much larger (a texture at most a little too small is drawn a little stretched).
constexpr double remake_above = 1.25;

// What the real window or the headless recorder provides.
struct display_backend {
    virtual ~display_backend() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void set_view(const rectd& view) = 0;
    // Executes the frame's list; `changed` is false when it equals the last one.
    virtual void present(const draw_list& list, bool changed) = 0;
    // The images to make ahead now, most urgent first. Each call replaces the one before:
    // what was named before and not now may be dropped again when memory is short.
    virtual void expect(const std::vector<image_use>& /*uses*/) {}
};

struct sound_backend {
    virtual ~sound_backend() = default;
    virtual void play(sound_id s, int priority, bool loop) = 0;
    virtual void stop_all() = 0;
    virtual bool is_playing(sound_id s) const = 0;
    virtual void tick() {}  // once per frame
    // True while frames must keep running for the sound: a sound asked for still waiting to
    // start, or one playing that will end (the game may ask whether it plays).
    virtual bool busy() const { return false; }
    // n frames passed without ticks (runtime::skip_frames), in which nothing was asked.
    virtual void skipped(std::uint64_t /*n*/) {}
    // Looped sounds (the music) play softer while `soft`: the runtime asks for it every
    // frame in which a sentence is spoken.
    virtual void soften(bool /*soft*/) {}
};

struct dialog_backend {
    virtual ~dialog_backend() = default;
    // Opens a text entry; the answer arrives later as a dialog event with the returned id.
    virtual int open_text(const std::string& prompt, const std::string& initial) = 0;
    virtual int message(const std::string& text) = 0;
};

using builder_fn = std::function<void()>;

class runtime {
public:
    runtime(display_backend& display, sound_backend& sound, dialog_backend& dialogs,
            std::string storage_dir, std::uint64_t seed);
    ~runtime();

    // Screens are numbered 0 .. count-1 in their fixed order.
    void set_screens(int count, std::vector<builder_fn> builders);
    // Asked as each screen has been entered (after its start handlers): the images that
    // screen and the screens it leads to will draw, for the display to make ahead.
    void set_images_ahead(std::function<std::vector<image_use>(int screen)> f) { images_ahead_ = std::move(f); }
    void start(int first_screen);  // enters the first screen (and runs game start)

    // One frame: all phases. Input queued since the last frame is delivered in phase 2.
    void step();
    bool quitting() const { return quit_done_; }
    std::uint64_t frame_count() const { return frames_; }
    // How many of the next frames would change nothing (see "Still frames" above): 0 when the
    // next one must run, still_forever when nothing at all is due.
    static constexpr std::uint64_t still_forever = ~std::uint64_t{0};
    std::uint64_t still_frames() const;
    // Lets n frames pass without running them, n at most still_frames(): the frame count
    // moves on and every timer counts down as n still frames would leave them.
    void skip_frames(std::uint64_t n);

    // Requests, carried out after the handler that makes them has returned.
    void goto_screen(int s);
    void goto_next();
    void restart_screen();
    void quit();
    // The window manager asks to close the window (its close button, Alt+F4): quits unless
    // the close guard says no, as a kiosk does. False when the request was refused.
    bool request_close();
    void set_close_guard(std::function<bool()> allow) { close_guard_ = std::move(allow); }
    int screen() const { return screen_; }
    int screen_count() const { return static_cast<int>(builders_.size()); }

    // Objects.
    template <class T, class... A>
    T& create(double x, double y, int depth, A&&... args) {
        auto p = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *p;
        adopt(std::move(p), x, y, depth, kind_of<T>());
        return ref;
    }
    template <class T> bool exists() const { return first<T>() != nullptr; }
    template <class T> T* first() const {
        for (auto& o : objects_)
            if (o->alive_ && o->kind_ == kind_of<T>()) return static_cast<T*>(o.get());
        return nullptr;
    }
    template <class T, class F> void each(F&& f) const {
        const std::size_t n = objects_.size();  // objects made meanwhile are left out
        for (std::size_t i = 0; i < n; ++i) {
            object* o = objects_[i].get();
            if (o->alive_ && o->kind_ == kind_of<T>()) f(*static_cast<T*>(o));
        }
    }
    template <class T> int count() const {
        int c = 0;
        each<T>([&](T&) { ++c; });
        return c;
    }
    std::vector<object*> live_objects() const;
    // The modal object that takes the input now, or nullptr when there is none.
    object* modal_object() const;

    // Input, queued for the next frame (layout pixels).
    void queue_press(double x, double y);
    void queue_release(double x, double y);
    void queue_move(double x, double y);
    void queue_key(int code);
    void queue_text(const std::string& utf8);
    void queue_dialog_answer(const dialog_answer& a, int frames_later = 1);
    double pointer_x() const { return px_; }
    double pointer_y() const { return py_; }

    // Camera view (layout plane), set once by the display set-up.
    void set_view(const rectd& v);
    const rectd& view() const { return view_; }
    display_backend& display() { return display_; }
    sound_backend& sound() { return sound_; }
    dialog_backend& dialogs() { return dialogs_; }
    // Speech is optional: a runtime without a voice says nothing.
    speech_backend& speech() { return speech_ ? *speech_ : silent_speech_; }
    void set_speech(speech_backend* s) { speech_ = s; }
    rng& random() { return rng_; }
    // The seed a "seed from the clock" takes: the clock in the game, fixed in tests.
    std::uint64_t clock_seed_value() const { return seed_fn_ ? seed_fn_() : clock_seed(); }
    void set_clock_seed(std::function<std::uint64_t()> f) { seed_fn_ = std::move(f); }
    const std::string& storage_dir() const { return storage_dir_; }
    // Work the first picture does not wait for (the start's settings save): a real window
    // holds it until that picture is on the screen, so the child sees the game a few ms
    // sooner; elsewhere, and once the picture is shown, it runs at once. Game time is the same
    // either way: nothing held may change what a frame draws or does.
    void after_first_picture(std::function<void()> work);
    void hold_until_first_picture() { holding_ = true; }
    void first_picture_shown();

    const draw_list& last_draw_list() const { return last_list_; }

private:
    struct input_event {
        enum kind_t { press, release, move, key, text } kind;
        double x, y;
        int code;
        std::string typed;  // text events: what was typed
    };
    struct pending_dialog { dialog_answer answer; std::uint64_t due; };
    enum class request { none, go, next, restart };

    void adopt(std::unique_ptr<object> p, double x, double y, int depth, kind_id kind);
    template <class F> void invoke(object& o, F&& f);
    void after_handler();
    void carry_out_requests();
    void change_screen(int target);
    void enter_screen(int s);
    void deliver_pointer(const input_event& e);
    void update_hover(double x, double y);
    void sweep();
    std::vector<object*> snapshot() const;
    // The phases of a frame, in order (see the top of this file).
    void take_previous_positions();
    void run_timers();
    void deliver_input();
    void run_updates();
    void run_motion();
    void run_overlaps();
    void draw_frame();
    // Every live object stood still and every update of its own has settled.
    bool settled() const;

    display_backend& display_;
    sound_backend& sound_;
    dialog_backend& dialogs_;
    speech_backend* speech_ = nullptr;
    silent_speech silent_speech_;
    std::string storage_dir_;
    rng rng_;
    std::function<std::uint64_t()> seed_fn_;
    bool holding_ = false;
    std::vector<std::function<void()>> held_;

    std::vector<std::unique_ptr<object>> objects_;
    std::uint64_t next_serial_ = 1;
    std::vector<builder_fn> builders_;
    std::function<std::vector<image_use>(int)> images_ahead_;
    int screen_ = -1;
    bool game_started_ = false;
    request req_ = request::none;
    int req_target_ = -1;
    bool quit_req_ = false, quit_done_ = false;
    std::function<bool()> close_guard_;
    int handler_depth_ = 0;
    bool entering_ = false;
    std::vector<input_event> input_;
    std::vector<pending_dialog> dialogs_due_;
    double px_ = 0, py_ = 0;
    rectd view_{0, 0, 1920, 1080};
    std::uint64_t frames_ = 0;
    draw_list list_, last_list_;
    bool have_last_ = false;
    bool quiet_ = false;  // this frame so far: nothing delivered, fired, made, moved or drawn anew
    bool still_ = false;  // the last frame was a still one
};

// The one runtime of the process; set by whoever makes it (the game or a test harness).
runtime& rt();
void set_rt(runtime* r);

// Trace lines: plain lines on stderr (and kept for tests).
void trace(const std::string& line);
const std::vector<std::string>& trace_log();
void clear_trace_log();

}  // namespace plat
