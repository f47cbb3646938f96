// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: the real game in its real window, started straight on one screen, to look
// at it (CENTJES_SCREEN=5 for rm_spel1, CENTJES_TAAL, CENTJES_NIVEAU, CENTJES_SEED; the series
// with CENTJES_OPDRACHTEN, CENTJES_GEDAAN, CENTJES_FOUT, CENTJES_METEEN). Not shipped.
#include <cstdint>
#include <cstdlib>

#include "app/install.h"
#include "assets/manifest.h"
#include "core/core.h"
#include "core/hooks.h"
#include "platform/sdl_app.h"

namespace {
double env(const char* name, double def) {
    const char* v = std::getenv(name);
    return v ? std::atof(v) : def;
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
