// SPDX-License-Identifier: GPL-3.0-or-later
// The four number fields of the settings popup: the number of exercises and the largest
// amount of each level. A click opens the text-entry dialog; the answer is checked, held to
// an upper limit and stored in the setting, or explained and asked for again.
#pragma once

#include <string>

#include "core/image_lists.h"
#include "core/globals.h"
#include "core/levels.h"
#include "core/money.h"
#include "core/widgets.h"
#include "settings/popup_instellingen.h"

namespace game {

// A number is always valid; a text is valid when it is an optional "+" or "-" followed by
// digits with at most one decimal point among them. An empty text is not.
bool is_valid_real(double value);
bool is_valid_real(const std::string& text);

// The number of a text that is_valid_real accepts, with a decimal point and leading zeros
// allowed. A text without any digit ("-", ".", "+.") is 0; digits beyond a double's range
// give an infinity, so they are too large for every field.
double real_value(const std::string& text);

// A setting as the field and the dialog write it: no decimals when whole, else two ("2.50").
std::string setting_text(double value);

// The largest number of exercises in a series a parent can set.
inline constexpr double most_exercises = 100;

class entry_field : public settings_control {
public:
    enum kind_t { exercises, amount };
    // In the popup's middle column, on row `row` (1 to 10).
    entry_field(double globals::*setting, kind_t k, int row);
    double globals::*setting() const override { return field; }
    void created() override;
    void click() override { open_prompt(); }
    void timer(int n) override;  // the re-prompt
    void dialog(const plat::dialog_answer& a) override;
    void draw(plat::draw_list& d) override;

    void open_prompt();
    double limit() const { return kind == exercises ? most_exercises : largest_amount_limit; }

    double globals::*field;
    kind_t kind;
    int msg = -1;  // id of the last text entry this field opened

    static constexpr int reprompt_timer = 0;
};

using aantal_opdrachten = kind_with<entry_field, &globals::opdrachten, entry_field::exercises, 3>;
// A level's largest amount, read from the level table, on the row of the level's amounts.
template <int niveau>
using vragen = kind_with<entry_field, level_for(niveau).tot, entry_field::amount,
                         instellingen_layout::level_row(level_index(niveau))>;
using vragen_34 = vragen<34>;
using vragen_56 = vragen<56>;
using vragen_78 = vragen<78>;

// The prompt, the not-a-number and the too-large message of a kind, in the current
// language; nullptr without a language.
const char* entry_prompt(entry_field::kind_t k);
const char* not_a_number_message();
const char* too_large_message(entry_field::kind_t k);

extern plat::sprite_id spr_invoer;
void numeric_entry_sprites();

}  // namespace game
