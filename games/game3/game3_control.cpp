// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game3/game3_control.h"

#include <cmath>

#include "adaptive/practice.h"
#include "core/layers.h"
#include "games/catalogue.h"
#include "core/levels.h"
#include "games/level.h"

namespace game {

using plat::rt;

namespace {

cents rounded_up(cents m) { return (m + euro - 1) / euro * euro; }
}  // namespace

cents game3_control::level_maximum() { return current_level().change_max; }

void game3_control::created() {
    // Only a cents switch of exactly 1 draws the maximum in tenths; any other value that an
    // edited settings file may hold draws whole euros, as in the other games.
    game3_exercise e;
    adaptive::pose(3, [&] {
        splitstot = draw_amount(static_cast<double>(level_maximum()) / euro, level_cents());
        e.product = pick_product(rt().random());
        // Every amount is whole euros: the maximum only decides how large they may get.
        e.price = price_up_to(splitstot, rt().random());
        e.pay = rounded_up(splitstot);
        return std::vector<cents>{e.pay, e.price};
    });
    pose(e);
    // This first product is only shown: it is drawn again, and named, 5 frames in.
    named = false;
    set_timer(product_timer, 5);  // the product that stays, with its names
    set_timer(wait_timer, 10);
    imga = spr_button_128_gr;
}

void game3_control::pose(const game3_exercise& e) {
    productprijs = e.price;
    betalenmet = e.pay;
    getal = betalenmet - productprijs;
    varproduct = e.product;
    named = true;
    set_timer(product_timer, -1);
}

std::vector<cents> game3_control::options(cents a, plat::rng& r) {
    // Four different amounts of 0 or more, one of them the change.
    std::vector<cents> v{a, a != 0 ? a - euro : a + 3 * euro, a + euro, a + 2 * euro};
    r.shuffle(v);
    return v;
}

void game3_control::timer(int n) {
    if (n == product_timer) {
        // A fresh draw, the same product or another; from now on it stays.
        pose({productprijs, betalenmet, pick_product(rt().random())});
    } else if (n == wait_timer) {
        set_timer(buttons_timer, 10);
    } else if (n == buttons_timer) {
        const std::vector<cents> v = options(getal, rt().random());
        make_answer_row<antwoord_game3>(game3_layout::answers, v);
    }
}

std::string game3_control::question() const {
    const std::string price = money_text(productprijs), pay = money_text(betalenmet);
    const int l = current_language();
    if (l < 0) return "";
    // The key is the Dutch name, shown from the first frame; the other names come with the
    // product that stays.
    const product* p = find_product(varproduct);
    const char* name = p && (named || languages[l].words == dutch) ? p->name(product_form::with_article, l) : "";
    return text_in(l, text_id::game3_question, {name, price, pay});
}

plat::font_id game3_control::question_font() {
    // The French question is the longest. One per column of the words.
    const plat::font_id fonts[] = {fnt_vraag_goed, fnt_vraag_goed, fnt_vraag_goed1};
    static_assert(std::size(fonts) == word_columns);
    const int l = current_language();
    return l < 0 ? fnt_vraag_goed : fonts[languages[l].words];
}

void game3_control::draw(plat::draw_list& d) {
    const std::string q = question();
    if (!q.empty())
        d.text(question_font(), cx(0), cy(game3_layout::question_dy), q, plat::halign::center,
               plat::valign::middle, ink);
    draw_progress(d);
    draw_product(d, varproduct, cx(game3_layout::product.dx), cy(game3_layout::product.dy));
}

}  // namespace game
