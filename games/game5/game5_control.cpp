#include "games/game5/game5_control.h"

#include <algorithm>

#include "core/layers.h"
#include "games/game5/price_lists.h"

namespace game {

using plat::rt;

namespace {
constexpr cents euro = 100;
// The question keeps clear of the back button and the progress text.
constexpr double question_width = 1300;

bool spoken(double taal) { return taal == 0 || taal == 1 || taal == 2; }

std::size_t letters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Article 8 stands on every list but is never asked for.
int draw_article() { return static_cast<int>(rt().random().whole_range(1, 7)); }
}  // namespace

void game5_control::created() {
    itemnaam.clear();
    itemnaam1.clear();
    prijs = prijs1 = 0;
    winkel = static_cast<int>(rt().random().whole_range(1, 2));
    item1 = draw_article();
    item = draw_article();
    if (shop_lookup look = winkel_routine(g().niveau, winkel, 1, g().taal)) look(*this, item1);
    set_timer(product_timer, 5);
    set_timer(0, 10);
    imga = spr_button_128_gr;
}

std::vector<cents> game5_control::options(cents a) { return {a, a - euro, a + euro, a + 2 * euro}; }

void game5_control::timer(int n) {
    if (n == product_timer) {
        plat::trace(std::to_string(item) + "|" + std::to_string(item1));
        if (item == item1) {
            // One frame at a time until the two articles differ.
            item = draw_article();
            set_timer(product_timer, 1);
        } else if (shop_lookup look = winkel_routine(g().niveau, winkel, 2, g().taal)) {
            look(*this, item);
            item_gezocht = true;
        }
        set_timer(name_check, 1);
    } else if (n == name_check) {
        if (g().taal != 1 && g().taal != 2) return;
        plat::trace("Item:" + itemnaam1);
        plat::trace("Len:" + std::to_string(letters(itemnaam1)));
        if (itemnaam1.empty()) {
            item = draw_article();
            set_timer(product_timer, 1);
            set_timer(1, 10);
        }
    } else if (n == 0) {
        set_timer(1, 10);
    } else if (n == 1) {
        // Without a language nothing is looked up: the buttons still come, around a total
        // of nothing, so the screen is never left without anything to tap.
        if (spoken(g().taal) && !item_gezocht) {
            set_timer(1, 1);
            return;
        }
        const cents a = prijs + prijs1;
        getal = a;
        plat::trace("Prijzen:");
        plat::trace(number_text(prijs));
        plat::trace(number_text(prijs1));
        plat::trace(number_text(a));
        std::vector<cents> v = options(a);
        rt().random().shuffle(v);
        for (int i = 0; i < 4; ++i) {
            antwoord_game5& b = rt().create<antwoord_game5>(cx(96 + 212.0 * i), cy(176), layer::controls);
            b.antwoord = v[static_cast<std::size_t>(i)];
            b.idd = i;
        }
    }
}

std::string game5_control::question() const {
    const double t = g().taal;
    if (t == 0) return "Wat kosten een " + itemnaam1 + "\nen een " + itemnaam + " samen?";
    if (t == 1) return "What is the total cost of a " + itemnaam1 + "\nand a " + itemnaam + " together?";
    if (t == 2) return "Quel est le coût total pour " + itemnaam1 + "\net " + itemnaam + "?";
    return "";
}

void game5_control::draw(plat::draw_list& d) {
    const double t = g().taal;
    if (spoken(t)) {
        d.text(t == 0 ? fnt_vraag_goed : fnt_vraag_goed1, cx(0), cy(-400), question(), plat::halign::center,
               plat::valign::middle, ink, question_width);
        d.sprite(spr_lijst(g().niveau, shop_cents_flag(g().niveau), t), winkel - 1, cx(-324), cy(80));
    }
    draw_progress(d);
}

}  // namespace game
