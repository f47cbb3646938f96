// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace plat {

namespace {
// Drives the game frame by frame: step takes the live objects through its phases in a fixed order,
// ending with drawing, sound and the removal of dead objects. Phases walk a snapshot of plain
// pointers, which stay valid because destroying an object only clears its alive flag and the
// memory goes in sweep. Handlers may ask for another screen or for quitting; the request is
// recorded and carried out when handler_depth_ is back at zero. Along the way quiet_ notes whether
// anything happened, from which still_frames tells how many frames can be skipped.
runtime* g_rt = nullptr;
// Built on first use, so a trace made while other globals are still being set up finds it ready.
std::vector<std::string>& log_lines() {
    static std::vector<std::string> v;
    return v;
}
}  // namespace

// Numbers start at 0 and so never meet no_kind, which is -1.
kind_id next_kind_id() {
    static kind_id n = 0;
    return n++;
}

// Needs set_rt first: the pointer is null before that, and again once the current runtime is gone.
runtime& rt() { return *g_rt; }
void set_rt(runtime* r) { g_rt = r; }

void trace(const std::string& line) {
    // One plain write per line so lines from the game never interleave.
    std::string s = line + "\n";
    ssize_t ignored = ::write(2, s.data(), s.size());
    (void)ignored;
    auto& v = log_lines();
    // Half the log goes at once, so the cost of shifting the rest is paid once in many lines.
    if (v.size() > 100000) v.erase(v.begin(), v.begin() + 50000);
    v.push_back(line);
}
const std::vector<std::string>& trace_log() { return log_lines(); }
void clear_trace_log() { log_lines().clear(); }

// ---------------------------------------------------------------- object

object::object() { timers_.fill(-1); }
object::~object() = default;

// Reaching this default marks the object as having no update of its own; an override leaves the
// flag true unless it calls this one.
void object::update() { own_update_ = false; }

void object::set_timer(int n, int frames) {
    if (n < 0 || n >= timer_count) return;
    // Zero or less turns the timer off, so a stored 0 can only mean "due now" inside run_timers.
    timers_[n] = frames > 0 ? frames : -1;
}

bool object::has_bounds() const {
    sprite_id s = mask != no_sprite ? mask : sprite;
    return s != no_sprite;
}

// The box is scaled about the sprite's origin, and a negative scale swaps its edges. With x 100,
// origin 10, box 0 to 40 and xscale -1, l is 110 and r is 70, which become left 70, width 40.
rectd object::bounds() const {
    sprite_id s = mask != no_sprite ? mask : sprite;
    if (s == no_sprite) return {x, y, 0, 0};
    const sprite_def& d = sprite_info(s);
    double bl = d.bleft, bt = d.btop, bw = d.bwidth, bh = d.bheight;
    // A sprite without a usable box counts with its whole image.
    if (bw <= 0 || bh <= 0) { bl = 0; bt = 0; bw = d.width; bh = d.height; }
    double l = x + (bl - d.xorig) * xscale;
    double r = x + (bl + bw - d.xorig) * xscale;
    double t = y + (bt - d.yorig) * yscale;
    double b = y + (bt + bh - d.yorig) * yscale;
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    return {l, t, r - l, b - t};
}

double object::distance_to_point(double px, double py) const {
    rectd b = bounds();
    // Each axis gives the gap to the nearer edge, or 0 between the edges. Off a corner both count:
    // gaps of 3 and 4 make a distance of 5.
    double dx = px < b.left ? b.left - px : (px > b.right() ? px - b.right() : 0);
    double dy = py < b.top ? b.top - py : (py > b.bottom() ? py - b.bottom() : 0);
    return std::sqrt(dx * dx + dy * dy);
}

void object::destroy() {
    if (!alive_) return;
    // Cleared before the handler runs, so a destroy called from destroyed() returns at once.
    alive_ = false;
    destroyed();
}

void object::draw_self(draw_list& d) const {
    if (sprite == no_sprite) return;
    const sprite_def& s = sprite_info(sprite);
    int f = s.frames > 0 ? static_cast<int>(std::floor(frame)) % s.frames : 0;
    // The remainder of a negative frame is negative: -0.5 of 4 frames floors to -1 and becomes
    // frame 3.
    if (f < 0) f += s.frames;
    d.sprite(sprite, f, x, y, xscale, yscale, alpha);
}

void object::draw(draw_list& d) {
    if (visible) draw_self(d);
}

// ---------------------------------------------------------------- runtime

runtime::runtime(display_backend& display, sound_backend& sound, dialog_backend& dialogs,
                 std::string storage_dir, std::uint64_t seed)
    : display_(display), sound_(sound), dialogs_(dialogs), storage_dir_(std::move(storage_dir)),
      rng_(seed) {}

runtime::~runtime() {
    // Only its own pointer is cleared; a runtime set since then stays in place.
    if (g_rt == this) g_rt = nullptr;
}

void runtime::set_screens(int count, std::vector<builder_fn> builders) {
    builders_ = std::move(builders);
    // Screens without a builder get an empty function, which enter_screen passes over; builders
    // beyond count are dropped.
    builders_.resize(static_cast<std::size_t>(count));
}

// The object has its place, its number and its spot in objects_ before created() runs, so that
// handler can already find it. Even if created() destroys it, the reference create returns holds
// until sweep.
void runtime::adopt(std::unique_ptr<object> p, double x, double y, int depth, kind_id kind) {
    object& o = *p;
    o.kind_ = kind;
    o.x = o.xprevious = x;
    o.y = o.yprevious = y;
    o.depth = depth;
    o.serial_ = next_serial_++;
    quiet_ = still_ = false;
    objects_.push_back(std::move(p));
    invoke(o, [&] { o.created(); });
}

template <class F>
void runtime::invoke(object& o, F&& f) {
    // Checked here so that callers walking a snapshot may pass objects destroyed since it was
    // taken. A call nested in another handler returns at depth 1 or more, leaving any request to
    // the outermost one.
    if (!o.alive_) return;
    ++handler_depth_;
    f();
    --handler_depth_;
    after_handler();
}

void runtime::after_handler() {
    if (handler_depth_ == 0 && !entering_ && (req_ != request::none || quit_req_))
        carry_out_requests();
}

// Asked from outside any handler (a test, the window), a request is carried out at once.
void runtime::goto_screen(int s) {
    // An unknown screen is ignored and leaves an earlier request standing.
    if (s < 0 || s >= screen_count()) return;
    req_ = request::go;
    req_target_ = s;
    after_handler();
}
void runtime::goto_next() {
    req_ = request::next;
    after_handler();
}
void runtime::restart_screen() {
    req_ = request::restart;
    after_handler();
}
void runtime::quit() {
    quit_req_ = true;
    after_handler();  // from outside any handler (window closed) it ends at once
}

bool runtime::request_close() {
    if (close_guard_ && !close_guard_()) {
        trace("Close refused");
        return false;
    }
    quit();
    return true;
}

void runtime::carry_out_requests() {
    // A builder that keeps asking for another screen must not hang the frame: a few moves
    // per frame at most, the rest waits for the next frame.
    for (int guard = 0; guard < 8 && req_ != request::none && !quit_done_; ++guard) {
        int target = screen_;
        switch (req_) {
            case request::go: target = req_target_; break;
            // On the last screen this stays there, so that screen is left and entered again.
            case request::next: target = std::min(screen_ + 1, screen_count() - 1); break;
            case request::restart: target = screen_; break;
            case request::none: break;
        }
        // Cleared before the change, so a request made while entering the new screen is kept for
        // the next turn of the loop.
        req_ = request::none;
        change_screen(target);
    }
    if (quit_req_ && !quit_done_ && handler_depth_ == 0 && !entering_) {
        quit_req_ = false;
        // These calls bypass invoke, so the depth is raised by hand: a screen asked for in
        // game_end is only recorded, and quit_done_ then keeps it from being entered.
        ++handler_depth_;
        for (object* o : snapshot()) if (o->alive_) o->game_end();
        --handler_depth_;
        quit_done_ = true;
    }
}

void runtime::change_screen(int target) {
    quiet_ = still_ = false;
    ++handler_depth_;
    // Persistent objects get screen_end too; only the others are dropped below.
    for (object* o : snapshot()) if (o->alive_) o->screen_end();
    for (auto& o : objects_) {
        if (o->alive_ && !o->persistent) o->alive_ = false;  // no destroyed handler on leaving
        // A persistent object under the pointer thus gets entered() anew on the next screen,
        // without a left() before it.
        o->hover_ = false;
    }
    --handler_depth_;
    enter_screen(target);
}

void runtime::enter_screen(int s) {
    entering_ = true;
    ++handler_depth_;
    // Set before the builder runs, so the builder and the created handlers see the new number.
    screen_ = s;
    if (s >= 0 && s < screen_count() && builders_[static_cast<std::size_t>(s)])
        builders_[static_cast<std::size_t>(s)]();
    // Taken after the builder, so it holds the new objects and the persistent ones. Objects made
    // by the start handlers below get no start handler in this round.
    auto objs = snapshot();
    if (!game_started_) {
        game_started_ = true;
        for (object* o : objs) if (o->alive_) o->game_start();
    }
    for (object* o : objs) if (o->alive_) o->screen_start();
    if (images_ahead_) display_.expect(images_ahead_(s));
    --handler_depth_;
    entering_ = false;
}

void runtime::start(int first_screen) {
    enter_screen(first_screen);
    // Entering only records requests, so those made by the first screen are carried out here.
    after_handler();
}

void runtime::after_first_picture(std::function<void()> work) {
    if (holding_) held_.push_back(std::move(work));
    else work();
}

void runtime::first_picture_shown() {
    // Cleared first, and the list swapped out, so work that hands in more work has it run at once
    // instead of growing the list being walked.
    holding_ = false;
    std::vector<std::function<void()>> work;
    work.swap(held_);
    for (auto& w : work) w();
}

// Objects made later are not in the list, and those in it may die while it is walked, so users
// check alive_ or go through invoke.
std::vector<object*> runtime::snapshot() const {
    std::vector<object*> v;
    v.reserve(objects_.size());
    for (auto& o : objects_) if (o->alive_) v.push_back(o.get());
    return v;
}

std::vector<object*> runtime::live_objects() const { return snapshot(); }

object* runtime::modal_object() const {
    object* top = nullptr;
    for (auto& o : objects_)  // creation order: a later one of equal depth is drawn over
        if (o->alive_ && o->modal && (!top || o->depth <= top->depth)) top = o.get();
    return top;
}

void runtime::queue_press(double x, double y) { input_.push_back({input_event::press, x, y, 0, {}}); }
void runtime::queue_release(double x, double y) { input_.push_back({input_event::release, x, y, 0, {}}); }
void runtime::queue_move(double x, double y) { input_.push_back({input_event::move, x, y, 0, {}}); }
void runtime::queue_key(int code) { input_.push_back({input_event::key, 0, 0, code, {}}); }
void runtime::queue_text(const std::string& utf8) { input_.push_back({input_event::text, 0, 0, 0, utf8}); }
void runtime::queue_dialog_answer(const dialog_answer& a, int frames_later) {
    // At least one frame ahead: asked for in frame 10 with 0, the answer is due in frame 11.
    dialogs_due_.push_back({a, frames_ + static_cast<std::uint64_t>(std::max(1, frames_later))});
}

void runtime::set_view(const rectd& v) {
    view_ = v;
    display_.set_view(v);
}

// Runs only on pointer events, so an object that slides under a resting pointer gets entered()
// with the next event.
void runtime::update_hover(double x, double y) {
    object* m = modal_object();
    for (object* o : m ? std::vector<object*>{m} : snapshot()) {
        if (!o->alive_ || !o->has_bounds()) continue;
        bool in = o->bounds().contains(x, y);
        if (in != o->hover_) {
            o->hover_ = in;
            if (in) invoke(*o, [&] { o->entered(); });
            else invoke(*o, [&] { o->left(); });
        }
    }
}

void runtime::deliver_pointer(const input_event& e) {
    px_ = e.x;
    py_ = e.y;
    if (e.kind == input_event::move) { update_hover(e.x, e.y); return; }
    // A tap may come without a move before it; this way entered() still precedes pressed().
    update_hover(e.x, e.y);
    // Looked up after the hover handlers, so a modal object opened by one of them takes this
    // event.
    object* m = modal_object();
    auto objs = m ? std::vector<object*>{m} : snapshot();
    if (e.kind == input_event::press) {
        for (object* o : objs)
            if (o->alive_ && o->has_bounds() && o->bounds().contains(e.x, e.y))
                invoke(*o, [&] { o->pressed(); });
    } else {
        for (object* o : objs)
            if (o->alive_ && o->has_bounds() && o->bounds().contains(e.x, e.y))
                invoke(*o, [&] { o->released_over(); });
        // A second pass over the same list: released_anywhere comes after every released_over, and
        // objects destroyed by those are skipped.
        for (object* o : objs)
            if (o->alive_) invoke(*o, [&] { o->released_anywhere(); });
    }
}

void runtime::step() {
    if (quit_done_) return;
    ++frames_;
    // Starts true; whatever happens in the phases below clears it.
    quiet_ = true;
    take_previous_positions();
    run_timers();
    deliver_input();
    if (quit_done_) return;
    run_updates();
    if (quit_done_) return;
    run_motion();
    run_overlaps();
    if (quit_done_) return;
    draw_frame();
    sound_.soften(speech().is_speaking());
    sound_.tick();
    sweep();
    // Carries out what was asked while drawing, which raises the depth without calling this
    // itself.
    after_handler();
    // Comes last, because a screen change just above clears quiet_.
    still_ = quiet_ && settled();
}

bool runtime::settled() const {
    for (auto& o : objects_) {
        if (!o->alive_) continue;
        // Catches moves made by handlers directly, which run_motion does not see.
        if (o->x != o->xprevious || o->y != o->yprevious) return false;
        if (o->own_update_ && !o->settled()) return false;
    }
    return true;
}

std::uint64_t runtime::still_frames() const {
    if (!still_ || quit_done_ || quit_req_ || req_ != request::none || !input_.empty()) return 0;
    if (sound_.busy() || (speech_ && speech_->is_speaking())) return 0;
    std::uint64_t n = still_forever;
    // A timer at v fires v frames from now: the v - 1 before it are still.
    for (auto& o : objects_)
        if (o->alive_)
            for (int t : o->timers_)
                if (t > 0) n = std::min(n, static_cast<std::uint64_t>(t - 1));
    // An answer due in frame 20 seen from frame 15 leaves 4. One already due gives 0 instead of
    // wrapping round below zero.
    for (auto& d : dialogs_due_) n = std::min(n, d.due > frames_ ? d.due - frames_ - 1 : 0);
    return n;
}

// With n within still_frames a running timer keeps at least 1 and fires in a frame that is run. A
// larger n would leave it at 0, which run_timers passes over.
void runtime::skip_frames(std::uint64_t n) {
    if (n == 0) return;
    frames_ += n;
    for (auto& o : objects_)
        if (o->alive_)
            for (int& t : o->timers_)
                if (t > 0) t -= static_cast<int>(std::min<std::uint64_t>(n, static_cast<std::uint64_t>(t)));
    sound_.skipped(n);
}

// 0. previous positions
void runtime::take_previous_positions() {
    for (auto& o : objects_) if (o->alive_) { o->xprevious = o->x; o->yprevious = o->y; }
}

// 1. timers: the due ones by number, creation order within a number
void runtime::run_timers() {
    auto objs = snapshot();
    std::vector<std::pair<int, object*>> due;
    // All timers count down before any handler runs, so one set by a handler below is not counted
    // in this frame.
    for (object* o : objs)
        for (int n = 0; n < timer_count; ++n)
            if (o->timers_[n] > 0 && --o->timers_[n] == 0) due.emplace_back(n, o);
    if (!due.empty()) quiet_ = false;
    std::stable_sort(due.begin(), due.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& d : due) {
        // plain names: a structured binding cannot be captured by every compiler we use
        const int n = d.first;
        object* o = d.second;
        if (!o->alive_ || o->timers_[n] != 0) continue;  // reset or destroyed meanwhile
        // Switched off before the handler, which may then set the same timer again.
        o->timers_[n] = -1;
        invoke(*o, [o, n] { o->timer(n); });
    }
}

// 2. keys and pointer, then due dialog answers
void runtime::deliver_input() {
    // Moved out first, so input queued by a handler waits for the next frame instead of changing
    // the list being walked.
    auto events = std::move(input_);
    input_.clear();
    if (!events.empty()) quiet_ = false;
    for (auto& e : events) {
        if (quit_done_) return;
        if (e.kind == input_event::key || e.kind == input_event::text) {
            object* m = modal_object();
            for (object* o : m ? std::vector<object*>{m} : snapshot()) {
                if (e.kind == input_event::key) invoke(*o, [&] { o->key(e.code); });
                else invoke(*o, [&] { o->typed(e.typed); });
            }
        } else {
            deliver_pointer(e);
        }
    }
    if (!dialogs_due_.empty()) {
        std::vector<pending_dialog> now, later;
        for (auto& d : dialogs_due_) (d.due <= frames_ ? now : later).push_back(d);
        // Stored before the handlers run, so answers they queue are added to the new list and
        // kept.
        dialogs_due_ = std::move(later);
        if (!now.empty()) quiet_ = false;
        for (auto& d : now)
            for (object* o : snapshot()) invoke(*o, [&] { o->dialog(d.answer); });
    }
}

// 3. update, then animation end
void runtime::run_updates() {
    auto objs = snapshot();
    for (object* o : objs) invoke(*o, [&] { o->update(); });
    for (object* o : objs) {
        if (!o->alive_ || o->anim_speed == 0 || o->sprite == no_sprite) continue;
        quiet_ = false;
        int n = sprite_info(o->sprite).frames;
        o->frame += o->anim_speed;
        if (o->frame >= n || o->frame < 0) {
            // Keeps the fraction: 4.5 of 4 frames becomes 0.5. Running backwards, -0.3 stays -0.3
            // here and the next line makes it 3.7; animation_end is called either way.
            o->frame = n > 0 ? std::fmod(o->frame, static_cast<double>(n)) : 0;
            if (o->frame < 0) o->frame += n;
            invoke(*o, [&] { o->animation_end(); });
        }
    }
}

// 4. motion
void runtime::run_motion() {
    for (object* o : snapshot()) {
        if (o->speed <= 0) continue;
        quiet_ = false;
        double dx = o->target_x - o->x, dy = o->target_y - o->y;
        double dist = std::sqrt(dx * dx + dy * dy);
        // Lands exactly on the target instead of overshooting. It also takes a distance of 0, so
        // the division below is never by zero. Otherwise, towards a point 30 right and 40 down at
        // speed 10, the step is 6 and 8.
        if (dist <= o->speed) {
            o->x = o->target_x;
            o->y = o->target_y;
            o->speed = 0;
        } else {
            o->x += dx / dist * o->speed;
            o->y += dy / dist * o->speed;
        }
    }
}

// 5. overlap: the members of each watched kind are gathered once per frame
void runtime::run_overlaps() {
    auto objs = snapshot();
    std::vector<std::pair<kind_id, std::vector<object*>>> kinds;
    // Adding a kind may move the lists, so a returned reference holds only until the next call;
    // the loop below is done with it by then.
    auto members = [&](kind_id k) -> const std::vector<object*>& {
        for (auto& e : kinds) if (e.first == k) return e.second;
        auto& e = kinds.emplace_back(k, std::vector<object*>{});
        // Kinds must match exactly: an object made as a derived class has its own number and is
        // not gathered for its base.
        for (object* b : objs) if (b->kind_ == k && b->has_bounds()) e.second.push_back(b);
        return e.second;
    };
    for (object* a : objs) {
        kind_id k = a->alive_ ? a->overlap_kind() : no_kind;
        if (k == no_kind || !a->has_bounds()) continue;
        for (object* b : members(k)) {
            if (!a->alive_) break;
            if (b == a || !b->alive_) continue;
            // Bounds are taken afresh for each pair, since an overlap handler may have moved
            // either object. Edges that merely touch do not count.
            if (a->bounds().intersects(b->bounds())) {
                quiet_ = false;
                invoke(*a, [&] { a->overlap(*b); });
            }
        }
    }
}

// 6. draw: higher depth first, equal depths in creation order
void runtime::draw_frame() {
    auto objs = snapshot();
    std::stable_sort(objs.begin(), objs.end(),
                     [](const object* a, const object* b) { return a->depth > b->depth; });
    list_.clear();
    ++handler_depth_;  // drawing asks for nothing; requests made here wait for the next frame
    for (object* o : objs) if (o->alive_) o->draw(list_);
    --handler_depth_;
    bool changed = !have_last_ || !(list_ == last_list_);
    if (changed) quiet_ = false;
    display_.present(list_, changed);
    // The swap makes this frame's list the one to compare with next time and hands the older one
    // back for reuse.
    list_.swap(last_list_);
    have_last_ = true;
}

// Must run only when no snapshot is in use, as it frees the objects those pointers lead to.
void runtime::sweep() {
    const std::size_t before = objects_.size();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<object>& o) { return !o->alive_; }),
                   objects_.end());
    if (objects_.size() != before) quiet_ = false;  // destroyed this frame
}

}  // namespace plat
