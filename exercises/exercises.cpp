// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/exercises.h"

#include <cmath>

#include "core/assets.h"
#include "core/blocking.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/layers.h"
#include "core/money.h"
#include "core/speech.h"
#include "adaptive/practice.h"

namespace game {

namespace {
// Whether the chosen level hears questions and results without a tap.
bool reads_aloud() {
    const level_info* l = find_level(g().niveau);
    return l && l->reads_aloud;
}
}  // namespace

using plat::rt;

namespace {
// The end popup's speaker stands right of its title.
constexpr double end_speaker_dx = 470, end_speaker_dy = -330;
}  // namespace

void clear_series() {
    g().gedaan = g().goed = g().fout = 0;
    g().meteen = 0;
}

void gehaald() {
    plat::trace("Gehaald");
    audio_play(snd_good, 1, false);
    g().gedaan += 1;
    g().goed += 1;
    adaptive::answered(true);
    if (!g().fout_nu) g().meteen += 1;
}

void wrong() {
    plat::trace("Wrong");
    audio_play(snd_wrong, 1, false);
    g().fout += 1;
    adaptive::answered(false);
    g().fout_nu = true;
}

int result_stars() {
    if (g().gedaan <= 0) return 1;
    const double share = g().meteen / g().gedaan;
    return share >= 0.8 ? 3 : share >= 0.5 ? 2 : 1;
}

// ------------------------------------------------------------------ fade

void fade::created() {
    alpha = 0;
    set_timer(step_timer, 3);
}

void fade::timer(int n) {
    if (n != step_timer) return;
    // Counted in whole steps so that the seventh step, not rounding, decides the restart.
    ++steps;
    alpha = steps * 0.15;
    if (steps < 7) set_timer(step_timer, 3);
    else rt().restart_screen();
}

void fade::draw(plat::draw_list& d) {
    const plat::rectd& v = rt().view();
    d.rect(v.left, v.top, v.right(), v.bottom(), {0, 0, 0, 255}, alpha > 1 ? 1 : alpha);
}

// ------------------------------------------------------------------ sign of success

success_star& show_success_star(double x, double y) {
    success_star& s = rt().create<success_star>(x, y, success_star::layer_depth);
    s.grootte = success_star::full_height() / 200;
    return s;
}

double success_star::full_height() { return 0.25 * rt().view().height; }

void success_star::created() {
    persistent = true;  // it may shine on over the next exercise
    home = rt().screen();
}

// A restart after a success (the fade's) lets a star that has not shone long enough go on;
// any other restart or screen change takes it away.
void success_star::screen_end() { carried = age < bright_frames && rt().exists<fade>(); }

void success_star::screen_start() {
    if (!carried || rt().screen() != home) destroy();
}

void success_star::update() {
    ++age;
    if (carried && age >= bright_frames + fade_frames) destroy();
}

double success_star::scale() const {
    // Half size in its first frame, a little too big halfway, then its own size.
    const int half = pop_frames / 2;
    const int a = age < pop_frames ? age : pop_frames;
    const double f = a <= half ? 0.55 + (1.12 - 0.55) * a / half : 1.12 - (1.12 - 1.0) * (a - half) / half;
    return grootte * f;
}

double success_star::opacity() const {
    if (!carried || age < bright_frames) return 1;
    const double left = 1.0 - static_cast<double>(age - bright_frames) / fade_frames;
    return left < 0 ? 0 : left;
}

void success_star::draw(plat::draw_list& d) {
    const double a = opacity(), s = scale();
    // The burst: sparks fly out from behind the star and fade as they go.
    if (age < burst_frames) {
        const double t = static_cast<double>(age) / burst_frames;
        const double reach = 100 * grootte * (0.45 + 0.85 * t);
        for (int i = 0; i < sparks; ++i) {
            const double angle = 6.283185307179586 * (i + 0.5 * (i % 2)) / sparks;
            const double r = reach * (i % 2 ? 0.8 : 1.0);
            d.sprite(spr_vonk, 0, x + r * std::cos(angle), y + r * std::sin(angle), grootte * (1 - 0.5 * t),
                     grootte * (1 - 0.5 * t), (1 - t) * a);
        }
    }
    d.sprite(spr_ster_goed, 0, x, y, s, s, a);
}

// ------------------------------------------------------------------ controllers

void game_controller::key(int code) {
    if (code == plat::key_r) rt().restart_screen();
}

void game_controller::draw_progress(plat::draw_list& d) {
    const double x = cx(game_layout::progress.dx), y = cy(game_layout::progress.dy);
    d.sprite(spr_telplaat, 0, x, y);
    d.text(fnt_button, x, y, whole_text(g().gedaan) + "/" + whole_text(g().opdrachten), plat::halign::center,
           plat::valign::middle, ink, progress_width);
}

void question_band::draw(plat::draw_list& d) {
    const game_controller* c = screen_controller();
    const plat::rectd& v = rt().view();
    const double bottom = cy(c ? c->band_bottom() : game_layout::band_bottom);
    if (bottom <= v.top) return;
    d.sprite(spr_vraagband, 0, v.left + v.width / 2, v.top, v.width / 1920, (bottom - v.top) / 540);
}

// ------------------------------------------------------------------ back button

void button_terug1::created() { sprite = spr_button_rond; }

void button_terug1::pressed() {
    if (!blocked(blocks::play)) on = 1;
}

void button_terug1::click() {
    if (blocked(blocks::play)) return;
    clear_series();
    rt().goto_screen(rm_menu3);
}

void button_terug1::draw(plat::draw_list& d) { draw_with_icon(d, spr_button_rond, spr_icon_menu, 4); }

// ------------------------------------------------------------------ end popup

void popup_end::created() {
    sprite = spr_popup_end;
    // Made at their places, so they look right in the frame they are made.
    rt().create<close_end>(x + close_end::dx, y + close_end::dy, layer::end_popup_buttons);
    rt().create<replay_end>(x - close_end::dx, y + close_end::dy, layer::end_popup_buttons);
    rt().create<speaker_button_end>(x + end_speaker_dx, y + end_speaker_dy, layer::end_popup_buttons);
}

void popup_end::update() {
    slide_popup(*this, false, 0);  // it is never sent away
    if (x != W / 2) return;
    // Once it stands still: a happy tune as the stars come, then groups 3 and 4 hear the
    // result, after the tune rather than over it.
    if (!rested) {
        rested = true;
        audio_play(snd_hoera, 1, false);
    }
    if (since_rest == tune_frames && reads_aloud()) say(passage());
    if (since_rest <= tune_frames) ++since_rest;
}

plat::rectd popup_end::star_box(int i, int n) const {
    // The row stands in the panel's right half, beside the lines; the middle one of three
    // stands higher and larger.
    const double size = star_px * (n == 3 && i == 1 ? 1.15 : 1.0);
    const double cx0 = x + stars_dx + (i - (n - 1) / 2.0) * star_step;
    const double cy0 = y + stars_dy - (n == 3 && i == 1 ? 24 : 0);
    return {cx0 - size / 2, cy0 - size / 2, size, size};
}

std::vector<popup_end::line> popup_end::lines() {
    if (!is_spoken(g().taal)) return {};
    const std::string N = whole_text(g().opdrachten), G = whole_text(g().goed), F = whole_text(g().fout);
    std::vector<line> v;
    v.push_back({text_of(text_id::end_title), -330});
    v.push_back({text_of(text_id::end_done, {N}), -240});
    v.push_back({text_of(g().goed == 1 ? text_id::end_solved_one : text_id::end_solved_many, {G}), -128});
    // One mistake stands a line higher than several.
    if (g().fout == 1) v.push_back({text_of(text_id::end_wrong_one, {F}), -76});
    else if (g().fout >= 2) v.push_back({text_of(text_id::end_wrong_many, {F}), -36});
    return v;
}

std::string popup_end::passage() {
    std::string s;
    for (const line& l : lines()) {
        if (!s.empty()) {
            // The title has no full stop of its own; the voice pauses after it all the same.
            if (s.back() != '.' && s.back() != '!' && s.back() != '?') s += '.';
            s += ' ';
        }
        s += l.text;
    }
    return s;
}

void popup_end::draw(plat::draw_list& d) {
    draw_dark_layer(d);
    d.sprite(spr_popup_end, 0, x, y);
    using plat::halign;
    using plat::valign;
    bool title = true;
    for (const line& l : lines()) {
        if (title) d.text(fnt_titel_goed, x, y + l.dy, l.text, halign::center, valign::middle, ink_title);
        else d.text(fnt_button, x + text_dx, y + l.dy, l.text, halign::left, valign::middle, ink);
        title = false;
    }
    if (!rested || !is_spoken(g().taal)) return;
    // The stars pop in one after another as the tune plays.
    const int n = result_stars();
    for (int i = 0; i < n; ++i) {
        const int age = since_rest - i * star_interval;
        if (age < 0) break;
        const plat::rectd b = star_box(i, n);
        const double grow = age >= star_pop ? 1.0 : 0.5 + 0.5 * age / star_pop;
        const double sc = b.width / 200 * grow;
        d.sprite(spr_ster_uitslag, 0, b.left + b.width / 2, b.top + b.height / 2, sc, sc);
    }
}

void end_button::created() { sprite = spr_button_rond; }
void end_button::update() { follow<popup_end>(*this, ox, dy); }
void end_button::draw(plat::draw_list& d) { draw_with_icon(d, spr_button_rond, spr_icon_menu, icon); }

void end_click::close() {
    clear_series();
    rt().goto_screen(rm_menu3);
}

void end_click::replay() {
    clear_series();
    rt().create<fade>(0, 0, layer::fade);
}

// ------------------------------------------------------------------ speakers

namespace {
// The voice speaks through the sound switch, in a chosen language only.
bool is_heard() { return g().muziek == 1 && is_spoken(g().taal); }
}  // namespace

game_controller* screen_controller() {
    for (plat::object* o : rt().live_objects())
        if (auto* c = dynamic_cast<game_controller*>(o)) return c;
    return nullptr;
}

namespace {

// Lit while its sentence is spoken, so the child sees where the voice comes from.
void draw_speaker(plat::draw_list& d, double x, double y, int on, bool speaking) {
    const int lit = on || speaking ? 1 : 0;
    d.sprite(spr_button_spreek, lit, x, y);
    d.sprite(spr_luidspreker, 0, x, y + 8 * on);
}
}  // namespace

void speaker_button::created() { sprite = spr_luidspreker; }

void speaker_button::update() {
    if (const game_controller* c = screen_controller()) {
        x = cx(c->speaker_dx());
        y = cy(c->speaker_dy());
    }
    // The screen's music starts first; the voice comes in over it.
    if (music_rule_pending()) return;
    game_controller* c = screen_controller();
    const std::string q = c ? c->question() : "";
    if (asked) {
        asked = false;
        if (c) say(c->spoken_parts());
        if (c && !q.empty()) c->read_aloud = c->read_aloud || is_heard();
        read_once = true;  // a tap before it settled has read it already
    }
    if (read_once || !reads_aloud() || blocked(blocks::play)) return;
    if (q == last) ++steady;
    else { last = q; steady = 0; }
    // Read once it is all there: in games 2 to 6 with the answers to choose from.
    if (!q.empty() && steady >= settle_frames && c->ready_to_read()) {
        read_once = true;
        say(c->spoken_parts());
        c->read_aloud = c->read_aloud || is_heard();
    }
}

bool speaker_button::settled() const {
    return music_rule_pending() || (!asked && (read_once || !reads_aloud() || blocked(blocks::play)));
}

void speaker_button::pressed() {
    if (!blocked(blocks::play) && can_say()) on = 1;
}
void speaker_button::click() {
    if (!blocked(blocks::play) && can_say()) asked = true;
}
// A question is not read on over the next one, nor over the menus.
void speaker_button::screen_end() { stop_saying(); }
void speaker_button::try_again() { set_timer(0, try_again_delay); }
void speaker_button::released_anywhere() {
    button::released_anywhere();  // its pressed look goes, as it does for every button of its kind
    if (rt().exists<popup_end>() || !text_of(text_id::progress_heard)) return;
    // The progress plate, the room the text is read from.
    const double x = cx(game_layout::progress.dx), y = cy(game_layout::progress.dy);
    const plat::sprite_def& plate = plat::sprite_info(spr_telplaat);
    if (std::abs(rt().pointer_x() - x) > plate.width / 2 || std::abs(rt().pointer_y() - y) > plate.height / 2)
        return;
    say(text_of(text_id::progress_heard, {whole_text(g().gedaan), whole_text(g().opdrachten)}));
}
void speaker_button::timer(int n) {
    if (n == 0 && !rt().exists<popup_end>()) say(text_of(text_id::try_again) ? text_of(text_id::try_again) : "");
}
// Under the end popup the voice reads the popup, not this question.
void speaker_button::draw(plat::draw_list& d) {
    if (!can_say()) return;  // no voice on this device: no speaker
    draw_speaker(d, x, y, on, rt().speech().is_speaking() && !blocked(blocks::play));
}

void speaker_button_end::created() { sprite = spr_luidspreker; }
void speaker_button_end::update() { follow<popup_end>(*this, end_speaker_dx, end_speaker_dy); }
void speaker_button_end::click() { say(popup_end::passage()); }
void speaker_button_end::draw(plat::draw_list& d) {
    if (can_say()) draw_speaker(d, x, y, on, rt().speech().is_speaking());
}

// ------------------------------------------------------------------ game screens

namespace {
void create_game(const game_entry& e) {
    g().fout_nu = false;  // a new exercise
    rt().create<button_terug1>(cx(back_button_dx), cy(back_button_dy), layer::controls);
    rt().create<bg_spel>(cx(0), cy(0), layer::table);
    e.make.get()();
    rt().create<question_band>(cx(0), cy(0), layer::question_band);
    const game_controller* c = screen_controller();
    rt().create<speaker_button>(cx(c ? c->speaker_dx() : game_layout::speaker.dx),
                             cy(c ? c->speaker_dy() : game_layout::speaker.dy), layer::controls);
}
}  // namespace

void install_exercises(hook_table& h) {
    for (const game_entry& e : registered_games())
        h.builders[static_cast<std::size_t>(game_screen(e.number))] = [&e] { create_game(e); };
    h.create_popup_end = [](double x, double y, int depth) { rt().create<popup_end>(x, y, depth); };
    h.popup_end_exists = [] { return rt().exists<popup_end>(); };
    block_while_open<popup_end>(blocks::play);
}

void game_screen_images(std::vector<plat::image_use>& u) {
    // The question's background first (it is the largest).
    add_images(u, {bg_spel_img, spr_button_rond, spr_button_spreek, spr_luidspreker, spr_icon_menu, spr_button_128_gr,
                   spr_ster_goed, spr_vonk, spr_ster_uitslag, spr_telplaat, spr_popup_end});
    // The question's band, as wide as the view; never stretched more in height than in width.
    u.push_back({spr_vraagband, 0, rt().view().width / 1920});
}

}  // namespace game
