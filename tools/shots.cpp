// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: the real game in its real window, started straight on one screen, to look
// at it (CENTJES_SCREEN=5 for rm_spel1, CENTJES_TAAL, CENTJES_NIVEAU, CENTJES_SEED; the series
// with CENTJES_OPDRACHTEN, CENTJES_GEDAAN, CENTJES_FOUT, CENTJES_METEEN). Not shipped.
// CENTJES_OP_MAAT=1 with CENTJES_SCREEN of the teacher's page opens it on a child who has
// practised "Op maat" for ten weeks; CENTJES_IMPORTED=1 with it shows the message of a large
// import, CENTJES_IMPORTED=2 that of a child removed.
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include <string>

#include "adaptive/keeping.h"
#include "app/install.h"
#include "assets/manifest.h"
#include "core/core.h"
#include "core/hooks.h"
#include "core/words.h"
#include "menus/leraar.h"
#include "menus/practice_page.h"
#include "menus/wie_speelt.h"
#include "platform/sdl_app.h"
#include "progress/children.h"

namespace {
double env(const char* name, double def) {
    const char* v = std::getenv(name);
    return v ? std::atof(v) : def;
}
void make_class(int n) {
    static const char* names[] = {"Ann", "Bob", "Daan", "Emma", "Fatima", "Gijs", "Hanna", "Ibrahim", "Julia",
                                  "Kees", "Lotte", "Mohammed", "Noor", "Olivier", "Priya", "Quinten", "Rosa",
                                  "Sem", "Tess", "Umut", "Vera", "Wout", "Xander", "Yara", "Zoë", "Aylin",
                                  "Bram", "Chloé", "Dewi", "Elif", "Finn", "Gwen", "Hugo", "Isa", "Jesse", "Kiki"};
    progress::store& s = progress::db_made();
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    auto& rnd = plat::rt().random();
    std::vector<progress::answer> v;
    // Past 36 (a class merged from several tablets) the names come round again, numbered.
    for (int i = 0; i < n; ++i) {
        std::string name = names[i % 36];
        if (i >= 36) name += ' ' + std::to_string(i / 36 + 1);
        const progress::child_id c = s.add_child(name, i % 36);
        for (int k = 0; k < 120; ++k) {
            const int game = 1 + static_cast<int>(rnd.whole_range(0, 5));
            const bool right = rnd.whole_range(0, 9) < 4 + i % 6;
            const std::int64_t cents = 50 * rnd.whole_range(1, 12);
            v.push_back({progress::new_uid(), c, now - rnd.whole_range(0, 60 * 86400), game, 56,
                         "\xE2\x82\xAC" + std::to_string(cents / 100) + " + \xE2\x82\xAC" + std::to_string(k % 7), "",
                         cents, cents, 1, right, 3000, false});
            if (!right) {
                v.back().given += 100;
                v.push_back(v.back());
                v.back().uid = progress::new_uid();
                v.back().attempt = 2;
                v.back().correct = true;
                v.back().given = cents;
            }
        }
    }
    s.record_all(v);
    const auto kids = s.children();
    if (!kids.empty() && env("CENTJES_CHILD", 1) > 0) game::play_as(kids.front().id);
}

// A child's record of ten weeks' practice, rising, with some classes mastered.
progress::child_id practised_child() {
    progress::store& s = progress::db_made();
    const progress::child_id id = s.add_child("Ada", 3);
    adaptive::switch_on(id, true);
    const std::int64_t week = progress::week_of(static_cast<std::int64_t>(std::time(nullptr)));
    for (int g = 1; g <= 4; ++g) {
        const std::string k = "op_maat_g" + std::to_string(g);
        for (int w = 0; w < 10; w += (g == 4 ? 3 : 1))
            s.set_child_value(id, k + "_w" + std::to_string(week - 9 + w), 0.2 * g + 0.25 * w);
        s.set_child_value(id, k, 0.2 * g + 2.25);
        s.set_child_value(id, k + "_n", 200);
        for (int c : {0, 2, 4, 8, 9})
            if (g != 3 || c < 4) {
                s.set_child_value(id, k + "_c" + std::to_string(c), -1.5);
                s.set_child_value(id, k + "_c" + std::to_string(c) + "_right", 5);
            }
    }
    return id;
}

class open_practice : public plat::object {
public:
    void created() override { set_timer(0, 2); }
    void timer(int) override {
        const progress::child_id id = practised_child();
        if (auto* c = plat::rt().first<game::teacher_control>()) c->show_child(id);
        game::open_op_maat(id);
    }
};

// The teacher's page with the message an import or a removal leaves, to see that it fits.
class show_message : public plat::object {
public:
    void created() override { set_timer(0, 2); }
    void timer(int) override {
        auto* c = plat::rt().first<game::teacher_control>();
        if (!c) return;
        c->message = env("CENTJES_IMPORTED", 1) > 1
                         ? game::text_of(game::text_id::removed_child, {"Mohammed", "12345"})
                         : game::text_of(game::text_id::imported, {"123456", "36", "123456"});
    }
};

class jump : public plat::object {
public:
    void created() override { set_timer(0, 1); }
    void timer(int) override {
        game::g().taal = env("CENTJES_TAAL", 0);
        game::g().niveau = env("CENTJES_NIVEAU", 34);
        game::g().opdrachten = env("CENTJES_OPDRACHTEN", 5);
        game::g().gedaan = game::g().goed = env("CENTJES_GEDAAN", 0);
        game::g().fout = env("CENTJES_FOUT", 0);
        game::g().meteen = env("CENTJES_METEEN", 0);
        game::g().popup = env("CENTJES_POPUP", game::g().popup);
        // CENTJES_CLASS=n: a class of n children with some weeks of answers; the first plays.
        if (const int n = static_cast<int>(env("CENTJES_CLASS", 0)); n > 0) make_class(n);
        plat::rt().goto_screen(static_cast<int>(env("CENTJES_SCREEN", game::rm_menu1)));
    }
};
}  // namespace

int main() {
    game::register_assets();
    plat::app_config cfg;
    cfg.title = "Centjes";
    cfg.pref_org = "";
    cfg.pref_app = "centjes-shots";
    cfg.install = [](plat::runtime& r) {
        game::install(r);
        // A fixed seed (CENTJES_SEED) makes the same exercise every run, to compare pictures.
        if (std::getenv("CENTJES_SEED")) {
            auto seed = static_cast<std::uint64_t>(env("CENTJES_SEED", 1));
            r.set_clock_seed([seed] { return seed; });
            r.random().seed(seed);
        }
        std::vector<plat::builder_fn> b(game::hooks().builders.begin(), game::hooks().builders.end());
        b[game::rm_splash] = [] { plat::rt().create<jump>(0, 0, 0); };
        if (std::getenv("CENTJES_OP_MAAT"))
            b[game::rm_leraar] = [leraar = b[game::rm_leraar]] {
                leraar();
                plat::rt().create<open_practice>(0, 0, 0);
            };
        if (std::getenv("CENTJES_IMPORTED"))
            b[game::rm_leraar] = [leraar = b[game::rm_leraar]] {
                leraar();
                plat::rt().create<show_message>(0, 0, 0);
            };
        r.set_screens(game::screen_count, std::move(b));
    };
    cfg.first_screen = game::rm_init;
    return plat::run_sdl_app(cfg);
}
