// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game5/game5_control.h"

#include <algorithm>

#include "adaptive/practice.h"
#include "core/layers.h"
#include "games/game5/price_lists.h"

namespace game {

using plat::rt;

namespace {
std::size_t letters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Article 8 stands on every list but is never asked for.
int draw_article() { return static_cast<int>(rt().random().whole_range(1, 7)); }
}  // namespace

void game5_control::created() {
    game5_exercise e;
    adaptive::pose(5, [&] {
        e.shop = static_cast<int>(rt().random().whole_range(1, 2));
        e.first = draw_article();
        e.second = draw_article();
        // The fixed mode draws the second article again in the frames that follow; here the
        // prices must be known at once.
        if (adaptive::active())
            while (e.second == e.first) e.second = draw_article();
        const bool c = shop_with_cents(shop_cents_flag(g().niveau));
        return std::vector<cents>{shop_row(g().niveau, e.shop, e.first).price(c), shop_row(g().niveau, e.shop, e.second).price(c)};
    });
    pose(e);
    set_timer(product_timer, 5);
    set_timer(wait_timer, 10);
    imga = spr_button_128_gr;
}

void game5_control::pose(const game5_exercise& e) {
    winkel = e.shop;
    item1 = e.first;
    item = e.second;
    itemnaam.clear();
    prijs = 0;
    if (shop_lookup look = winkel_routine(g().niveau, winkel, 1, g().taal)) look(*this, item1);
    itemnaam1.clear();
    prijs1 = 0;
    if (!item_gezocht) return;
    if (shop_lookup look = winkel_routine(g().niveau, winkel, 2, g().taal)) look(*this, item);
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
        // The Dutch names are all there; only the other columns' are checked.
        const int l = current_language();
        if (l < 0 || languages[l].words == dutch) return;
        plat::trace("Item:" + itemnaam1);
        plat::trace("Len:" + std::to_string(letters(itemnaam1)));
        if (itemnaam1.empty()) {
            item = draw_article();
            set_timer(product_timer, 1);
            set_timer(buttons_timer, 10);
        }
    } else if (n == wait_timer) {
        set_timer(buttons_timer, 10);
    } else if (n == buttons_timer) {
        // Without a language nothing is looked up: the buttons still come, around a total
        // of nothing, so the screen is never left without anything to tap.
        if (is_spoken(g().taal) && !item_gezocht) {
            set_timer(buttons_timer, 1);
            return;
        }
        const cents a = prijs + prijs1;
        getal = a;
        adaptive::revise(5, {prijs, prijs1});
        plat::trace("Prijzen:");
        plat::trace(number_text(prijs));
        plat::trace(number_text(prijs1));
        plat::trace(number_text(a));
        std::vector<cents> v = options(a);
        rt().random().shuffle(v);
        make_answer_row<antwoord_game5>(game5_layout::answers, v);
    }
}

std::string game5_control::price_line(int artikel) const {
    const int l = current_language();
    if (l < 0) return "";
    const bool c = shop_with_cents(shop_cents_flag(g().niveau));
    const shop_article& row = shop_row(g().niveau, winkel, artikel);
    return text_in(l, text_id::price_line, {row.name(l, c, 1), money_text(row.price(c))});
}

void game5_control::released_anywhere() {
    if (rt().exists<popup_end>() || current_language() < 0) return;
    using game5_layout::price_list;
    const int a = price_list_card_at(cx(price_list.dx), cy(price_list.dy), rt().pointer_x(), rt().pointer_y());
    if (a > 0) say(price_line(a));
}

std::string game5_control::question() const {
    return text_of(text_id::game5_question, {itemnaam1, itemnaam});
}

void game5_control::draw(plat::draw_list& d) {
    const int l = current_language();
    if (l >= 0) {
        // The Dutch question is the shortest. One per column of the words.
        const plat::font_id fonts[] = {fnt_vraag_goed, fnt_vraag_goed1, fnt_vraag_goed1};
        static_assert(std::size(fonts) == word_columns);
        using game5_layout::price_list;
        d.text(fonts[languages[l].words], cx(0), cy(game5_layout::question_dy), question(), plat::halign::center,
               plat::valign::middle, ink, game5_layout::question_width);
        d.sprite(spr_lijst(g().niveau, shop_cents_flag(g().niveau), l), winkel - 1, cx(price_list.dx),
                 cy(price_list.dy));
        draw_price_list_pictures(d, g().niveau, winkel, cx(price_list.dx), cy(price_list.dy));
    }
    draw_progress(d);
}

}  // namespace game
