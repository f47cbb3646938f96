// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game4/game4_control.h"

#include <cmath>
#include <vector>

#include "adaptive/practice.h"
#include "core/layers.h"
#include "games/catalogue.h"
#include "games/game2/game2_control.h"
#include "core/levels.h"
#include "games/level.h"

namespace game {

using plat::rt;

cents game4_control::level_maximum() { return current_level().pair_max; }

void game4_control::created() {
    // Only a cents switch of exactly 1 draws the maxima in tenths; any other value that an
    // edited settings file may hold draws whole euros, as in the other games.
    const double l = static_cast<double>(level_maximum()) / euro;
    game4_exercise e;
    adaptive::pose(4, [&] {
        splitstot = draw_amount(l, level_cents());
        splitstot1 = draw_amount(l, level_cents());
        e.first = pick_product(rt().random());
        // Every amount is whole euros: the maxima only decide how large they may get.
        e.first_price = price_up_to(splitstot, rt().random());
        e.second_price = price_up_to(splitstot1, rt().random());
        return std::vector<cents>{e.first_price, e.second_price};
    });
    pose(e);
    // Only shown yet: the second product comes a frame later, and both are named with it.
    named = false;
    set_timer(second_product_timer, 1);
    set_timer(buttons_timer, 1);  // the lower id fires first: before the second product
    imga = spr_button_128_gr;
}

void game4_control::timer(int n) {
    if (n == buttons_timer) {
        // The same four options as game 2's, also below 3 euros, where a whole euro from 1 to 5
        // that no other button shows keeps the answer on one button.
        const std::vector<cents> v = game2_control::options(getal, rt().random());
        make_answer_row<antwoord_game4>(game4_layout::answers, v);
    } else if (n == second_product_timer) {
        // Drawn again, a frame at a time, until it differs from the first.
        pose({prijs1, prijs2, varproduct, pick_product(rt().random())});
        if (varproduct1 == varproduct) set_timer(second_product_timer, 1);
    }
}

void game4_control::pose(const game4_exercise& e) {
    prijs1 = e.first_price;
    prijs2 = e.second_price;
    getal = prijs1 + prijs2;
    varproduct = e.first;
    varproduct1 = e.second;
    named = true;
    set_timer(second_product_timer, -1);
}

std::string game4_control::question() const {
    const std::string p1 = money_text(prijs1), p2 = money_text(prijs2);
    const int l = current_language();
    if (l < 0) return "";
    // The keys are the Dutch names, the first shown from the first frame; the other names come
    // with the second product.
    auto name = [l](const std::string& key, bool shown) {
        const product* p = find_product(key);
        return p && shown ? p->name(product_form::for_article, l) : "";
    };
    const char* first = name(varproduct, named || languages[l].words == dutch);
    const char* second = name(varproduct1, true);
    // Each line agrees with its own price.
    auto unit = [l](cents p) { return word(p == euro ? text_id::euro_one : text_id::euro_many, l); };
    return text_in(l, text_id::game4_question, {first, p1, unit(prijs1), second, p2, unit(prijs2)});
}

void game4_control::draw(plat::draw_list& d) {
    const std::string q = question();
    if (!q.empty())
        d.text(fnt_vraag_goed1, cx(0), cy(game4_layout::question_dy), q, plat::halign::center, plat::valign::middle,
               ink);
    draw_progress(d);
    using game4_layout::first_product, game4_layout::second_product;
    draw_product(d, varproduct, cx(first_product.dx), cy(first_product.dy));
    draw_product(d, varproduct1, cx(second_product.dx), cy(second_product.dy));
}

}  // namespace game
