// SPDX-License-Identifier: GPL-3.0-or-later
// The soak: many runs of the whole game headless, each a child and a parent let loose for
// thousands of frames. Every game at every level, the menus, the gate, the settings popup, the
// teacher's page and "Wie speelt er?", and the real in-game dialogs with typed text; ordinary and strange settings files; several
// display sizes. Built with the address and undefined-behaviour sanitizers (make soak).
//
// Checked all along: after every screen change the settings file holds exactly the ten keys
// in order, equal to the globals; the live objects stay bounded; every frame comes back (a
// watchdog ends a run that stops). Beside the play, two copies of the game save over each
// other for the same time, and every file read back meanwhile must be one copy's, whole. A failing run prints the seed that reproduces it:
//   CENTJES_SOAK_SEED=<seed> CENTJES_SOAK_RUNS=1 CENTJES_SOAK_JOBS=1 build-soak/centjes_soak
// Knobs: CENTJES_SOAK_SECONDS (600), CENTJES_SOAK_JOBS (processes, 4), CENTJES_SOAK_SEED
// (the first seed, 1), CENTJES_SOAK_RUNS (runs per process; 0 = until the time is up).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define CENTJES_SANITIZED 1
#endif
#endif

#include "adaptive/practice.h"
#include "core/globals.h"
#include "menus/leraar.h"
#include "menus/menu_buttons.h"
#include "platform/dialogs.h"
#include "platform/ini.h"
#include "progress/children.h"
#include "settings/ouder_control.h"
#include "settings/popup_instellingen.h"
#include "tests/harness.h"

namespace {

using game::g;

const char* const screen_names[] = {"rm_init",  "rm_splash", "rm_menu1", "rm_menu2", "rm_menu3", "rm_spel1",
                                    "rm_spel2", "rm_spel3",  "rm_spel4", "rm_spel5", "rm_spel6",
                                    "rm_kies",  "rm_leraar"};
static_assert(std::size(screen_names) == game::screen_count, "every screen has its name");
constexpr int screens = static_cast<int>(std::size(screen_names));
const double levels[] = {34, 56, 78};

// The file as every save must leave it: the ten keys in this order, as the globals hold them.
std::string expected_file() {
    const std::pair<const char*, double> keys[] = {
        {"tot34", g().tot34},       {"tot56", g().tot56},       {"tot78", g().tot78},
        {"centen34", g().centen34}, {"centen56", g().centen56}, {"centen78", g().centen78},
        {"muziek", g().muziek},     {"popup", g().popup},       {"opdrachten", g().opdrachten},
        {"taal", g().taal}};
    std::string s = "[settings]\n";
    for (auto& [k, v] : keys) s += std::string(k) + "=" + plat::format_number(v) + "\n";
    return s;
}

struct settings_case { const char* name; std::optional<std::string> text; };
std::vector<settings_case> settings_cases() {
    const std::string ten = "tot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\nmuziek=1\n";
    return {
        {"first start", std::nullopt},
        {"Dutch, gate on", "[settings]\n" + ten + "popup=1\nopdrachten=5\ntaal=0\n"},
        {"English, gate off, short series", "[settings]\n" + ten + "popup=0\nopdrachten=2\ntaal=1\n"},
        {"French, no cents, long series",
         "[settings]\ntot34=20\ntot56=19000\ntot78=0.5\ncenten34=0\ncenten56=0\ncenten78=0\nmuziek=0\npopup=0\n"
         "opdrachten=100\ntaal=2\n"},
        {"nan and inf", "[settings]\ntaal=2\nopdrachten=nan\npopup=2\ntot34=-5\ntot56=inf\ntot78=1e308\n"
                        "centen34=7\ncenten56=-1\ncenten78=nan\nmuziek=3\n"},
        {"no series", "[settings]\ntaal=0\nopdrachten=0\npopup=0\n"},
        {"negative and tiny", "[settings]\ntaal=1\nopdrachten=-3\npopup=0\ntot34=-1e308\ntot56=1e-300\n"
                              "tot78=-0\ncenten34=0.5\n"},
        {"huge series", "[settings]\ntaal=0\nopdrachten=1e9\npopup=0\ntot34=19000\ntot56=19000\ntot78=19000\n"},
        {"unknown language", "[settings]\ntaal=7\nopdrachten=3\npopup=0\n"},
        {"garbage", std::string("\x01\xff\xfe[[[=\n\0\0zz\x80=\x90\n", 17)},
        {"long lines and comments",
         "\xEF\xBB\xBF; made by hand\n[settings]\ncomment=" + std::string(5000, 'x') + "taal=2\n" +
             "opdrachten=" + std::string(300, '0') + "4 ; four\n  # indented\ntaal = 1\npopup: 0\n"},
        {"empty", ""},
    };
}

struct size_case { int w, h; };
const size_case sizes[] = {{1920, 1080}, {2048, 1536}, {2340, 1080}, {1280, 800},
                           {800, 600},   {3840, 1600}, {1080, 1920}, {320, 240}};

struct stats {
    std::uint64_t frames = 0, runs = 0, screen_changes = 0, dialogs = 0, texts = 0, quits = 0;
    std::uint64_t per_screen[screens] = {};
    std::uint64_t per_game[6][3] = {};
    int most_objects = 0;
};

// What the current run is, for a report when it fails.
std::string current_run = "none";
std::atomic<std::uint64_t> heartbeat{0};
// Reports go here; the game's trace lines (stderr) are let go, millions of them.
int report_fd = 2;

void report(const std::string& line) {
    const std::string s = line + "\n";
    ssize_t ignored = ::write(report_fd, s.data(), s.size());
    (void)ignored;
}

[[noreturn]] void fail(const std::string& why) {
    report("soak: FAILED in " + current_run + ": " + why);
    std::_Exit(1);
}

// Sees every screen start (entering and restarting) and checks the saved file there.
struct soak_probe : plat::object {
    std::function<void()> on_screen_start;
    void screen_start() override { if (on_screen_start) on_screen_start(); }
    void draw(plat::draw_list&) override {}
};

class run {
public:
    run(std::uint64_t seed, stats& st) : seed_(seed), st_(st), rng_(seed * 0x9E3779B97F4A7C15ull + 1) {
        const auto cases = settings_cases();
        const settings_case& sc = cases[seed % cases.size()];
        const size_case& sz = sizes[(seed / cases.size()) % std::size(sizes)];
        current_run = "seed " + std::to_string(seed) + " (settings \"" + sc.name + "\", display " +
                      std::to_string(sz.w) + "x" + std::to_string(sz.h) + ")";
        test::harness::options o;
        o.width = sz.w;
        o.height = sz.h;
        o.seed = seed;
        o.settings = sc.text;
        o.game_dialogs = true;
        o.boot = false;
        h_ = std::make_unique<test::harness>(o);
        auto& probe = h_->runtime().create<soak_probe>(0, 0, 0);
        probe.persistent = true;
        probe.on_screen_start = [this] { check_file(); };
        h_->boot();
        // Every other run plays practice "Op maat": the same games, exercises chosen for the
        // child, and the settings file must still hold exactly what the parent set.
        adaptive::current().on = seed % 2 == 1;
    }

    void play(int frames) {
        const std::uint64_t end = st_.frames + static_cast<std::uint64_t>(frames);
        int episode = static_cast<int>(seed_ % 18);  // each run starts on another game and level
        while (st_.frames < end && !h_->runtime().quitting()) {
            switch (pick(10)) {
                case 0: case 1: case 2: case 3: case 4: {
                    const int game = episode % 6, level = (episode / 6) % 3;
                    ++episode;
                    play_game(game, level, 600 + pick(3000));
                    break;
                }
                case 5: case 6: parent(); break;
                case 7: teacher(); break;
                default: child(500 + pick(2500)); break;
            }
        }
        ++st_.runs;
        if (h_->runtime().quitting()) ++st_.quits;
    }

private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    double real(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    plat::runtime& rt() { return h_->runtime(); }

    void check_file() {
        ++st_.screen_changes;
        const std::string file = h_->settings_file();
        const std::string want = expected_file();
        if (entered_++ == 0) return;  // rm_init: no screen has ended yet, so nothing was saved
        if (file != want) fail("settings file after entering " + name(h_->screen()) + ":\n" + file + "expected:\n" + want);
    }
    static std::string name(int s) { return s >= 0 && s < screens ? screen_names[s] : std::to_string(s); }

    void frame() {
        rt().step();
        ++st_.frames;
        heartbeat.fetch_add(1, std::memory_order_relaxed);
        const int s = rt().screen();
        if (s >= 0 && s < screens) ++st_.per_screen[s];
        if (s >= game::rm_spel1 && s <= game::rm_spel6)
            for (int l = 0; l < 3; ++l)
                if (g().niveau == levels[l]) ++st_.per_game[s - game::rm_spel1][l];
        const int live = static_cast<int>(rt().live_objects().size());
        st_.most_objects = std::max(st_.most_objects, live);
        if (live > 1000) fail(std::to_string(live) + " live objects on " + name(s));
    }

    // A release there would end the game: the main menu's end button (and anywhere on the
    // splash, which hands over to the main menu within a frame).
    bool ends_game(double x, double y) {
        const int s = rt().screen();
        if (s == game::rm_init || s == game::rm_splash) return true;
        const game::button_end* e = h_->first<game::button_end>();
        if (!e) return false;
        const plat::rectd b = e->bounds();
        return x >= b.left - 10 && x <= b.right() + 10 && y >= b.top - 10 && y <= b.bottom() + 10;
    }

    // Mostly at things, as a child taps; sometimes anywhere, the margins included.
    void aim(double& x, double& y) {
        const auto live = rt().live_objects();
        if (live.empty() || pick(3) == 0) {
            x = real(-300, 2220);
            y = real(-300, 1380);
            return;
        }
        const plat::object* o = live[static_cast<std::size_t>(pick(static_cast<int>(live.size())))];
        x = o->x + real(-60, 60);
        y = o->y + real(-60, 60);
    }

    void tap(double x, double y) {
        if (!ends_game(x, y)) { rt().queue_press(x, y); rt().queue_release(x, y); }
        frame();
    }

    std::string random_text() {
        static const char* const pieces[] = {"0", "1", "2", "5", "7", "9", ".", "-", "+", ",", "e", " ",
                                             "100", "19000", "19.000", "a", "\xE2\x82\xAC", "\xC2\xBD",
                                             "\xD9\xA3", "\t", "\x7F", "\x01", "\xFF", "nan", "inf", "00"};
        std::string s;
        const int n = pick(6) == 0 ? 50 + pick(400) : 1 + pick(6);
        for (int i = 0; i < n; ++i) s += pieces[pick(static_cast<int>(std::size(pieces)))];
        return s;
    }

    // One step of a child: a tap, a drag, a key, typing, or nothing.
    void child_step() {
        double x, y;
        aim(x, y);
        const int what = pick(100);
        if (what < 14) {
            tap(x, y);
        } else if (what < 18) {
            double rx, ry;
            aim(rx, ry);
            if (!ends_game(rx, ry) && !ends_game(x, y)) {
                rt().queue_press(x, y);
                for (int i = pick(4); i > 0; --i) rt().queue_move(real(-300, 2220), real(-300, 1380));
                rt().queue_release(rx, ry);
            }
            frame();
        } else if (what < 21) {
            // Held down for a while, moving, then let go.
            if (ends_game(x, y)) { frame(); return; }
            rt().queue_press(x, y);
            for (int i = pick(30); i > 0; --i) {
                rt().queue_move(x += real(-40, 40), y += real(-40, 40));
                frame();
            }
            if (!ends_game(x, y)) rt().queue_release(x, y);
            frame();
        } else if (what < 22) {
            rt().queue_key(pick(2) ? plat::key_r : 'r');
            frame();
        } else if (what < 23) {
            static const int keys[] = {plat::key_backspace, plat::key_return, plat::key_escape};
            rt().queue_key(keys[pick(3)]);
            frame();
        } else if (what < 24) {
            rt().queue_text(random_text());
            ++st_.texts;
            frame();
        } else {
            frame();
        }
    }
    void child(int frames) {
        const std::uint64_t end = st_.frames + static_cast<std::uint64_t>(frames);
        while (st_.frames < end && !rt().quitting()) child_step();
    }

    void play_game(int game, int level, int frames) {
        g().niveau = levels[level];
        rt().goto_screen(game::rm_spel1 + game);
        frame();
        child(frames);
    }

    // A parent at the settings: through the gate (mostly right, sometimes wrong), then the
    // popup's toggles, flag and number fields, answering the in-game dialogs by keypad, by
    // typing, by Backspace, Return and Escape, and now and then sending the popup away.
    void parent() {
        rt().goto_screen(game::rm_menu1);
        frame();
        for (int i = 0; i < 200 && rt().screen() == game::rm_menu1; ++i) {
            if (auto* b = h_->first<game::button_settings>()) tap(b->x, b->y);
            else frame();
            if (auto* o = h_->first<game::ouder_control>()) {
                const game::offset off = game::ouder_ok_offset(pick(5) ? o->antwoord : 1 + pick(8));
                tap(o->x + off.dx, o->y + off.dy);
            }
            if (h_->first<game::popup_instellingen>()) break;
            child_step();  // the language popup, a wrong gate answer, the credits: go on
        }
        const int steps = 50 + pick(400);
        for (int i = 0; i < steps && !rt().quitting(); ++i) {
            if (auto* d = first_dialog()) { dialog_step(*d); continue; }
            std::vector<plat::object*> controls;
            for (plat::object* o : rt().live_objects())
                if (dynamic_cast<game::settings_control*>(o)) controls.push_back(o);
            const int what = pick(100);
            if (!controls.empty() && what < 60) {
                plat::object* c = controls[static_cast<std::size_t>(pick(static_cast<int>(controls.size())))];
                tap(c->x + real(-20, 20), c->y + real(-20, 20));
            } else if (what < 63) {
                if (auto* p = h_->first<game::popup_instellingen>()) tap(p->x + real(-300, 300), p->y + real(-400, 400));
                else frame();
            } else if (what < 85) {
                frame();
            } else {
                child_step();
            }
        }
    }
    // A teacher at the class's page: a child or two added on the page's keypad (or with odd
    // typed names), then its buttons and rows tapped at random; then "Wie speelt er?" with
    // whoever is in the class, its pictures and arrows tapped as a child taps them.
    void teacher() {
        rt().goto_screen(game::rm_leraar);
        frame();
        for (int i = pick(3); i >= 0 && !rt().quitting(); --i) {
            if (auto* b = h_->find<game::word_button>([](const game::word_button& w) { return w.label == game::text_id::add_child; }))
                tap(b->x, b->y);
            if (!h_->first<game::name_entry>()) break;
            if (pick(2)) {
                rt().queue_text(random_text());
                ++st_.texts;
            } else {
                for (int k = 1 + pick(8); k > 0; --k) child_step();
            }
            rt().queue_key(plat::key_return);
            frame();
        }
        child(200 + pick(1500));
        if (rt().quitting() || !progress::has_children()) return;
        rt().goto_screen(game::rm_kies);
        frame();
        child(100 + pick(800));
    }
    plat::in_game_dialog* first_dialog() {
        for (plat::object* o : rt().live_objects())
            if (auto* d = dynamic_cast<plat::in_game_dialog*>(o); d && d->alive()) return d;
        return nullptr;
    }
    void dialog_step(plat::in_game_dialog& d) {
        ++st_.dialogs;
        const int what = pick(100);
        if (what < 45) {
            const auto buttons = d.buttons();
            if (!buttons.empty()) {
                const auto& b = buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))];
                tap(b.x + real(-b.w / 2, b.w / 2), b.y + real(-b.h / 2, b.h / 2));
                return;
            }
        } else if (what < 70) {
            rt().queue_text(random_text());
            ++st_.texts;
        } else if (what < 85) {
            rt().queue_key(plat::key_backspace);
        } else if (what < 92) {
            rt().queue_key(plat::key_return);
        } else if (what < 95) {
            rt().queue_key(plat::key_escape);
        } else {
            double x, y;
            aim(x, y);
            tap(x, y);  // beside the dialog
            return;
        }
        frame();
    }

    std::uint64_t seed_;
    int entered_ = 0;
    stats& st_;
    std::mt19937_64 rng_;
    std::unique_ptr<test::harness> h_;
};

std::uint64_t env_or(const char* name, std::uint64_t def) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : def;
}

// One process: seeds first, first + stride, ... until the time or the run count is up.
stats soak(std::uint64_t first, std::uint64_t stride, double seconds, std::uint64_t runs) {
    stats st;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (std::uint64_t seed = first, n = 0; runs == 0 ? std::chrono::steady_clock::now() < until : n < runs;
         seed += stride, ++n) {
        run r(seed, st);
        r.play(20000);
    }
    return st;
}

void write_stats(FILE* f, const stats& st) {
    std::fprintf(f, "%llu %llu %llu %llu %llu %llu %d", (unsigned long long)st.frames, (unsigned long long)st.runs,
                 (unsigned long long)st.screen_changes, (unsigned long long)st.dialogs,
                 (unsigned long long)st.texts, (unsigned long long)st.quits, st.most_objects);
    for (auto v : st.per_screen) std::fprintf(f, " %llu", (unsigned long long)v);
    for (auto& row : st.per_game)
        for (auto v : row) std::fprintf(f, " %llu", (unsigned long long)v);
    std::fprintf(f, "\n");
}
bool read_stats(FILE* f, stats& into) {
    stats st;
    unsigned long long a[6];
    if (std::fscanf(f, "%llu %llu %llu %llu %llu %llu %d", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &st.most_objects) != 7)
        return false;
    into.frames += a[0]; into.runs += a[1]; into.screen_changes += a[2];
    into.dialogs += a[3]; into.texts += a[4]; into.quits += a[5];
    into.most_objects = std::max(into.most_objects, st.most_objects);
    unsigned long long v;
    for (auto& s : into.per_screen) { if (std::fscanf(f, "%llu", &v) != 1) return false; s += v; }
    for (auto& row : into.per_game)
        for (auto& c : row) { if (std::fscanf(f, "%llu", &v) != 1) return false; c += v; }
    return true;
}

// A child process: soaks its share of the seeds and writes its counts to `out_fd`.
[[noreturn]] void soak_child(int out_fd, std::uint64_t seed, std::uint64_t jobs, double seconds, std::uint64_t runs) {
    report_fd = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(null);
#ifdef CENTJES_SANITIZED
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(report_fd)));
    __sanitizer_set_death_callback([] { report("soak: FAILED in " + current_run + ": sanitizer report above"); });
#endif
    // The watchdog: a frame that never returns ends the run with its seed.
    std::thread([] {
        std::uint64_t last = heartbeat.load();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(60));
            const std::uint64_t now = heartbeat.load();
            if (now == last) fail("no frame finished for 60 s");
            last = now;
        }
    }).detach();
    const stats st = soak(seed, jobs, seconds, runs);
    FILE* out = fdopen(out_fd, "w");
    write_stats(out, st);
    std::fclose(out);
    std::_Exit(0);
}

// Prints the summed counts; false when a game and level or a screen got no frames.
bool print_coverage(const stats& total) {
    std::printf("soak: %llu runs, %llu frames, %llu screen changes checked, %llu dialog steps, %llu texts typed, "
                "at most %d live objects, %llu runs ended by the end button\n",
                (unsigned long long)total.runs, (unsigned long long)total.frames,
                (unsigned long long)total.screen_changes, (unsigned long long)total.dialogs,
                (unsigned long long)total.texts, total.most_objects, (unsigned long long)total.quits);
    std::printf("frames per screen:\n");
    for (int s = 0; s < screens; ++s) std::printf("  %-10s %12llu\n", screen_names[s], (unsigned long long)total.per_screen[s]);
    std::printf("frames per game and level:  %10s %10s %10s\n", "34", "56", "78");
    bool covered = true;
    for (int gm = 0; gm < 6; ++gm) {
        std::printf("  game %d                  ", gm + 1);
        for (int l = 0; l < 3; ++l) {
            std::printf(" %10llu", (unsigned long long)total.per_game[gm][l]);
            covered &= total.per_game[gm][l] > 0;
        }
        std::printf("\n");
    }
    for (int s = game::rm_splash; s < screens; ++s) covered &= total.per_screen[s] > 0;  // rm_init ends in its frame
    return covered;
}

// ------------------------------------------------------------------ two copies saving

// Two copies of the game saving over each other as fast as they can for the soak's time
// (a double click on the menu entry), while a third looks at the file all along: every look
// must find one whole file of one copy (the ten keys in order, exactly as that copy wrote
// them), every save must work, and nothing may be left beside the file at the end.
struct race_counts { unsigned long long saves = 0, failed = 0, looks = 0, broken = 0, left = 0; };

std::vector<std::pair<std::string, double>> race_keys(int copy, unsigned long long n) {
    const double d = static_cast<double>(n);
    return {{"tot34", d},        {"tot56", copy ? 19000 : 500}, {"tot78", d / 4},    {"centen34", copy ? 0.0 : 1.0},
            {"centen56", 1},     {"centen78", copy ? 1.0 : 0.0}, {"muziek", 1},      {"popup", copy ? 0.0 : 1.0},
            {"opdrachten", d},   {"taal", copy ? 2.0 : 0.0}};
}
std::string race_text(int copy, unsigned long long n) {
    std::string s = "[settings]\n";
    for (auto& [k, v] : race_keys(copy, n)) s += k + "=" + plat::format_number(v) + "\n";
    return s;
}
// The copy and save a text is, when it is one whole file of one of the copies.
bool whole(const std::string& text) {
    const auto f = plat::ini_file::parse(text);
    const auto n = f.number("settings", "tot34"), copy = f.number("settings", "taal");
    if (!n || !copy || (*copy != 0 && *copy != 2) || *n < 0) return false;
    return text == race_text(*copy == 2, static_cast<unsigned long long>(*n));
}

race_counts save_race(double seconds) {
    race_counts c;
    const std::string dir = test::temp_dir(), path = dir + "savevostrelin.ini";
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int fds[2][2];
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
        if (pipe(fds[copy]) != 0) { c.failed = 1; return c; }
        copies[copy] = fork();
        if (copies[copy] == 0) {
            unsigned long long saves = 0, failed = 0;
            while (std::chrono::steady_clock::now() < until) {
                failed += !plat::write_ini_atomic(path, "settings", race_keys(copy, saves));
                ++saves;
            }
            FILE* out = fdopen(fds[copy][1], "w");
            std::fprintf(out, "%llu %llu\n", saves, failed);
            std::fclose(out);
            std::_Exit(0);
        }
        close(fds[copy][1]);
    }
    std::string text;
    for (int live = 2; live > 0;) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (f) {
            char buf[1024];
            text.clear();
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
            std::fclose(f);
            ++c.looks;
            if (!whole(text)) {
                if (c.broken++ == 0) std::printf("save race: FAILED: a file of neither copy:\n%s\n", text.c_str());
            }
        }
        live = 0;
        for (pid_t p : copies) live += waitpid(p, nullptr, WNOHANG) == 0;
    }
    for (int copy = 0; copy < 2; ++copy) {
        waitpid(copies[copy], nullptr, 0);
        FILE* in = fdopen(fds[copy][0], "r");
        unsigned long long saves = 0, failed = 0;
        if (std::fscanf(in, "%llu %llu", &saves, &failed) != 2) failed = 1;
        std::fclose(in);
        c.saves += saves;
        c.failed += failed;
    }
    for (auto& e : std::filesystem::directory_iterator(dir)) c.left += e.path().filename() != "savevostrelin.ini";
    test::remove_tree(dir);
    return c;
}

}  // namespace

int main() {
    const double seconds = static_cast<double>(env_or("CENTJES_SOAK_SECONDS", 600));
    const std::uint64_t jobs = std::max<std::uint64_t>(1, env_or("CENTJES_SOAK_JOBS", 4));
    const std::uint64_t first = env_or("CENTJES_SOAK_SEED", 1);
    const std::uint64_t runs = env_or("CENTJES_SOAK_RUNS", 0);
    std::printf("soak: %llu process(es), %s, first seed %llu\n", (unsigned long long)jobs,
                runs ? (std::to_string(runs) + " run(s) each").c_str() : (std::to_string((int)seconds) + " s").c_str(),
                (unsigned long long)first);
    std::fflush(stdout);

    // Beside the play: two copies of the game saving over each other for the same time.
    int race_fd[2];
    if (pipe(race_fd) != 0) { std::perror("pipe"); return 2; }
    const pid_t racer = fork();
    if (racer == 0) {
        close(race_fd[0]);
        const race_counts c = save_race(runs ? 10.0 : seconds);
        FILE* out = fdopen(race_fd[1], "w");
        std::fprintf(out, "%llu %llu %llu %llu %llu\n", c.saves, c.failed, c.looks, c.broken, c.left);
        std::fclose(out);
        std::_Exit(0);
    }
    close(race_fd[1]);

    std::vector<std::pair<pid_t, FILE*>> kids;
    for (std::uint64_t j = 0; j < jobs; ++j) {
        int fd[2];
        if (pipe(fd) != 0) { std::perror("pipe"); return 2; }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fd[0]);
            soak_child(fd[1], first + j, jobs, seconds, runs);
        }
        close(fd[1]);
        kids.emplace_back(pid, fdopen(fd[0], "r"));
    }
    stats total;
    bool ok = true;
    for (auto& [pid, in] : kids) {
        const bool read = read_stats(in, total);
        std::fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    race_counts race;
    {
        FILE* in = fdopen(race_fd[0], "r");
        const bool read = std::fscanf(in, "%llu %llu %llu %llu %llu", &race.saves, &race.failed, &race.looks,
                                      &race.broken, &race.left) == 5;
        std::fclose(in);
        int status = 0;
        waitpid(racer, &status, 0);
        const bool race_ok = read && WIFEXITED(status) && WEXITSTATUS(status) == 0 && race.saves > 0 &&
                             race.looks > 0 && race.failed == 0 && race.broken == 0 && race.left == 0;
        std::printf("save race: %llu saves by two copies at once, %llu files read back, %llu broken, %llu saves "
                    "failed, %llu files left beside it%s\n",
                    race.saves, race.looks, race.broken, race.failed, race.left, race_ok ? "" : ": FAILED");
        ok &= race_ok;
    }
    const bool covered = print_coverage(total);
    if (ok && !covered && runs == 0) {
        std::printf("soak: FAILED: some screen or game and level got no frames\n");
        ok = false;
    }
    std::printf("soak: %s\n", ok ? "ok" : "FAILED (the seed is in the report above)");
    return ok ? 0 : 1;
}
