// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game2/game2_control.h"

#include <algorithm>

#include "adaptive/practice.h"
#include "core/layers.h"
#include "games/game2/geld_game2.h"
#include "games/level.h"
#include "core/money_kinds.h"

namespace game {

using plat::rt;

void game2_images(std::vector<plat::image_use>& u) {
    for (int soort = 1; soort <= 15; ++soort) u.push_back({kind(soort).img});
}

void game2_control::created() {
    game2_exercise e;
    adaptive::pose(2, [&] {
        e.amount = draw_amount(level_limit(), level_cents());
        return std::vector<cents>{e.amount};
    });
    pose(e);
    set_timer(lay_timer, 1);
    set_timer(wait_timer, 10);
}

std::vector<cents> game2_control::options(cents a, plat::rng& r) {
    std::vector<cents> v{a};
    const cents m = r.whole_range(1, 3) * euro;
    if (a >= 4 * euro) {
        v.push_back(a - m);
        v.push_back(a + r.whole_range(1, 3) * euro);
    } else {
        v.push_back(a + 4 * euro);
        v.push_back(a + r.whole_range(1, 3) * euro);
    }
    // A whole-euro decoy at least 2 euros below the answer: for 7,30 that is 1 to 5 euros.
    if (a >= 3 * euro) {
        v.push_back(r.whole_range(1, (a - 2 * euro) / euro) * euro);
    } else {
        // Below 3 euros there is no such whole euro. Take a whole euro from 1 to 5 that no
        // other button shows, so the answer stays on one button and every decoy is above 0.
        std::vector<cents> free;
        for (cents e = 1; e <= 5; ++e)
            if (std::find(v.begin(), v.end(), e * euro) == v.end()) free.push_back(e * euro);
        v.push_back(free[static_cast<std::size_t>(r.whole_range(0, static_cast<std::int64_t>(free.size()) - 1))]);
    }
    r.shuffle(v);
    return v;
}

void game2_control::timer(int n) {
    if (n == wait_timer) {
        set_timer(buttons_timer, 10);
    } else if (n == buttons_timer) {
        // At frame 20, whether the laying out has ended or not.
        const std::vector<cents> v = options(getal, rt().random());
        make_answer_row<antwoord_game2>(game2_layout::answers, v);
    } else if (n == lay_timer) {
        if (positie == game2_layout::per_row) {
            ++ypos;
            positie = 0;
        }
        const cents rest = getal - neergelegd;
        if (rest <= 0) return;  // all laid out
        const auto& kinds = money_kinds();
        auto k = std::find_if(kinds.rbegin(), kinds.rend(), [&](const money_kind& m) { return m.value <= rest; });
        if (k == kinds.rend()) return;
        neergelegd += k->value;
        // Just below depth 0: near the largest amount a sixth row reaches the buttons, and a
        // note laid after frame 20 must not cover an answer.
        rt().create<geld_game2>(place_x(positie), place_y(ypos), layer::shown_money, k->soort);
        ++positie;
        set_timer(lay_timer, 1);
    }
}

std::string game2_control::question() const {
    const char* q = text_of(text_id::game2_question);
    return q ? q : "";
}

void game2_control::draw(plat::draw_list& d) {
    const std::string q = question();
    if (!q.empty())
        d.text(fnt_vraag_goed, cx(0), cy(game2_layout::question_dy), q, plat::halign::center, plat::valign::middle,
               ink);
    draw_progress(d);
}

}  // namespace game
