// SPDX-License-Identifier: GPL-3.0-or-later
// Plays every screen headless, in every language and level, at several display sizes and
// with fixed seeds, and writes what is seen, heard (sounds, and every sentence the voice is
// asked to say) and traced, one line a frame (a hash of the frame's draw list) or, with
// --full, every draw command. Run it before and after a reshape of the code and compare the
// two files: any difference is a change a child sees or hears.
//
//   centjes_draw_trace [--full] > trace.txt
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "exercises/answer_button.h"
#include "exercises/exercises.h"
#include "games/game1/but_game1.h"
#include "games/game1/coin.h"
#include "games/game1/control.h"
#include "menus/menu_buttons.h"
#include "menus/popup_taal.h"
#include "core/money_kinds.h"
#include "platform/headless.h"
#include "settings/numeric_entry.h"
#include "settings/ouder_control.h"
#include "settings/popup_instellingen.h"
#include "settings/toggles.h"
#include "tests/harness.h"

namespace {

bool full = false;
bool objects = false;  // --objects: with --full, every live object's place and bounds too
std::FILE* out = stdout;

std::uint64_t fnv(const std::string& s, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string num(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

std::string describe(const plat::draw_cmd& c) {
    std::ostringstream s;
    switch (c.kind) {
    case plat::draw_cmd::sprite:
        s << "S " << plat::sprite_info(c.spr).name << " f" << c.frame << " " << num(c.x) << "," << num(c.y)
          << " s" << num(c.xscale) << "," << num(c.yscale) << " a" << num(c.alpha);
        break;
    case plat::draw_cmd::text:
        s << "T " << plat::font_info(c.font).name << " " << num(c.x) << "," << num(c.y) << " h"
          << int(c.ha) << " v" << int(c.va) << " c" << int(c.col.r) << "." << int(c.col.g) << "." << int(c.col.b)
          << "." << int(c.col.a) << " w" << num(c.max_width) << " \"" << c.str << "\"";
        break;
    case plat::draw_cmd::rect:
        s << "R " << num(c.x) << "," << num(c.y) << "-" << num(c.x2) << "," << num(c.y2) << " c" << int(c.col.r)
          << "." << int(c.col.g) << "." << int(c.col.b) << "." << int(c.col.a) << " a" << num(c.alpha);
        break;
    }
    return s.str();
}

// Everything the asset manifest says, by name, so that a change of ids alone shows nothing.
void write_manifest() {
    std::vector<std::string> lines;
    for (int i = 0; i < plat::sprite_count(); ++i) {
        const plat::sprite_def& d = plat::sprite_info(i);
        std::ostringstream s;
        s << "sprite " << d.name << " n" << d.frames << " " << num(d.width) << "x" << num(d.height) << " o"
          << num(d.xorig) << "," << num(d.yorig) << " b" << num(d.bleft) << "," << num(d.btop) << ","
          << num(d.bwidth) << "," << num(d.bheight) << " fps" << num(d.fps) << " cv" << d.covers_view << " op"
          << d.opaque << " files";
        for (auto& f : d.files) s << " " << f;
        s << " mirror";
        for (auto m : d.mirror) s << " " << int(m);
        s << " texts";
        for (auto& fr : d.texts) {
            s << " [";
            for (auto& t : fr)
                s << "(" << t.text << "|" << t.font_file << "|" << num(t.x) << "," << num(t.y) << "|"
                  << int(t.col.r) << "." << int(t.col.g) << "." << int(t.col.b) << "." << int(t.col.a) << "|"
                  << num(t.size) << ")";
            s << "]";
        }
        lines.push_back(s.str());
    }
    for (int i = 0; i < plat::font_count(); ++i) {
        const plat::font_def& f = plat::font_info(i);
        lines.push_back("font " + f.name + " " + f.file + " " + num(f.size) + " " + num(f.line_step));
    }
    for (int i = 0; i < plat::sound_count(); ++i) {
        const plat::sound_def& d = plat::sound_info(i);
        std::string samples;
        if (d.make)
            for (std::int16_t v : d.make()) samples += std::to_string(v) + ",";
        char h[32];
        std::snprintf(h, sizeof h, "%016" PRIx64, fnv(samples));
        lines.push_back("sound " + d.name + " " + num(d.seconds) + " " + h);
    }
    std::sort(lines.begin(), lines.end());
    for (auto& l : lines) std::fprintf(out, "%s\n", l.c_str());
}

class recorder {
public:
    recorder(test::harness& h, std::string name) : h_(h), name_(std::move(name)) {
        std::fprintf(out, "== run %s\n", name_.c_str());
    }
    // Writes what happened in the frames run since the last call.
    void note() {
        const auto& tr = h_.traces();
        for (; traces_ < tr.size(); ++traces_) std::fprintf(out, "  trace %s\n", tr[traces_].c_str());
        const auto snd = h_.sounds();
        for (; sounds_ < snd.size(); ++sounds_) std::fprintf(out, "  sound %s\n", snd[sounds_].c_str());
        // What the voice is asked to say, with the parts it is handed in, so that a change of
        // a spoken word shows as well as a change of a drawn one.
        const auto& said = h_.speech().sentences();
        for (; spoken_ < said.size(); ++spoken_) {
            std::fprintf(out, "  speak %s \"%s\"", said[spoken_].language.c_str(), said[spoken_].text.c_str());
            for (const auto& part : said[spoken_].parts) std::fprintf(out, " [%s]", part.c_str());
            std::fprintf(out, "\n");
        }
        auto& dl = static_cast<plat::scripted_dialogs&>(h_.runtime().dialogs());
        for (; dialogs_ < dl.opened_dialogs().size(); ++dialogs_) {
            const auto& d = dl.opened_dialogs()[dialogs_];
            std::fprintf(out, "  dialog %d %d \"%s\" \"%s\"\n", d.id, d.text_entry, d.prompt.c_str(), d.initial.c_str());
        }
        std::string all;
        const plat::rectd& v = h_.display().view();
        all = "view " + num(v.left) + "," + num(v.top) + "," + num(v.width) + "," + num(v.height) + "\n";
        for (auto& c : h_.display().last().cmds()) all += describe(c) + "\n";
        const std::uint64_t hash = fnv(all);
        if (objects)
            for (plat::object* o : h_.runtime().live_objects()) {
                const plat::rectd b = o->bounds();
                all += "  O " + std::string(o->sprite >= 0 ? plat::sprite_info(o->sprite).name : "-") + " " +
                       num(o->x) + "," + num(o->y) + " d" + std::to_string(o->depth) + " b" + num(b.left) + "," +
                       num(b.top) + "," + num(b.width) + "," + num(b.height) + " v" + num(o->speed) + "\n";
            }
        ++frame_;
        if (full) {
            if (hash != last_) std::fprintf(out, "frame %d screen %d\n%s", frame_, h_.screen(), all.c_str());
            else std::fprintf(out, "frame %d same\n", frame_);
        } else {
            std::fprintf(out, "frame %d screen %d %016" PRIx64 "\n", frame_, h_.screen(), hash);
        }
        last_ = hash;
    }
    void frames(int n) { for (int i = 0; i < n; ++i) { h_.frames(1); note(); } }
    void click(double x, double y) { h_.click(x, y); note(); }
    void press(double x, double y) { h_.press(x, y); note(); }
    void release(double x, double y) { h_.release(x, y); note(); }
    void key(char c) { h_.key(c); note(); }
    void move(double x, double y) { h_.runtime().queue_move(x, y); h_.frames(1); note(); }
    bool until_screen(int s, int limit = 600) {
        for (int i = 0; i < limit && h_.screen() != s; ++i) frames(1);
        return h_.screen() == s;
    }
    void answer_dialog(const std::string& text, bool ok = true) {
        auto& dl = static_cast<plat::scripted_dialogs&>(h_.runtime().dialogs());
        if (dl.opened_dialogs().empty()) return;
        h_.runtime().queue_dialog_answer({dl.opened_dialogs().back().id, ok, text}, 1);
        frames(2);
    }
    // A child let loose for n frames (the quit button left alone).
    void monkey(int n, std::uint64_t seed) {
        std::mt19937_64 g(seed);
        std::uniform_real_distribution<double> px(-100, 2020), py(-100, 1180);
        for (int f = 0; f < n && !h_.runtime().quitting(); ++f) {
            const int what = static_cast<int>(g() % 100);
            const double x = px(g), y = py(g);
            if (h_.screen() == game::rm_menu1 && std::abs(x - 1440) < 130 && std::abs(y - 640) < 130) {
                frames(1);
                continue;
            }
            if (what < 15) click(x, y);
            else if (what < 18) {
                h_.runtime().queue_press(x, y);
                h_.runtime().queue_move(px(g), py(g));
                h_.runtime().queue_release(px(g), py(g));
                frames(1);
            } else if (what < 19) key('R');
            else frames(1);
        }
    }
    test::harness& h() { return h_; }

private:
    test::harness& h_;
    std::string name_;
    std::size_t traces_ = 0, sounds_ = 0, dialogs_ = 0, spoken_ = 0;
    int frame_ = 0;
    std::uint64_t last_ = 0;
};

template <class T> T* find(test::harness& h) {
    for (plat::object* o : h.runtime().live_objects())
        if (auto* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
}
template <class T> std::vector<T*> find_all(test::harness& h) {
    std::vector<T*> v;
    for (plat::object* o : h.runtime().live_objects())
        if (auto* t = dynamic_cast<T*>(o)) v.push_back(t);
    return v;
}

// A press held for two frames, then let go over the same place.
void hold(recorder& r, double x, double y, int after = 3) {
    r.press(x, y);
    r.frames(2);
    r.release(x, y);
    r.frames(after);
}

// A place where a release reaches nothing but the background: the first point, from the
// bottom left, outside every object's bounds that do not fill the whole layout.
std::pair<double, double> quiet_spot(test::harness& h) {
    for (double x = 20; x < game::W; x += 40)
        for (double y = game::H - 20; y > 0; y -= 40) {
            bool free = true;
            for (plat::object* o : h.runtime().live_objects()) {
                if (!o->has_bounds()) continue;
                const plat::rectd b = o->bounds();
                if (b.width < game::W - 20 && b.contains(x, y)) free = false;
            }
            if (free) return {x, y};
        }
    return {0, 0};
}

// Pressed and held, then the finger slides off and lets go elsewhere: no click, and each
// kind keeps or drops its pressed look by its own rule.
void press_and_leave(recorder& r, double x, double y) {
    const auto [ax, ay] = quiet_spot(r.h());
    r.move(x, y);
    r.press(x, y);
    r.frames(2);
    r.move(ax, ay);
    r.frames(1);
    r.release(ax, ay);
    r.frames(2);
}

// Pressed elsewhere and let go over (x, y): a click, wherever the press began.
void click_from_elsewhere(recorder& r, double x, double y) {
    const auto [ax, ay] = quiet_spot(r.h());
    r.press(ax, ay);
    r.frames(1);
    r.release(x, y);
    r.frames(2);
}

template <class T> void press_and_leave_first(recorder& r) {
    if (auto* o = find<T>(r.h())) press_and_leave(r, o->x, o->y);
}

std::string settings_text(int taal, int opdrachten, int popup, int cents) {
    std::string c = std::to_string(cents);
    return "[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=" + c + "\ncenten56=" + c + "\ncenten78=" + c +
           "\nmuziek=1\npopup=" + std::to_string(popup) + "\nopdrachten=" + std::to_string(opdrachten) +
           "\ntaal=" + std::to_string(taal) + "\n";
}

// One exercise of a multiple-choice game: a wrong answer, then the right one.
void answer_multiple_choice(recorder& r) {
    r.frames(22);
    auto* c = find<game::multiple_choice_control>(r.h());
    if (!c) return;
    for (auto* b : find_all<game::answer_button>(r.h()))
        if (b->antwoord != c->getal) { r.press(b->x, b->y); r.release(b->x, b->y); break; }
    r.frames(3);
    for (auto* b : find_all<game::answer_button>(r.h()))
        if (b->antwoord == c->getal) { r.click(b->x, b->y); break; }
    r.frames(40);
}

// One exercise of game 1: a piece too many taken back, then the amount laid down.
void lay_down(recorder& r) {
    r.frames(3);
    auto* c = find<game::control>(r.h());
    if (!c) return;
    auto buttons = find_all<game::but_game1>(r.h());
    auto button = [&](int soort) -> game::but_game1* {
        for (auto* b : buttons) if (b->soort == soort) return b;
        return nullptr;
    };
    if (auto* b = button(15)) r.click(b->x, b->y);
    r.frames(30);
    if (auto* p = find<game::coin>(r.h())) r.click(p->x, p->y);
    r.frames(30);
    game::cents left = c->bedrag;
    for (int s = 15; s >= 1 && left > 0; --s) {
        while (left >= game::kind(s).value) {
            if (auto* b = button(s)) r.click(b->x, b->y);
            left -= game::kind(s).value;
            r.frames(20);  // the piece flies clear of the button first
            if (!find<game::control>(r.h())) return;
        }
    }
    r.frames(160);
}

// A game's own controls touched every way before the series: the speaker, game 1's piece
// buttons, two wrong answers; then R for a fresh exercise.
void work_game_controls(recorder& r) {
    r.frames(25);  // the answer buttons are up
    if (auto* s = find<game::speaker_button>(r.h())) {
        press_and_leave(r, s->x, s->y);
        hold(r, s->x, s->y);
    }
    auto pieces = find_all<game::but_game1>(r.h());
    if (pieces.size() >= 2) {
        press_and_leave(r, pieces[0]->x, pieces[0]->y);
        hold(r, pieces[0]->x, pieces[0]->y, 30);
        click_from_elsewhere(r, pieces[1]->x, pieces[1]->y);
        r.frames(30);
    }
    if (auto* c = find<game::multiple_choice_control>(r.h())) {
        std::vector<game::answer_button*> wrong;
        for (auto* b : find_all<game::answer_button>(r.h()))
            if (b->antwoord != c->getal) wrong.push_back(b);
        if (wrong.size() >= 2) {
            press_and_leave(r, wrong[0]->x, wrong[0]->y);
            click_from_elsewhere(r, wrong[1]->x, wrong[1]->y);
            hold(r, wrong[0]->x, wrong[0]->y);
        }
    }
    r.key('R');
    r.frames(1);
}

// Under the end popup the game's controls are pressed, held and let go every way.
void work_under_popup(recorder& r) {
    if (auto* s = find<game::speaker_button>(r.h())) {
        press_and_leave(r, s->x, s->y);
        hold(r, s->x, s->y);
    }
    if (auto* b = find<game::answer_button>(r.h())) {
        press_and_leave(r, b->x, b->y);
        hold(r, b->x, b->y);
    }
    if (auto* b = find<game::but_game1>(r.h())) hold(r, b->x, b->y);
    press_and_leave_first<game::button_terug1>(r);
    press_and_leave_first<game::speaker_button_end>(r);
}

void play_series(recorder& r, int screen, int exercises) {
    for (int i = 0; i < exercises && r.h().screen() == screen; ++i) {
        if (screen == game::rm_spel1) lay_down(r);
        else answer_multiple_choice(r);
    }
}

// Every game at every level: a series of two, a replay, R, a short monkey, the way back.
void games_tour(int taal, std::uint64_t seed, int w, int hgt, int cents) {
    test::harness::options o;
    o.width = w;
    o.height = hgt;
    o.seed = seed;
    o.settings = settings_text(taal, 2, 1, cents);
    test::harness h(o);
    recorder r(h, "games taal " + std::to_string(taal) + " seed " + std::to_string(seed) + " " +
                      std::to_string(w) + "x" + std::to_string(hgt) + " cents " + std::to_string(cents));
    r.until_screen(game::rm_menu1);
    const double levels[] = {34, 56, 78};
    for (double niveau : levels) {
        for (int s = game::rm_spel1; s < game::games_end; ++s) {
            h.g().niveau = niveau;
            h.runtime().goto_screen(s);
            r.frames(1);
            work_game_controls(r);
            play_series(r, s, 2);
            r.frames(130);  // the end popup slides in
            work_under_popup(r);
            // Replay once, then the series again and away through the close button.
            if (auto* b = find<game::replay_end>(h)) r.click(b->x, b->y);
            r.frames(30);
            r.key('R');
            play_series(r, s, 2);
            r.frames(130);
            if (auto* b = find<game::close_end>(h)) { r.press(b->x, b->y); r.release(b->x, b->y); }
            r.frames(3);
            h.g().niveau = niveau;
            h.runtime().goto_screen(s);
            r.frames(1);
            r.monkey(250, seed * 1000 + static_cast<std::uint64_t>(s) * 10 + static_cast<std::uint64_t>(niveau));
            h.runtime().goto_screen(game::rm_menu3);
            r.frames(2);
        }
    }
}

// Settings, through the gate when it is on: a wrong OK first, then the right one.
void open_settings(recorder& r) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        hold(r, 960 - 160, 640);
        if (auto* gate = find<game::ouder_control>(r.h())) {
            if (attempt == 0) {
                // Lit while the pointer is over it, pressed or not.
                auto* ok = find<game::but_ouder_ok>(r.h());
                r.move(ok->x, ok->y);
                r.frames(2);
                r.move(ok->x + 300, ok->y + 200);
                r.frames(1);
                press_and_leave(r, ok->x, ok->y);
            }
            const int want = attempt == 0 ? gate->antwoord % 8 + 1 : gate->antwoord;
            auto off = game::ouder_ok_offset(want);
            hold(r, gate->x + off.dx, gate->y + off.dy);
        }
        if (find<game::popup_instellingen>(r.h())) break;
    }
    r.frames(130);
}

// Every control of the settings popup, then away it slides.
void use_settings(recorder& r) {
    if (!find<game::popup_instellingen>(r.h())) return;
    // Each kind of control pressed and let go elsewhere, then clicked from elsewhere.
    if (auto* t = find<game::toggle>(r.h())) {
        press_and_leave(r, t->x, t->y);
        click_from_elsewhere(r, t->x, t->y);
    }
    if (auto* e = find<game::entry_field>(r.h())) {
        press_and_leave(r, e->x, e->y);
        click_from_elsewhere(r, e->x, e->y);
        r.answer_dialog("", false);
    }
    if (auto* v = find<game::vlaggen>(r.h())) {
        press_and_leave(r, v->x, v->y);
        for (int k = 0; k < 3; ++k) click_from_elsewhere(r, v->x, v->y);  // round to the same language
    }
    for (auto* t : find_all<game::toggle>(r.h())) hold(r, t->x, t->y, 2);
    const char* answers[] = {"7", "abc", "50000", "12.5"};
    int i = 0;
    for (auto* e : find_all<game::entry_field>(r.h())) {
        r.click(e->x, e->y);
        r.answer_dialog(answers[i++ % 4]);
        r.frames(3);
        r.answer_dialog("8");
        r.frames(2);
    }
    if (auto* v = find<game::vlaggen>(r.h()))
        for (int k = 0; k < 4; ++k) {
            r.click(v->x, v->y);
            r.frames(2);
        }
    r.click(960 - 560, 540 + 400);  // the background
    r.frames(140);
}

// Play, each level, each tile (pressed, released elsewhere, then clicked), back all the way.
void levels_and_tiles(recorder& r) {
    hold(r, 960 - 480, 640, 0);
    r.until_screen(game::rm_menu2, 5);
    r.frames(3);
    press_and_leave_first<game::button_terug>(r);
    press_and_leave_first<game::button_34>(r);
    press_and_leave_first<game::button_56>(r);
    press_and_leave_first<game::button_78>(r);
    const double level_x[] = {-160, 160, 480};
    const double tiles[][2] = {{-346, -237}, {-346, 237}, {124, -237}, {124, 237}, {594, -237}, {594, 237}};
    for (double lx : level_x) {
        r.click(960 + lx, 640);
        r.frames(3);
        press_and_leave_first<game::button_terug2>(r);
        for (auto& t : tiles) {
            r.press(960 + t[0], 540 + t[1]);
            r.frames(2);
            r.release(100, 1000);
            r.frames(2);
            r.click(960 + t[0], 540 + t[1]);
            r.frames(25);
            hold(r, 960 - 740, 540 - 365);
        }
        hold(r, 960 - 740, 540 - 365);
    }
    r.click(960 - 480, 640);
    r.frames(3);
}

// The menus by hand: language popup, credits, gate, settings with every control, the level
// and game choices, the back buttons; then a child let loose.
void menus_tour(int taal, std::uint64_t seed, int w, int hgt, int popup) {
    test::harness::options o;
    o.width = w;
    o.height = hgt;
    o.seed = seed;
    if (taal != 4) o.settings = settings_text(taal, 3, popup, 1);
    test::harness h(o);
    recorder r(h, "menus taal " + std::to_string(taal) + " seed " + std::to_string(seed) + " " +
                      std::to_string(w) + "x" + std::to_string(hgt) + " popup " + std::to_string(popup));
    r.until_screen(game::rm_menu1);
    r.frames(90);
    if (taal == 4) {
        press_and_leave_first<game::popup_NL>(r);
        r.click(960 - 240, 540 + 212);  // English
        r.frames(40);
    }
    press_and_leave_first<game::button_play>(r);
    press_and_leave_first<game::button_settings>(r);
    press_and_leave_first<game::button_credits>(r);
    press_and_leave_first<game::button_end>(r);
    // Credits in and out.
    r.click(960 + 160, 640);
    r.frames(130);
    r.click(960, 540);
    r.frames(150);
    open_settings(r);
    use_settings(r);
    levels_and_tiles(r);
    r.monkey(1500, seed * 77 + static_cast<std::uint64_t>(taal));
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--full") == 0) full = true;
        else if (std::strcmp(argv[i], "--objects") == 0) objects = full = true;
    const int sizes[][2] = {{1920, 1080}, {2340, 1080}, {2048, 1536}, {1280, 800}};
    for (int taal : {4, 0, 1, 2})
        for (std::uint64_t seed : {1u, 2u})
            for (auto& s : sizes) menus_tour(taal, seed, s[0], s[1], seed == 1 ? 1 : 0);
    for (int taal : {0, 1, 2})
        for (std::uint64_t seed : {1u, 2u}) games_tour(taal, seed, 1920, 1080, seed == 1 ? 1 : 0);
    games_tour(1, 3, 2340, 1080, 1);
    games_tour(2, 4, 2048, 1536, 0);
    write_manifest();  // by now every asset the game registers is there
    return 0;
}
