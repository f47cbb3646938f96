#include "menus/menus.h"

namespace game {

using plat::rt;

namespace {
// Until the splash animation exists the splash waits one second.
class splash_wait : public plat::object {
public:
    void created() override { set_timer(0, 60); }
    void timer(int) override { rt().goto_next(); }
};
}  // namespace

void install_menus(hook_table& h) {
    h.builders[rm_splash] = [] { rt().create<splash_wait>(cx(0), cy(0), 0); };
    h.builders[rm_menu1] = [] { rt().create<bg_1>(cx(0), cy(0), 1000); };
    h.builders[rm_menu2] = [] { rt().create<bg_2>(cx(0), cy(0), 1000); };
    h.builders[rm_menu3] = [] { rt().create<bg_spel>(cx(0), cy(0), 100); };
}

}  // namespace game
