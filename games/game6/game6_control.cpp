// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game6/game6_control.h"

#include <algorithm>

#include "adaptive/practice.h"
#include "core/layers.h"
#include "games/game6/bonnetje.h"
#include "core/levels.h"
#include "games/level.h"

namespace game {

using plat::rt;

namespace {
// The level's own price cap, fixed per level; the settings' largest amounts do not apply.
double cap() { return g().*current_level().prijs; }

cents price() {
    const cents p = draw_amount(cap(), level_cents());
    return p == 0 ? euro : p;  // nothing is free: a price of 0 becomes one euro
}

int pick_name() { return static_cast<int>(rt().random().whole_range(0, receipt_list_size - 1)); }
}  // namespace

const std::array<const char*, receipt_list_size>& game6_control::names(int list, int taal) {
    using name_list = std::array<const char*, receipt_list_size>;
    // Each list in each language, as the words table holds them.
    static const auto lists = [] {
        std::array<std::array<name_list, language_count>, receipt_lists> a{};
        for (int l = 0; l < receipt_lists; ++l)
            for (int t = 0; t < language_count; ++t)
                for (int i = 0; i < receipt_list_size; ++i)
                    a[static_cast<std::size_t>(l)][static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] =
                        receipt_name(l + 1, i, t);
        return a;
    }();
    if (list < 1 || list > receipt_lists) list = 1;
    if (!is_spoken(taal)) taal = dutch;
    return lists[static_cast<std::size_t>(list - 1)][static_cast<std::size_t>(taal)];
}

void game6_control::created() {
    for (const level_info& l : levels()) g().*l.prijs = l.receipt_cap;
    rt().random().seed(rt().clock_seed_value());
    game6_exercise e;
    adaptive::pose(6, [&] {
        for (cents& p : e.prices) p = price();
        return std::vector<cents>(e.prices.begin(), e.prices.end());
    });
    for (int& n : e.names) n = pick_name();
    pose(e);
    set_timer(wait_timer, 10);
    imga = spr_button_128_gr;
}

void game6_control::pose(const game6_exercise& e) {
    prijs1 = e.prices[0];
    prijs2 = e.prices[1];
    prijs3 = e.prices[2];
    std::string* lines[] = {&naam1, &naam2, &naam3};
    static_assert(std::size(lines) == receipt_lists);
    const int l = current_language();
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const auto entry = static_cast<std::size_t>(std::clamp(e.names[i], 0, receipt_list_size - 1));
        *lines[i] = l < 0 ? "" : names(static_cast<int>(i) + 1, l)[entry];
    }
    getal = prijs1 + prijs2 + prijs3;
}

std::vector<cents> game6_control::options(cents s) {
    // Below one euro the first decoy is negative (€-0,30); it stays a fair decoy, one a
    // child who knows that money never totals less than nothing can rule out.
    return {s, s - euro, s + euro, s + 2 * euro};
}

void game6_control::timer(int n) {
    if (n == wait_timer) {
        set_timer(buttons_timer, 10);
    } else if (n == buttons_timer) {
        std::vector<cents> v = options(prijs1 + prijs2 + prijs3);
        rt().random().shuffle(v);
        make_answer_row<antwoord_game6>(game6_layout::answers, v);
    }
}

bool game6_control::solved() const {
    bool right = false;
    rt().each<antwoord_game6>([&right](const antwoord_game6& b) { right = right || b.open == 0; });
    return right;
}

std::string game6_control::question() const {
    const char* q = text_of(text_id::game6_question);
    return q ? q : "";
}

void game6_control::draw(plat::draw_list& d) {
    using plat::halign;
    using plat::valign;
    if (const char* q = text_of(text_id::game6_question)) {
        namespace lay = game6_layout;
        d.text(fnt_vraag_goed, cx(0), cy(lay::question_dy), q, halign::center, valign::middle, ink);
        // On the receipt, wherever it stands.
        double rx = cx(lay::receipt.dx), ry = cy(lay::receipt.dy);
        if (const bonnetje* b = rt().first<bonnetje>()) { rx = b->x; ry = b->y; }
        d.text(fnt_button3, rx + lay::names_dx, ry, naam1 + "\n" + naam2 + "\n" + naam3, halign::left,
               valign::middle, ink, lay::names_width);
        d.text(fnt_button3, rx + lay::prices_dx, ry,
               money_text(prijs1) + "\n" + money_text(prijs2) + "\n" + money_text(prijs3), halign::left,
               valign::middle, ink);
        // Under the prices, in their column, once it is known.
        if (solved())
            d.text(fnt_button3, rx + lay::prices_dx, ry + lay::total_dy, money_text(getal), halign::left,
                   valign::middle, ink, lay::total_width);
    }
    draw_progress(d);
}

}  // namespace game
