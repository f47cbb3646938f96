// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: the real game in its real window, started straight on one screen, to look
// at it (CENTJES_SCREEN=5 for rm_spel1, CENTJES_TAAL, CENTJES_NIVEAU, CENTJES_SEED; the series
// with CENTJES_OPDRACHTEN, CENTJES_GEDAAN, CENTJES_FOUT, CENTJES_METEEN). Not shipped.
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "app/install.h"
#include "assets/manifest.h"
#include "core/core.h"
#include "core/hooks.h"
#include "menus/leraar.h"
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
    for (int i = 0; i < n && i < 36; ++i) {
        const progress::child_id c = s.add_child(names[i], i);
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
        r.set_screens(game::screen_count, std::move(b));
    };
    cfg.first_screen = game::rm_init;
    return plat::run_sdl_app(cfg);
}
