// SPDX-License-Identifier: GPL-3.0-or-later
// Game 6: a receipt with three sports articles and their prices; what do they cost together?
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/assets.h"
#include "exercises/answer_button.h"

namespace game {

// Game 6's screen, from the centre.
namespace game6_layout {
// The question's band ends below its last line (two in English).
constexpr double band_bottom = -290;
constexpr double question_dy = -400;
constexpr offset receipt{530, 60};
// The articles on the receipt, from its centre: the names' column, then the prices' column.
constexpr double names_dx = -230, prices_dx = 96;
// The names column ends before the prices start (326 px further right).
constexpr double names_width = 310;
// The total, once chosen, in the prices' column over the receipt's total box.
constexpr double total_dy = 172, total_width = 112;
constexpr answer_row answers{-636, 230, 250};
}  // namespace game6_layout

class game6_control;

// One exercise of game 6: the receipt's three lines, each a price and an entry (0 to 9) of
// its own name list, so that the receipt reads in whatever language is chosen.
struct game6_exercise {
    using controller = game6_control;
    std::array<cents, receipt_lists> prices{};
    std::array<int, receipt_lists> names{};
};

class game6_control : public multiple_choice_control {
public:
    void created() override;
    double band_bottom() const override { return game6_layout::band_bottom; }
    void timer(int n) override;
    void draw(plat::draw_list& d) override;
    std::string question() const override;
    std::string exercise() const override {
        return money_text(prijs1) + " + " + money_text(prijs2) + " + " + money_text(prijs3);
    }
    std::string products() const override { return naam1 + ", " + naam2 + ", " + naam3; }

    // The four amounts for the total s, in the order they are shuffled from.
    static std::vector<cents> options(cents s);
    // The ten entries of name list 1, 2 or 3 in a language (0, 1, 2), as the receipt shows them.
    static const std::array<const char*, receipt_list_size>& names(int list, int taal);
    // Puts an exercise on the screen: the game's own draw and a test's chosen one alike. The
    // names are those of the language chosen now; none while no language is chosen.
    void pose(const game6_exercise& e);
    // Whether the right total has been chosen: the receipt then shows it instead of "?".
    bool solved() const;

    cents prijs1 = 0, prijs2 = 0, prijs3 = 0;
    std::string naam1, naam2, naam3;
};

using antwoord_game6 = answer_button_for<game6_control, fnt_button>;

}  // namespace game
