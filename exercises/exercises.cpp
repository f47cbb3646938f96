#include "exercises/exercises.h"

#include "core/assets.h"
#include "core/money.h"

namespace game {

using plat::rt;

void clear_series() { g().gedaan = g().goed = g().fout = 0; }

void gehaald() {
    plat::trace("Gehaald");
    audio_play(snd_good, 1, false);
    g().gedaan += 1;
    g().goed += 1;
}

void wrong() {
    plat::trace("Wrong");
    audio_play(snd_wrong, 1, false);
    g().fout += 1;
}

// ------------------------------------------------------------------ fade

void fade::created() {
    alpha = 0;
    set_timer(0, 3);
}

void fade::timer(int n) {
    if (n != 0) return;
    // Counted in whole steps so that the seventh step, not rounding, decides the restart.
    ++steps;
    alpha = steps * 0.15;
    if (steps < 7) set_timer(0, 3);
    else rt().restart_screen();
}

void fade::draw(plat::draw_list& d) {
    const plat::rectd& v = rt().view();
    d.rect(v.left, v.top, v.right(), v.bottom(), {0, 0, 0, 255}, alpha > 1 ? 1 : alpha);
}

// ------------------------------------------------------------------ controllers

void game_controller::key(int code) {
    if (code == plat::key_r) rt().restart_screen();
}

void game_controller::draw_progress(plat::draw_list& d) {
    d.text(fnt_button, cx(800), cy(-450), whole_text(g().gedaan) + "/" + whole_text(g().opdrachten),
           plat::halign::center, plat::valign::middle, ink);
}

std::array<controller_maker, 6>& game_controllers() {
    static std::array<controller_maker, 6> a;
    return a;
}

// ------------------------------------------------------------------ back button

void button_terug1::created() { sprite = spr_button_rond; }

void button_terug1::pressed() {
    if (!rt().exists<popup_end>()) on = 1;
}

void button_terug1::released_over() {
    on = 0;
    if (rt().exists<popup_end>()) return;
    clear_series();
    rt().goto_screen(rm_menu3);
}

void button_terug1::draw(plat::draw_list& d) {
    d.sprite(spr_button_rond, on, x, y);
    d.sprite(spr_icon_menu, 4, x, y + 8 * on);
}

// ------------------------------------------------------------------ end popup

void popup_end::created() {
    sprite = spr_popup_end;
    // Made at their places, so they look right in the frame they are made.
    rt().create<close_end>(x + 200, y + 150, -910);
    rt().create<replay_end>(x - 200, y + 150, -910);
}

void popup_end::update() {
    if (x < W / 2) x += 15;
    if (x >= W / 2) x = W / 2;
}


void popup_end::draw(plat::draw_list& d) {
    draw_dark_layer(d);
    d.sprite(spr_popup_end, 0, x, y);
    const double t = g().taal;
    if (t != 0 && t != 1 && t != 2) return;
    const std::string N = whole_text(g().opdrachten), G = whole_text(g().goed), F = whole_text(g().fout);
    using plat::halign;
    using plat::valign;
    d.text(fnt_titel_goed, x, y - 330, in_taal("Gefeliciteerd", "Congratulations", "Félicitations"),
           halign::center, valign::middle, ink_title);
    std::string done = t == 0 ? "Je hebt alle " + N + " de opdrachten gemaakt."
                     : t == 1 ? "You have completed " + N + " exercises."
                              : "Tu as terminé " + N + " exercices.";
    d.text(fnt_button, x - 520, y - 240, done, halign::left, valign::middle, ink);
    bool one = g().goed == 1;
    std::string solved =
        t == 0 ? "Daarvan heb je: " + G + (one ? " vraag meteen \ngoed beantwoord." : " vragen meteen \ngoed beantwoord.")
        : t == 1 ? "You correctly completed: " + G + (one ? " exercise." : " exercises.")
                 : "Tu as réussi: " + G + (one ? " exercice." : " exercices.");
    d.text(fnt_button, x - 520, y - 128, solved, halign::left, valign::middle, ink);
    if (g().fout == 1) {
        std::string w = t == 0 ? "Helaas heb je ook: " + F + " fout gemaakt."
                      : t == 1 ? "Unfortunately you also made: " + F + " mistake."
                               : "Mais, tu as aussi fait: " + F + " erreur.";
        d.text(fnt_button, x - 520, y - 76, w, halign::left, valign::middle, ink);
    } else if (g().fout >= 2) {
        std::string w = t == 0 ? "Helaas heb je ook: " + F + " fouten gemaakt."
                      : t == 1 ? "Unfortunately you also made: " + F + " mistakes."
                               : "Mais, tu as aussi fait: " + F + " erreurs.";
        d.text(fnt_button, x - 520, y - 36, w, halign::left, valign::middle, ink);
    }
}

void close_end::created() { sprite = spr_button_rond; }

void close_end::update() {
    if (auto* p = rt().first<popup_end>()) { x = p->x + 200; y = p->y + 150; }
}
void replay_end::update() {
    if (auto* p = rt().first<popup_end>()) { x = p->x - 200; y = p->y + 150; }
}

void close_end::pressed() { on = 1; }
void close_end::released_anywhere() { on = 0; }

void close_end::released_over() {
    clear_series();
    rt().goto_screen(rm_menu3);
}

void replay_end::released_over() {
    clear_series();
    rt().create<fade>(0, 0, -10000);
}

void close_end::draw(plat::draw_list& d) {
    d.sprite(spr_button_rond, on, x, y);
    d.sprite(spr_icon_menu, 0, x, y + 8 * on);
}
void replay_end::draw(plat::draw_list& d) {
    d.sprite(spr_button_rond, on, x, y);
    d.sprite(spr_icon_menu, 11, x, y + 8 * on);
}

// ------------------------------------------------------------------ game screens

namespace {
void create_game(int n) {
    rt().create<button_terug1>(cx(-740), cy(-365), 0);
    rt().create<bg_spel>(cx(0), cy(0), 100);
    if (auto& make = game_controllers()[static_cast<std::size_t>(n)]) make();
}
}  // namespace

void install_exercises(hook_table& h) {
    for (int n = 0; n < 6; ++n) h.builders[static_cast<std::size_t>(rm_spel1 + n)] = [n] { create_game(n); };
    h.create_popup_end = [](double x, double y, int depth) { rt().create<popup_end>(x, y, depth); };
    h.popup_end_exists = [] { return rt().exists<popup_end>(); };
}

}  // namespace game
