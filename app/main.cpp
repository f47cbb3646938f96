#include "app/install.h"
#include "core/globals.h"
#include "platform/sdl_app.h"

int main() {
    plat::app_config cfg;
    cfg.title = "Centjes";
    cfg.pref_org = "";
    cfg.pref_app = "centjes";
    cfg.install = game::install;
    cfg.first_screen = game::rm_init;
    return plat::run_sdl_app(cfg);
}
