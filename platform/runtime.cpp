#include "platform/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace plat {

namespace {
runtime* g_rt = nullptr;
std::vector<std::string>& log_lines() {
    static std::vector<std::string> v;
    return v;
}
}  // namespace

kind_id next_kind_id() {
    static kind_id n = 0;
    return n++;
}

runtime& rt() { return *g_rt; }
void set_rt(runtime* r) { g_rt = r; }

void trace(const std::string& line) {
    // One plain write per line so lines from the game never interleave.
    std::string s = line + "\n";
    ssize_t ignored = ::write(2, s.data(), s.size());
    (void)ignored;
    auto& v = log_lines();
    if (v.size() > 100000) v.erase(v.begin(), v.begin() + 50000);
    v.push_back(line);
}
const std::vector<std::string>& trace_log() { return log_lines(); }
void clear_trace_log() { log_lines().clear(); }

// ---------------------------------------------------------------- object

object::object() { timers_.fill(-1); }
object::~object() = default;

void object::set_timer(int n, int frames) {
    if (n < 0 || n >= timer_count) return;
    timers_[n] = frames > 0 ? frames : -1;
}

bool object::has_bounds() const {
    sprite_id s = mask != no_sprite ? mask : sprite;
    return s != no_sprite;
}

rectd object::bounds() const {
    sprite_id s = mask != no_sprite ? mask : sprite;
    if (s == no_sprite) return {x, y, 0, 0};
    const sprite_def& d = sprite_info(s);
    double bl = d.bleft, bt = d.btop, bw = d.bwidth, bh = d.bheight;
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
    double dx = px < b.left ? b.left - px : (px > b.right() ? px - b.right() : 0);
    double dy = py < b.top ? b.top - py : (py > b.bottom() ? py - b.bottom() : 0);
    return std::sqrt(dx * dx + dy * dy);
}

void object::destroy() {
    if (!alive_) return;
    alive_ = false;
    destroyed();
}

void object::draw_self(draw_list& d) const {
    if (sprite == no_sprite) return;
    const sprite_def& s = sprite_info(sprite);
    int f = s.frames > 0 ? static_cast<int>(std::floor(frame)) % s.frames : 0;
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
    if (g_rt == this) g_rt = nullptr;
}

void runtime::set_screens(int count, std::vector<builder_fn> builders) {
    builders_ = std::move(builders);
    builders_.resize(static_cast<std::size_t>(count));
}

void runtime::adopt(std::unique_ptr<object> p, double x, double y, int depth, kind_id kind) {
    object& o = *p;
    o.kind_ = kind;
    o.x = o.xprevious = x;
    o.y = o.yprevious = y;
    o.depth = depth;
    o.serial_ = next_serial_++;
    objects_.push_back(std::move(p));
    invoke(o, [&] { o.created(); });
}

template <class F>
void runtime::invoke(object& o, F&& f) {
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

void runtime::carry_out_requests() {
    // A builder that keeps asking for another screen must not hang the frame: a few moves
    // per frame at most, the rest waits for the next frame.
    for (int guard = 0; guard < 8 && req_ != request::none && !quit_done_; ++guard) {
        int target = screen_;
        switch (req_) {
            case request::go: target = req_target_; break;
            case request::next: target = std::min(screen_ + 1, screen_count() - 1); break;
            case request::restart: target = screen_; break;
            case request::none: break;
        }
        req_ = request::none;
        change_screen(target);
    }
    if (quit_req_ && !quit_done_ && handler_depth_ == 0 && !entering_) {
        quit_req_ = false;
        ++handler_depth_;
        for (object* o : snapshot()) if (o->alive_) o->game_end();
        --handler_depth_;
        quit_done_ = true;
    }
}

void runtime::change_screen(int target) {
    ++handler_depth_;
    for (object* o : snapshot()) if (o->alive_) o->screen_end();
    for (auto& o : objects_) {
        if (o->alive_ && !o->persistent) o->alive_ = false;  // no destroyed handler on leaving
        o->hover_ = false;
    }
    --handler_depth_;
    enter_screen(target);
}

void runtime::enter_screen(int s) {
    entering_ = true;
    ++handler_depth_;
    screen_ = s;
    if (s >= 0 && s < screen_count() && builders_[static_cast<std::size_t>(s)])
        builders_[static_cast<std::size_t>(s)]();
    auto objs = snapshot();
    if (!game_started_) {
        game_started_ = true;
        for (object* o : objs) if (o->alive_) o->game_start();
    }
    for (object* o : objs) if (o->alive_) o->screen_start();
    --handler_depth_;
    entering_ = false;
}

void runtime::start(int first_screen) {
    enter_screen(first_screen);
    after_handler();
}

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
    dialogs_due_.push_back({a, frames_ + static_cast<std::uint64_t>(std::max(1, frames_later))});
}

void runtime::set_view(const rectd& v) {
    view_ = v;
    display_.set_view(v);
}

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
    update_hover(e.x, e.y);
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
        for (object* o : objs)
            if (o->alive_) invoke(*o, [&] { o->released_anywhere(); });
    }
}

void runtime::step() {
    if (quit_done_) return;
    ++frames_;

    // 0. previous positions
    for (auto& o : objects_) if (o->alive_) { o->xprevious = o->x; o->yprevious = o->y; }

    // 1. timers
    {
        auto objs = snapshot();
        std::vector<std::pair<int, object*>> due;
        for (object* o : objs)
            for (int n = 0; n < timer_count; ++n)
                if (o->timers_[n] > 0 && --o->timers_[n] == 0) due.emplace_back(n, o);
        std::stable_sort(due.begin(), due.end(),
                         [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [n, o] : due) {
            if (!o->alive_ || o->timers_[n] != 0) continue;  // reset or destroyed meanwhile
            o->timers_[n] = -1;
            invoke(*o, [&, n = n] { o->timer(n); });
        }
    }

    // 2. keys and pointer, then due dialog answers
    {
        auto events = std::move(input_);
        input_.clear();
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
            dialogs_due_ = std::move(later);
            for (auto& d : now)
                for (object* o : snapshot()) invoke(*o, [&] { o->dialog(d.answer); });
        }
    }
    if (quit_done_) return;

    // 3. update, then animation end
    {
        auto objs = snapshot();
        for (object* o : objs) invoke(*o, [&] { o->update(); });
        for (object* o : objs) {
            if (!o->alive_ || o->anim_speed == 0 || o->sprite == no_sprite) continue;
            int n = sprite_info(o->sprite).frames;
            o->frame += o->anim_speed;
            if (o->frame >= n || o->frame < 0) {
                o->frame = n > 0 ? std::fmod(o->frame, static_cast<double>(n)) : 0;
                if (o->frame < 0) o->frame += n;
                invoke(*o, [&] { o->animation_end(); });
            }
        }
    }
    if (quit_done_) return;

    // 4. motion
    for (object* o : snapshot()) {
        if (o->speed <= 0) continue;
        double dx = o->target_x - o->x, dy = o->target_y - o->y;
        double dist = std::sqrt(dx * dx + dy * dy);
        if (dist <= o->speed) {
            o->x = o->target_x;
            o->y = o->target_y;
            o->speed = 0;
        } else {
            o->x += dx / dist * o->speed;
            o->y += dy / dist * o->speed;
        }
    }

    // 5. overlap: the members of each watched kind are gathered once per frame
    {
        auto objs = snapshot();
        std::vector<std::pair<kind_id, std::vector<object*>>> kinds;
        auto members = [&](kind_id k) -> const std::vector<object*>& {
            for (auto& e : kinds) if (e.first == k) return e.second;
            auto& e = kinds.emplace_back(k, std::vector<object*>{});
            for (object* b : objs) if (b->kind_ == k && b->has_bounds()) e.second.push_back(b);
            return e.second;
        };
        for (object* a : objs) {
            kind_id k = a->alive_ ? a->overlap_kind() : no_kind;
            if (k == no_kind || !a->has_bounds()) continue;
            for (object* b : members(k)) {
                if (!a->alive_) break;
                if (b == a || !b->alive_) continue;
                if (a->bounds().intersects(b->bounds())) invoke(*a, [&] { a->overlap(*b); });
            }
        }
    }
    if (quit_done_) return;

    // 6. draw: higher depth first, equal depths in creation order
    {
        auto objs = snapshot();
        std::stable_sort(objs.begin(), objs.end(),
                         [](const object* a, const object* b) { return a->depth > b->depth; });
        list_.clear();
        ++handler_depth_;  // drawing asks for nothing; requests made here wait for the next frame
        for (object* o : objs) if (o->alive_) o->draw(list_);
        --handler_depth_;
        bool changed = !have_last_ || !(list_ == last_list_);
        display_.present(list_, changed);
        list_.swap(last_list_);
        have_last_ = true;
    }
    sound_.tick();
    sweep();
    after_handler();
}

void runtime::sweep() {
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<object>& o) { return !o->alive_; }),
                   objects_.end());
}

// ---------------------------------------------------------------- in-game dialogs

namespace {
dialog_style& style_ref() {
    static dialog_style s;
    return s;
}
// The dialog takes every tap on the screen (modal), so its bounds cover far more than any view.
const sprite_id dialog_cover = [] {
    sprite_def d;
    d.name = "plat_dialog_cover";
    d.width = d.height = 100000;
    d.xorig = d.yorig = 50000;
    return define_sprite(std::move(d));
}();
// A message box lies over any text entry: the message that explains a rejected answer is read
// and closed first, then the entry opened again behind it is used.
constexpr int entry_depth = -1000000, message_depth = -1000001;
constexpr std::size_t max_typed = 32;  // code points a parent can type; the field shows them all
constexpr int blink_frames = 30;

// Layout of the text entry, offsets from its centre: the prompt and the entered text on the
// left with backspace beside the text and OK and Cancel below, the keypad on the right.
// Keys of about 150 x 136 layout px stay a good finger's width on a phone.
constexpr double entry_w = 1400, entry_h = 720;
constexpr double prompt_left = -630, prompt_top = -290, prompt_width = 600;
constexpr double field_x = -415, field_y = 74, field_w = 430, field_h = 120, field_pad = 24;
constexpr double key_w = 150, key_h = 136;
constexpr double pad_cols[3] = {200, 366, 532}, pad_rows[4] = {-222, -74, 74, 222};
// The message box: its text, and OK below.
constexpr double message_w = 1000, message_h = 440, message_width = 860, message_text_y = -60;
constexpr double wide_w = 290;

font_id usable(font_id f) {
    if (f >= 0 && f < font_count()) return f;
    return font_count() > 0 ? 0 : -1;
}
std::size_t code_points(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
void stretched(draw_list& d, sprite_id s, int frame, double x, double y, double w, double h) {
    if (s == no_sprite) return;
    const sprite_def& def = sprite_info(s);
    d.sprite(s, std::min(frame, def.frames - 1), x, y, def.width > 0 ? w / def.width : 1,
             def.height > 0 ? h / def.height : 1);
}
}  // namespace

void set_dialog_style(dialog_style s) { style_ref() = std::move(s); }
const dialog_style& current_dialog_style() { return style_ref(); }

std::vector<std::string> wrap_text(const std::string& text, font_id font, double width) {
    font = usable(font);
    const double size = font >= 0 ? font_info(font).size : 30;
    const auto per_line = static_cast<std::size_t>(std::max(1.0, std::floor(width / (0.5 * size))));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Words between single blanks; a doubled blank inside a line is kept as it is.
        std::string line;
        bool have = false;
        std::size_t w = 0;
        for (;;) {
            std::size_t sp = para.find(' ', w);
            std::string word = para.substr(w, sp == std::string::npos ? std::string::npos : sp - w);
            if (!have) {
                line = word;
                have = !word.empty();
            } else if (code_points(line) + 1 + code_points(word) <= per_line) {
                line += " " + word;
            } else {
                lines.push_back(line);
                line = word;
                have = !word.empty();
            }
            if (sp == std::string::npos) break;
            w = sp + 1;
        }
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

in_game_dialog::in_game_dialog(int request, bool text_entry, std::string prompt_text, std::string initial)
    : id(request), entry(text_entry), prompt(std::move(prompt_text)), text(std::move(initial)) {}

void in_game_dialog::created() {
    modal = true;
    // Like a dialog of the system, it stays open whatever the game's screens do.
    persistent = true;
    mask = dialog_cover;
}

std::vector<in_game_dialog::button> in_game_dialog::buttons() const {
    const dialog_style& st = current_dialog_style();
    const std::string ok_word = st.ok_text ? st.ok_text() : "OK";
    std::vector<button> v;
    if (!entry) {
        v.push_back({ok, ok_word, "", x, y + message_h / 2 - 100, wide_w, key_h, st.ok_key});
        return v;
    }
    const char* pad[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"-", "0", "."}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            std::string ins = pad[r][c];
            // The typographic minus reads better on a key; the text gets the plain one.
            std::string label = ins == "-" ? "\xE2\x88\x92" : ins;
            v.push_back({put, label, ins, x + pad_cols[c], y + pad_rows[r], key_w, key_h, st.key});
        }
    v.push_back({erase, "\xE2\x86\x90", "", x - 110, y + field_y, 160, field_h, st.cancel_key});
    v.push_back({cancel, st.cancel_text ? st.cancel_text() : "Cancel", "", x - 485, y + pad_rows[3], wide_w, key_h,
                 st.cancel_key});
    v.push_back({ok, ok_word, "", x - 175, y + pad_rows[3], wide_w, key_h, st.ok_key});
    return v;
}

int in_game_dialog::button_at(double px, double py) const {
    auto v = buttons();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const button& b = v[i];
        if (std::abs(px - b.x) <= b.w / 2 && std::abs(py - b.y) <= b.h / 2) return static_cast<int>(i);
    }
    return -1;
}

void in_game_dialog::update() { ++blink; }

void in_game_dialog::pressed() { down = button_at(rt().pointer_x(), rt().pointer_y()); }

void in_game_dialog::released_over() {
    // A key acts when the finger lifts over the key it went down on; sliding off lets it be.
    int b = button_at(rt().pointer_x(), rt().pointer_y());
    if (b >= 0 && b == down) {
        down = -1;
        press_button(buttons()[static_cast<std::size_t>(b)]);
    }
}

void in_game_dialog::released_anywhere() { down = -1; }

void in_game_dialog::press_button(const button& b) {
    switch (b.act) {
        case put: add(b.insert); break;
        case erase:
            if (fresh) text.clear();
            else {
                while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
                if (!text.empty()) text.pop_back();
            }
            fresh = false;
            blink = 0;
            break;
        case ok: answer(true); break;
        case cancel: answer(false); break;
    }
}

void in_game_dialog::add(const std::string& s) {
    if (fresh) text.clear();
    fresh = false;
    blink = 0;
    if (code_points(text) + code_points(s) > max_typed) return;
    text += s;
}

void in_game_dialog::key(int code) {
    if (code == key_return) answer(true);
    else if (code == key_escape) answer(entry ? false : true);
    else if (code == key_backspace && entry) press_button({erase, "", "", 0, 0, 0, 0, no_sprite});
}

void in_game_dialog::typed(const std::string& utf8) {
    if (!entry) return;
    std::string clean;
    for (unsigned char c : utf8) if (c >= 0x20 && c != 0x7F) clean.push_back(static_cast<char>(c));
    if (!clean.empty()) add(clean);
}

void in_game_dialog::answer(bool confirmed) {
    if (!alive()) return;
    // In a later frame, exactly as a scripted answer arrives.
    rt().queue_dialog_answer({id, confirmed, entry ? text : std::string()}, 1);
    destroy();
}

void in_game_dialog::draw(draw_list& d) {
    const dialog_style& st = current_dialog_style();
    const rectd& v = rt().view();
    d.rect(-500, -500, v.right() + 500, v.bottom() + 500, {0, 0, 0, 255}, 0.35);
    const font_id pf = usable(st.prompt_font), ef = usable(st.entry_font), kf = usable(st.key_font);
    if (entry) {
        stretched(d, st.panel, 0, x, y, entry_w, entry_h);
        if (pf >= 0) {
            const double step = font_info(pf).line_step;
            double ly = y + prompt_top + step / 2;
            for (const std::string& l : wrap_text(prompt, pf, prompt_width)) {
                d.text(pf, x + prompt_left, ly, l, halign::left, valign::middle, st.ink, prompt_width);
                ly += step;
            }
        }
        stretched(d, st.field, 0, x + field_x, y + field_y, field_w, field_h);
        if (fresh && !text.empty())
            d.rect(x + field_x - field_w / 2 + 12, y + field_y - field_h / 2 + 14, x + field_x + field_w / 2 - 12,
                   y + field_y + field_h / 2 - 14, st.selected);
        std::string shown = text;
        if (!fresh && (blink / blink_frames) % 2 == 0) shown += "|";
        if (ef >= 0 && !shown.empty())
            d.text(ef, x + field_x - field_w / 2 + field_pad, y + field_y, shown, halign::left, valign::middle, st.ink,
                   field_w - 2 * field_pad);
    } else {
        stretched(d, st.message_panel != no_sprite ? st.message_panel : st.panel, 0, x, y, message_w, message_h);
        if (pf >= 0) {
            const double step = font_info(pf).line_step;
            auto lines = wrap_text(prompt, pf, message_width);
            double ly = y + message_text_y - step * static_cast<double>(lines.size() - 1) / 2;
            for (const std::string& l : lines) {
                d.text(pf, x, ly, l, halign::center, valign::middle, st.ink, message_width);
                ly += step;
            }
        }
    }
    const auto bs = buttons();
    const int over = button_at(rt().pointer_x(), rt().pointer_y());
    for (std::size_t i = 0; i < bs.size(); ++i) {
        const button& b = bs[i];
        const bool on = down == static_cast<int>(i) && over == down;
        const double shift = on ? st.pressed_shift : 0;
        stretched(d, b.look, on ? 1 : 0, b.x, b.y, b.w, b.h);
        if (b.act == erase && st.backspace_icon != no_sprite) d.sprite(st.backspace_icon, 0, b.x, b.y + shift);
        else if (kf >= 0) d.text(kf, b.x, b.y + shift, b.label, halign::center, valign::middle, st.key_ink, b.w - 16);
    }
}

int in_game_dialogs::open_text(const std::string& prompt, const std::string& initial) {
    const int id = next_++;
    const rectd& v = rt().view();
    rt().create<in_game_dialog>(v.left + v.width / 2, v.top + v.height / 2, entry_depth, id, true, prompt, initial);
    return id;
}

int in_game_dialogs::message(const std::string& text) {
    const int id = next_++;
    const rectd& v = rt().view();
    rt().create<in_game_dialog>(v.left + v.width / 2, v.top + v.height / 2, message_depth, id, false, text, "");
    return id;
}

}  // namespace plat
